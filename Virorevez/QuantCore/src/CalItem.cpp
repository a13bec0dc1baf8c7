#include "QuantCore/CalItem.h"

#include <cmath>
#include <typeinfo>
#include <fmt/format.h>

#include "CadGlue/QnLayer.h"
#include "ClassLib/InvalidArgException.h"
#include "ClassLib/StructuredException.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"
#include "ToolChest/StringBuilder.h"

IMPLEMENT_DYNCREATE(CCalItem, CObject)

namespace {

bool IsItemMetricUnit(const std::string& unit)
{
    return unit == "m2" || unit == "m3" || unit == "m";
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// How a result counts in the item's totals: base and addition rules add (+1),
// deduction rules subtract (-1), any other number does not count (0).
int RuleSign(int n)
{
    if ((n > 1000 && n < 2000) || (n > 2000 && n < 3000)) return 1;
    if (n > 3000 && n < 4000) return -1;
    return 0;
}

void DeleteSolids(std::vector<AcDbEntity*>& solids)
{
    for (AcDbEntity* s : solids)
        delete s;
    solids.clear();
}

// Equal bags of plain values: the same names, each of the same kind and value.
// A bag holding any other kind (points, polylines, ids) is never called equal.
bool SamePlainValues(const CPropVariants& a, const CPropVariants& b)
{
    if (a.GetCount() != b.GetCount() || a.GetKeys() != b.GetKeys()) return false;
    bool same = true;
    a.ForEach([&](const std::string& name, const CPropVariant& va) {
        CPropVariant* vb = nullptr;
        if (!same || !b.GetValue(name, vb) || !vb || vb->GetValueType() != va.GetValueType()) {
            same = false;
            return;
        }
        switch (va.GetValueType()) {
        case CPropVariant::kEmpty: break;
        case CPropVariant::kInteger: same = va.GetAsInteger() == vb->GetAsInteger(); break;
        case CPropVariant::kDouble: {
            const double x = va.GetAsDouble(), y = vb->GetAsDouble();
            same = x == y && std::signbit(x) == std::signbit(y);
            break;
        }
        case CPropVariant::kString: same = va.GetAsString() == vb->GetAsString(); break;
        default: same = false; break;
        }
    });
    return same;
}

}  // namespace

CCalItem::CCalItem()
{
    m_solids.reserve(8);
    m_calSolids.reserve(8);
}

CCalItem::~CCalItem()
{
    ReleaseSolid();
    InitCalItemResult();
    m_accesProp.Release();
}

void CCalItem::AddCalAlgRule(CCalAlgRule* rule, int ruleId)
{
    m_rules.push_back(rule);
    m_ruleIds.push_back(ruleId);
}

void CCalItem::ResetCalAlgRules()
{
    m_rules.clear();
    m_ruleIds.clear();
}

void CCalItem::GetCalAlgRule(CCalAlgRule*& rule, int& ruleId, int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rules.size()) || index >= static_cast<int>(m_ruleIds.size()))
        AfxThrowInvalidArgException();
    rule = m_rules[index];
    ruleId = m_ruleIds[index];
}

bool CCalItem::CalculatesAs(const CCalItem& other) const
{
    return typeid(*this) == typeid(other) && m_nItemID == other.m_nItemID && m_strUnit == other.m_strUnit &&
           m_nNeedCal == other.m_nNeedCal && !m_rules.empty() && m_rules == other.m_rules &&
           m_ruleIds == other.m_ruleIds && SamePlainValues(m_accesProp, other.m_accesProp);
}

void CCalItem::TakeResultsOf(const CCalItem& other)
{
    InitCalItemResult();
    for (const CCalItemResult* r : other.m_results) {
        auto* copy = new CCalItemResult(*r);
        m_results.push_back(copy);
        m_resultIndex[copy->m_nRuleID] = copy;
    }
    m_bResultsInMetres = other.m_bResultsInMetres;
    m_bNoCalculation = other.m_bNoCalculation;
}

void CCalItem::AddSolid(AcDbEntity* solid) { m_solids.push_back(solid); }
void CCalItem::AddCalSolid(AcDbEntity* solid) { m_calSolids.push_back(solid); }

int CCalItem::CalItemRule(CCalEntity* entity, int releaseFlag)
{
    CProjectCal* driver = CProjectCal::Instance();
    CProjectCal::CCalRunInfo& run = driver->GetCalRunInfo();
    run.m_nCalItemID = m_nItemID;
    m_bNoCalculation = false;
    CPropVariant* missing = nullptr;
    if (CComProp* prop = entity->GetPropW(); prop && prop->GetPropW(kMissingParmsKey, missing) && missing) {
        m_bNoCalculation = true;
        return 1;
    }
    if (m_nNeedCal != 0) {
        const int count = GetCalAlgRuleCount();
        int ruleId = 0;
        try {
            for (int i = 0; i < count; ++i) {
                CCalAlgRule* rule = nullptr;
                GetCalAlgRule(rule, ruleId, i);
                if (!rule)
                    continue;
                run.m_nAlgRuleID = ruleId;
                rule->InitValue();
                if (entity->GetCalEntityMode() == 2 && ruleId < 3000)
                    continue;
                const int answered = entity->IsUnionEntity() ? CalUnionItem(entity, this, ruleId, rule)
                                                             : rule->DoCal(entity, this, ruleId);
                if (rule->LacksCalculation()) {
                    ReportNoCalculation(entity, ruleId);
                    continue;
                }
                if (driver->GetSafeCalMode()) {
                    std::string msg;
                    if (!GetErrorMsg(entity, ruleId, nullptr, msg)) {
                        SL_UIFunction::sendErrorMsg(msg, 2001);
                        return 0;
                    }
                }
                // A rule that answers 0 has measured nothing, whatever it
                // wrote before it failed: its result holds no quantity and
                // no formula.
                const bool failed = answered == 0;
                const double v = failed ? 0.0 : rule->GetVolume();
                const double a = failed ? 0.0 : rule->GetArea() / 2.0;
                const double l = failed ? 0.0 : rule->GetLength();
                const double s = failed ? 0.0 : rule->GetSpecResult();
                auto it = m_resultIndex.find(ruleId);
                if (it == m_resultIndex.end()) {
                    auto* result = new CCalItemResult;
                    result->m_nRuleID = ruleId;
                    result->m_dVolume = v;
                    result->m_dArea = a;
                    result->m_dLength = l;
                    result->m_dSpecValue = s;
                    result->m_strFormula = failed ? std::string() : rule->GetCalFormula();
                    m_results.push_back(result);
                    m_resultIndex[ruleId] = result;
                } else {
                    it->second->m_dVolume += v;
                    it->second->m_dArea += a;
                    it->second->m_dLength += l;
                }
            }
        } catch (const CStructuredException&) {
            throw;
        } catch (const CPropException& ex) {
            ReportRuleFailure(entity, ruleId, &ex);
            return 0;
        } catch (...) {
            ReportRuleFailure(entity, ruleId, nullptr);
            return 0;
        }
    }
    // The rules keep a solid a boolean emptied as a null slot, so that each
    // later rule still finds the solids at their positions; once the item is
    // written the empty slots go.
    std::erase(m_calSolids, nullptr);
    if (releaseFlag == 1)
        ReleaseSolid();
    return 1;
}

void CCalItem::ReportRuleFailure(CCalEntity* entity, int ruleId, const CPropException* ex)
{
    std::string msg;
    GetErrorMsg(entity, ruleId, ex, msg);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    entity->ClearCalItemResult(this);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
}

void CCalItem::ReportNoCalculation(CCalEntity* entity, int ruleId)
{
    m_bNoCalculation = true;
    std::string name = CSLComponentManager::Instance()->GetComName(entity->GetComID());
    std::erase(name, ' ');
    const std::string msg = fmt::format("构件ID:{} 构件名称:{} CalItemID:{} 计算项目:{} AlgRuleID:{} 该规则没有计算方法，不写结果",
                                        entity->GetComID(), name, m_nItemID, m_strName, ruleId);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
}

int CCalItem::CalUnionItem(CCalEntity* entity, CCalItem* item, int ruleId, CCalAlgRule* rule)
{
    double volume = 0.0, area = 0.0, length = 0.0, special = 0.0;
    std::vector<CCalEntity*> members;
    std::vector<CCalItem*> memberItems;
    CProjectCal::CCalRunInfo& run = CProjectCal::Instance()->GetCalRunInfo();
    for (CCalEntity* member : *entity->GetChildEntityArr()) {
        if (!member || member->GetCalEntityMode() != 3)
            continue;
        CCalItem* match = nullptr;
        for (CCalItem* candidate : *member->GetCalItems()) {
            if (candidate && candidate->GetItemRuleID() == item->GetItemRuleID()) {
                match = candidate;
                break;
            }
        }
        if (!match)
            continue;
        members.push_back(member);
        memberItems.push_back(match);
        run.m_nComType = member->GetComType();
        run.m_ObjId = member->GetAcdbID();
        for (CCalItemResult* r : match->m_results) {
            if (r->m_nRuleID == ruleId) {
                volume += r->m_dVolume;
                area += 2.0 * r->m_dArea;
                length += r->m_dLength;
                special += r->m_dSpecValue;
                break;
            }
        }
    }
    rule->InitValue();
    rule->SetVolume(volume);
    rule->SetArea(area);
    rule->SetLength(length);
    rule->SetSpecResult(special);
    rule->ReSumUnionResult(entity, item, ruleId, members, memberItems);
    return 1;
}

int CCalItem::GetErrorMsg(CCalEntity* entity, int ruleId, const CPropException* ex, std::string& text)
{
    const int mode = CEntityFactory::GetMode();
    std::string note;
    if (ex)
        ex->GetErrorMessage(note);
    CProjectCal* driver = CProjectCal::Instance();
    note = driver->GetCalRunInfo().GetRelEntityInfo() + note;
    AcDbObjectIdArray ids;
    entity->GetEntityObjecId_ChildArr(ids);
    std::string handles;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string h;
        if (!SL_UIFunction::ObjectID2sHandle(ids[i], h))
            continue;
        handles += h;
        if (i + 1 != ids.size())
            handles += "|";
    }
    std::string name = CSLComponentManager::Instance()->GetComName(entity->GetComID());
    std::erase(name, ' ');
    text = fmt::format("构件ID:{} 构件名称:{} 构件句柄:{} CalItemID:{} AlgRuleID:{} CreateMode:{} Bz:{}",
                       entity->GetComID(), name, handles, m_nItemID, ruleId, mode, note);
    if (!driver->GetSafeCalMode())
        return 1;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    if (store->CheckCalEntites_Error())
        return 1;
    store->CheckCalEntity_Error(entity);
    store->TraceEntityManagerInfo();
    return 0;
}

int CCalItem::GetCalAlgRuleFormula(CCalItem* item, CCalItemResult* result, std::string& text) const
{
    qncal::FormulaValues v;
    v.volume = result->m_dVolume;
    v.area = result->m_dArea;
    v.areaScale = 1.0;
    v.length = result->m_dLength;
    v.special = result->m_dSpecValue;
    v.formula = result->m_strFormula;
    qncal::BuildFormulaText(v, item->GetUnit(), result->m_nRuleID, text);
    return 1;
}

void CCalItem::BuildCalItemResultValue()
{
    m_strValueList.clear();
    m_strFormula.clear();
    m_dValue = 0.0;
    double sv = 0.0, sa = 0.0, sl = 0.0, ss = 0.0;
    if (IsItemMetricUnit(m_strUnit)) {
        CStringBuilder values, formula;
        using QnMfc::Fun::DoubleToString;
        // The results are converted in place, so a second build must not
        // divide them again.
        const bool convert = !m_bResultsInMetres;
        m_bResultsInMetres = true;
        for (CCalItemResult* r : m_results) {
            if (convert) {
                r->m_dVolume /= 1e9;
                r->m_dArea /= 1e6;
                r->m_dLength /= 1000.0;
            }
            values.Append(fmt::format("{}|{},{},{},{};", r->m_nRuleID, DoubleToString(r->m_dVolume, 6),
                                      DoubleToString(r->m_dArea, 6), DoubleToString(r->m_dLength, 6),
                                      DoubleToString(r->m_dSpecValue, 6)),
                          4096);
            if (!r->m_strFormula.empty()) {
                formula.Append(r->m_strFormula, 4096);
            } else {
                std::string t;
                GetCalAlgRuleFormula(this, r, t);
                formula.Append(t, 4096);
            }
            if (const int sign = RuleSign(r->m_nRuleID)) {
                sv += sign * r->m_dVolume; sa += sign * r->m_dArea; sl += sign * r->m_dLength; ss += sign * r->m_dSpecValue;
            }
        }
        values.GetString(m_strValueList);
        formula.GetString(m_strFormula);
    } else {
        ss = 1.0;
        m_strValueList = "1";
        m_strFormula = "1";
    }
    m_dCalArea = sa;
    m_dValue = m_strUnit == "m2" ? sa : m_strUnit == "m3" ? sv : m_strUnit == "m" ? sl : ss;
}

int CCalItem::BuildCalItemFormulas(const std::string& formulaTemplate)
{
    BuildCalItemResultValue();
    std::string p = m_strFormula;
    const bool hasA = formulaTemplate.find('A') != std::string::npos;
    if (hasA)
        p = "(" + p + ")";
    std::string shown = formulaTemplate;
    ReplaceAll(shown, "A", p);
    if (std::fabs(m_dDivisor - 1.0) > 0.0001)
        m_strFormula = fmt::format("({})/{}", shown, QnMfc::Fun::DoubleToString(m_dDivisor, 3));
    else
        m_strFormula = shown;
    std::string expr = formulaTemplate;
    ReplaceAll(expr, "A", fmt::format("{:f}", m_dValue));
    const double total = qncommon::Calc(expr);
    // A divisor of 0 (or a formula that does not evaluate) gives no number:
    // the value is 0 and the failure goes to the run's error list.
    if (std::fabs(m_dDivisor) < 1e-12 || !std::isfinite(total) || !std::isfinite(total / m_dDivisor)) {
        m_dValue = 0.0;
        // The item's own entity: the run position names the entity calculated
        // last, not the one whose results are being written.
        const std::string who = m_pOwner ? fmt::format("构件ID:{} ", m_pOwner->GetComID()) : std::string();
        CProjectCal::Instance()->AddErrorIogInfo(
            fmt::format("{}CalItemID:{} 计算项目:{} 除数:{} 结果无效", who, m_nItemID, m_strName,
                        QnMfc::Fun::DoubleToString(m_dDivisor, 3)));
        return 1;
    }
    m_dValue = total / m_dDivisor;
    return 1;
}

void CCalItem::GetCalItemResult(std::string& valueList, std::string& formula, double& value) const
{
    valueList = m_strValueList;
    formula = m_strFormula;
    value = m_dValue;
}

int CCalItem::GetCalItemResult(int ruleId, CCalItemResult*& result) const
{
    auto it = m_resultIndex.find(ruleId);
    if (it == m_resultIndex.end())
        return 0;
    result = it->second;
    return 1;
}

int CCalItem::SignedResultSum(double CCalItemResult::*field, double& sum) const
{
    sum = 0.0;
    if (m_results.empty())
        return 0;
    for (const CCalItemResult* r : m_results)
        if (const int sign = RuleSign(r->m_nRuleID))
            sum += sign * (r->*field);
    return 1;
}

int CCalItem::BuildCalItemVolumeResult(double& volume) const
{
    return SignedResultSum(&CCalItemResult::m_dVolume, volume);
}

int CCalItem::BuildCalItemAreaResult(double& area) const
{
    return SignedResultSum(&CCalItemResult::m_dArea, area);
}

void CCalItem::InitCalItemResult()
{
    for (CCalItemResult* r : m_results)
        delete r;
    m_results.clear();
    m_resultIndex.clear();
    m_bResultsInMetres = false;
}

// The item owns its solids (display hand-overs empty the lists first), so
// clearing deletes them rather than dropping the pointers.
void CCalItem::ClearCalItemResult()
{
    ReleaseSolid();
    InitCalItemResult();
}

void CCalItem::ReleaseSolid()
{
    DeleteSolids(m_solids);
    DeleteSolids(m_calSolids);
}

int CCalItem::GetNeedShowIDArr(CCalEntity* entity, std::vector<AcDbEntity*>& out)
{
    std::string layer = "QN_3DENT";
    if (entity)
        CProjectCal::Instance()->Get3DLayerName(entity->GetComType(), layer);
    AcCmColor color;
    color.setRGB(0xFF, 0xFF, 0xFF);
    for (std::vector<AcDbEntity*>* list : {&m_calSolids, &m_solids}) {
        for (AcDbEntity* s : *list) {
            if (!s)
                continue;
            s->setVisibility(AcDb::kVisible, true);
            QnLayer::SetLayer(s, layer, color);
            s->setColorIndex(1, true);
            out.push_back(s);
        }
        list->clear();
    }
    return 1;
}

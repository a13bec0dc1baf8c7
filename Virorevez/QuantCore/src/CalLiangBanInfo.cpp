// The beam-slab conversion: picks, flags, result row marks and sums.
#include "QuantCore/CalLiangBanInfo.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "AreaGeom/IdArrayFun.h"
#include "BeamKit/CLiangExport.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ResultTables.h"
#include "RuleBook/CCalUnitManager.h"
#include "SidePanel/CDisableAutoSave_Ctrl.h"
#include "SlabKit/CBanExport.h"
#include "ToolChest/QnCommon.h"

namespace {

// Beam result rows are kept under two types, so the beam passes run once for each type, while
// slabs need a single pass.
constexpr int kBeamType = 101;
constexpr int kBeamType2 = 102;
constexpr int kSlabType = 401;
// Compared exactly with the stored calitemname, so the spelling and encoding of this literal
// decide whether a row reaches the sums. If it stops matching, the collected lists stay empty and
// the sums come out as 0.
constexpr const char* kSolidItem = "实体";
constexpr const char* kRepeatedChoice = "折算有重复选择!";
constexpr const char* kSlabPrompt = "\n请选择板:";
constexpr const char* kBeamPrompt = "\n请选择梁:";
// Error code of the sink for a component the calculation cannot use.
constexpr int kErrorCode = 1000;

using F = CProject_ResultTable::CFieldInfo;

// Multi-pick of components of one operation: RTNORM with the ids, the host
// status of the pick otherwise (ids empty), 0 when the ids cannot be taken.
int PickComponents(CRegistOpSingle::EOpSingle_T opType, const char* prompt, AcDbObjectIdArray& ids)
{
    // Emptied first, so a pick that ends early hands back no ids left over from an earlier use of
    // the array.
    ids.clear();
    CGjOp* op = nullptr;
    CRegistOpSingle::GetMe(opType, op);
    CGjSelBase sel;
    sel.SetGjOp(op);
    sel.SetOnlyForOneGj(1);
    sel.SetSelPromp(prompt);
    const int status = sel.DoUserMultiSel();
    // The callers here stop only on 0. A pick that ends with another host status therefore goes on
    // as an empty list.
    if (status != RTNORM) return status;
    if (sel.GetSelIdArr(ids) != 1) {
        ids.clear();
        return 0;
    }
    return RTNORM;
}

// Turns ids into handle texts, the form in which result rows name their components. An id that
// yields no text is dropped, so the list can be shorter than ids and must not be paired with it by
// position.
std::vector<std::string> HandlesOf(const AcDbObjectIdArray& ids)
{
    std::vector<std::string> handles;
    for (const AcDbObjectId& id : ids) {
        std::string text;
        if (SL_UIFunction::ObjectID2sHandle(id, text) == 1 && !text.empty()) handles.push_back(text);
    }
    return handles;
}

// 1 when one of the "|"-joined parts of the row's handle text is one of the handles.
bool RowMatches(const std::string& cadhandle, const std::vector<std::string>& handles)
{
    // Whole parts are compared, not substrings: "2A|2B" matches the handle "2B" but not the handle
    // "2". An empty handle list matches no row.
    std::vector<std::string> parts;
    qncommon::Split(cadhandle, "|", parts);
    for (const std::string& h : handles)
        for (const std::string& p : parts)
            if (p == h) return true;
    return false;
}

// The row of the component's solid as a quota line.
bool IsMainSolidRow(const CSQLDataSet& set, int row)
{
    return set.GetAsString(F::calitemname, row) == kSolidItem && set.GetAsString(F::mainmode, row) == "0";
}

// Visits each result row of the current floor and the type, then saves the
// rows back. 1, also when the floor has no rows of the type.
template <class Visit>
int UpdateFloorRows(int comType, Visit visit)
{
    CAccessProject_ResultTable access;
    CSQLDataSet* raw = nullptr;
    access.GetDataSet_FloorComType(CSLComponentManager::Instance()->GetCurFloorID(), comType, raw);
    // The raw set is owned from here and freed on return. A null set is treated as a floor without
    // rows.
    std::unique_ptr<CSQLDataSet> set(raw);
    if (!set) return 1;
    // Row numbers run from 1 up to and including the count. Saving after the loop writes the
    // visitor's changes back in one call.
    for (int row = 1; row <= set->GetRowCount(); ++row) visit(*set, row);
    access.SaveDataSet(set.get());
    return 1;
}

// A whole number text as a double; false for anything else.
bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The text must be used up to its end: "120" gives 120, "120mm" stops at the first m and
    // fails, and "inf" is refused by the finite check. The caller's value is written only on
    // success.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The slab's thickness in m from its parameter "bh" (mm); false when the
// parameters cannot be read or hold no usable thickness above 0.
bool SlabThickness(int comId, double& thickness)
{
    CSysComParamsSetTable* set = nullptr;  // the registry's own set
    if (CSLComponentManager::Instance()->GetComParmDataSet(comId, set) != 1 || !set) return false;
    using P = CSysComParamsSetTable::CFieldInfo;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        if (set->GetAsString(P::parmname, row) != GjParam::Ban::strBh) continue;
        double mm = 0.0;
        // The first row named "bh" decides, and later rows are not tried if its value is unusable.
        // "120" becomes 0.12 m, while 0 is refused because GetCalInfoValue divides by the
        // thickness.
        if (!ParseNumber(set->GetAsString(P::parmvalue, row), mm) || mm <= 0.0) return false;
        thickness = mm / 1000.0;
        return true;
    }
    return false;
}

}  // namespace

CCalLiang_BanInfo* CCalLiang_BanInfo::s_instance = nullptr;

namespace {
// The outcome lives on between runs; it goes when the library's code leaves
// the process (unload or exit).
struct ReleaseAtUnload {
    // The instance pointer is a plain static without a destructor, so it can still be read here.
    // If no instance was ever made, Release deletes null, which does nothing.
    ~ReleaseAtUnload() { CCalLiang_BanInfo::Release(); }
} g_releaseAtUnload;
}  // namespace

CCalLiang_BanInfo* CCalLiang_BanInfo::Instance()
{
    if (!s_instance) s_instance = new CCalLiang_BanInfo();
    return s_instance;
}

void CCalLiang_BanInfo::Release()
{
    delete s_instance;
    // Cleared so that the next Instance call builds a new object instead of returning the deleted
    // one. The sums and handles of the last run are lost with the old object.
    s_instance = nullptr;
}

// Slabs are picked first because the automatic choice of beams works from them. Only after both
// lists have passed the check are the objects flagged and the sums formed.
int CCalLiang_BanInfo::DoCalLiang_Ban()
{
    CDisableAutoSave_Ctrl noAutoSave;

    AcDbObjectIdArray slabs;
    if (PickComponents(CRegistOpSingle::eOpSlab, kSlabPrompt, slabs) == 0) return 0;

    AcDbObjectIdArray beams;
    acedInitGet(0, "Y N");
    std::string answer;
    const int asked = acedGetKword("是否自动选择梁[是(Y)/否(N)]<N>", answer);
    if (asked == RTNORM || asked == RTNONE) {
        ACHAR keyword[64] = {};
        acedGetInput(keyword, sizeof keyword);
        // Only the exact text "Y" leads to the automatic choice; other text leads to the manual
        // pick.
        const int got = std::string(keyword) == "Y" ? AutoSelectBan_Liang(slabs, beams) : UserSelectLiang(beams);
        if (got == 0) return 0;
    }

    // Both lists are checked in full before the first flag is set, so a refusal leaves the flags
    // as they were. A single component that is already converted refuses the whole choice.
    for (const AcDbObjectId& id : slabs)
        if (CBanExport::IsBanLiangZS(id)) {
            SL_UIFunction::QNMessageBox(kRepeatedChoice, "");
            return 0;
        }
    for (const AcDbObjectId& id : beams)
        if (CLiangExport::IsBanLiangZS(id)) {
            SL_UIFunction::QNMessageBox(kRepeatedChoice, "");
            return 0;
        }

    for (const AcDbObjectId& id : slabs) CBanExport::SetBanLiangZS(id, 1);
    for (const AcDbObjectId& id : beams) CLiangExport::SetBanLiangZS(id, 1);
    return CalLiang_BanZS(beams, slabs);
}

// Hands out what CalLiang_BanZS last stored. A run that was refused, or in which nothing was
// chosen, leaves the earlier figures in place.
void CCalLiang_BanInfo::GetCalResult(double& beamVolume, double& beamArea, double& slabVolume,
                                     double& slabArea) const
{
    beamVolume = m_beamVolume;
    beamArea = m_beamArea;
    slabVolume = m_slabVolume;
    slabArea = m_slabArea;
}

int CCalLiang_BanInfo::GetLiang_BanChooseHandle(std::vector<std::string>& beams,
                                                std::vector<std::string>& slabs) const
{
    beams = m_beamHandles;
    slabs = m_slabHandles;
    return 1;
}

// Undoes the conversion for a new pick: first the flags on the objects, then the marks in the
// result rows. The sums and handles stored by the last conversion are not touched.
int CCalLiang_BanInfo::UnSelectZSGJ()
{
    AcDbObjectIdArray slabs;
    if (PickComponents(CRegistOpSingle::eOpSlab, kSlabPrompt, slabs) == 0) return 0;

    AcDbObjectIdArray beams;
    acedInitGet(1, "Y N");
    ads_real number = 0.0;
    if (acedGetReal("是否自动选择梁<Y/N>", &number) < 0) {
        ACHAR keyword[64] = {};
        acedGetInput(keyword, sizeof keyword);
        const int got = std::string(keyword) == "Y" ? AutoSelectBan_Liang(slabs, beams) : UserSelectLiang(beams);
        if (got == 0) return 0;
    }

    for (const AcDbObjectId& id : slabs) CBanExport::SetBanLiangZS(id, 0);
    for (const AcDbObjectId& id : beams) CLiangExport::SetBanLiangZS(id, 0);

    const std::vector<std::string> beamHandles = HandlesOf(beams);
    const std::vector<std::string> slabHandles = HandlesOf(slabs);
    // Beam handles are reset under both beam types, mirroring the two collecting passes of
    // CalLiang_BanZS. Dropping one would leave the rows of that type marked.
    ReResultGJToNormal(kBeamType, beamHandles);
    ReResultGJToNormal(kBeamType2, beamHandles);
    ReResultGJToNormal(kSlabType, slabHandles);
    return 1;
}

int CCalLiang_BanInfo::UnSelectZSGJ(const std::vector<std::string>& beams, const std::vector<std::string>& slabs)
{
    const auto clear = [](const std::vector<std::string>& handles, int (*setFlag)(AcDbObjectId, int)) {
        for (const std::string& h : handles) {
            AcDbObjectId id;
            SL_UIFunction::sHandle2ObjectID(h, id);
            // A handle whose id fails the check is skipped for the flag only. Its result rows are
            // still reset below, because they are matched by handle text and need no object.
            if (SL_UIFunction::CheckObjectId(id)) setFlag(id, 0);
        }
    };
    clear(slabs, &CBanExport::SetBanLiangZS);
    clear(beams, &CLiangExport::SetBanLiangZS);
    ReResultGJToNormal(kBeamType, beams);
    ReResultGJToNormal(kBeamType2, beams);
    ReResultGJToNormal(kSlabType, slabs);
    return 1;
}

int CCalLiang_BanInfo::AutoSelectBan_Liang(const AcDbObjectIdArray& slabs, AcDbObjectIdArray& beams)
{
    beams.clear();
    AcDbObjectIdArray all;
    SLPubFun::GetObjsOfKey(CRegistOpSingle::eOpBeam, all);
    SLPubFun::ObjIdsMap inside;
    SLPubFun::GetObjIn(slabs, all, inside, -5.0);
    for (const AcDbObjectId& slab : slabs) {
        AcDbObjectIdArray found;
        // A beam found for two slabs is appended twice here. The removal of duplicates after the
        // loop keeps it once in the selection, and so once in the stored handles.
        if (inside.Lookup(slab, found)) beams.insert(beams.end(), found.begin(), found.end());
    }
    QnFun::ent::RemoveSameObjs(beams);
    return 1;
}

int CCalLiang_BanInfo::UserSelectLiang(AcDbObjectIdArray& beams)
{
    // Folds the pick's status into 1 or 0: a pick that ended without a choice counts as done with
    // no beams, and only ids that could not be taken give 0.
    return PickComponents(CRegistOpSingle::eOpBeam, kBeamPrompt, beams) == 0 ? 0 : 1;
}

int CCalLiang_BanInfo::CalLiang_BanZS(const AcDbObjectIdArray& beams, const AcDbObjectIdArray& slabs)
{
    // With nothing chosen, the handles and sums of the previous run stay as they are and the call
    // still counts as done.
    if (beams.empty() && slabs.empty()) return 1;
    m_beamHandles = HandlesOf(beams);
    m_slabHandles = HandlesOf(slabs);

    std::vector<int> beamIds, slabIds;
    std::vector<std::string> beamUnits, beamFormulas, slabUnits, slabFormulas;
    // Both beam calls append to the same three lists, so the beam sums cover both types.
    GetResultDataCalArr(kBeamType, m_beamHandles, beamIds, beamUnits, beamFormulas);
    GetResultDataCalArr(kBeamType2, m_beamHandles, beamIds, beamUnits, beamFormulas);
    GetResultDataCalArr(kSlabType, m_slabHandles, slabIds, slabUnits, slabFormulas);

    // One call serves both beam types, since only the slab type changes the arithmetic. An empty
    // list gives sums of 0, as for slabs when only beams were chosen.
    GetCalInfoValue(kBeamType, beamIds, beamUnits, beamFormulas, m_beamVolume, m_beamArea);
    GetCalInfoValue(kSlabType, slabIds, slabUnits, slabFormulas, m_slabVolume, m_slabArea);
    return 1;
}

int CCalLiang_BanInfo::GetResultDataCalArr(int comType, const std::vector<std::string>& handles,
                                           std::vector<int>& comIds, std::vector<std::string>& units,
                                           std::vector<std::string>& formulas)
{
    return UpdateFloorRows(comType, [&](CSQLDataSet& set, int row) {
        if (!RowMatches(set.GetAsString(F::cadhandle, row), handles)) return;
        // The three lists grow together, so one index means the same result row in each of them.
        if (IsMainSolidRow(set, row)) {
            comIds.push_back(set.GetAsInteger(F::comid, row));
            units.push_back(set.GetAsString(F::unit, row));
            formulas.push_back(set.GetAsString(F::formula, row));
        }
        // Set on each matching row, also on those that add nothing to the lists. This is why the
        // undo goes by handle match alone.
        set.SetAsInteger(F::gjmode, row, 1);
    });
}

// Sums formula texts made of ";"-separated entries "rule|volume,area". For
// "1001|2.5,10;3002|0.5,2" the second entry is subtracted, since 3002 / 1000 is 3, giving volume 2
// and area 8. Both results are zeroed first, so they replace earlier sums.
int CCalLiang_BanInfo::GetCalInfoValue(int comType, const std::vector<int>& comIds,
                                       const std::vector<std::string>& units,
                                       const std::vector<std::string>& formulas, double& volume, double& area)
{
    volume = 0.0;
    area = 0.0;
    std::vector<std::string> allowed = units;
    double thickness = 0.0;
    bool thicknessKnown = false;
    int lastSlab = 0;
    bool haveLastSlab = false;
    for (size_t i = 0; i < comIds.size() && i < units.size() && i < formulas.size(); ++i) {
        int mode = 0;
        double factor = 1.0;
        const std::string unit = CCalUnitManager::Instance()->CalUnitInfo(units[i], allowed, mode, factor);

        double rowVolume = 0.0, rowArea = 0.0;
        std::vector<std::string> entries;
        qncommon::Split(formulas[i], ";", entries);
        for (const std::string& entry : entries) {
            std::vector<std::string> parts;
            // An entry without exactly two parts, or with fewer than two numbers, is passed over
            // and the rest of the formula still counts. Numbers after the second are ignored.
            if (qncommon::Split(entry, "|", parts) != 2) continue;
            const int rule = std::atoi(parts[0].c_str());
            std::vector<std::string> numbers;
            if (qncommon::Split(parts[1], ",", numbers) < 2) continue;
            const double v = std::atof(numbers[0].c_str());
            const double a = std::atof(numbers[1].c_str());
            const double sign = rule / 1000 == 3 ? -1.0 : 1.0;  // group 3: deductions
            rowVolume += sign * v;
            rowArea += sign * a;
        }

        if (comType == kSlabType) {
            // A slab without a readable thickness above 0 would give an
            // infinite or stale area: it is left out of the sums, once reported.
            if (!haveLastSlab || comIds[i] != lastSlab) {
                // The thickness is kept for following rows of the same slab, so neighbouring rows
                // share one lookup.
                thicknessKnown = SlabThickness(comIds[i], thickness);
                if (!thicknessKnown) {
                    SL_UIFunction::sendErrorMsg(
                        "板[" + CSLComponentManager::Instance()->GetComName(comIds[i]) +
                            "]的厚度为0或无法读取,不参与梁板折算",
                        kErrorCode);
                }
                lastSlab = comIds[i];
                haveLastSlab = true;
            }
            if (!thicknessKnown) continue;
            // One quantity is rebuilt from the other through the thickness. With volume 2, area 8
            // and 0.1 m, a unit containing "m2" keeps the area and makes the volume 0.8; another
            // unit keeps the volume and makes the area 20.
            if (unit.find("m2") != std::string::npos)
                rowVolume = rowArea * thickness;
            else
                rowArea = rowVolume / thickness;
        }
        volume += rowVolume;
        area += rowArea;
    }
    return 1;
}

int CCalLiang_BanInfo::ReResultGJToNormal(int comType, const std::vector<std::string>& handles)
{
    // Every row the conversion marked goes back, not only the main solid
    // rows: a row left marked would still count as converted.
    return UpdateFloorRows(comType, [&](CSQLDataSet& set, int row) {
        // Puts back the 1 set by GetResultDataCalArr, using the same handle match. Only rows of
        // the current floor are reached.
        if (RowMatches(set.GetAsString(F::cadhandle, row), handles)) set.SetAsInteger(F::gjmode, row, 0);
    });
}

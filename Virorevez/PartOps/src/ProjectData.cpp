// Project data access, class questions on component entities, the
// installation's folders, refreshing a kind after a database change and the
// batch-result display.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "CadGlue/QnAcDbOpenAction.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AdsDef.h"
#include "PartOps/CDlgShowGj.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "RuleBook/CGJType_ListArray.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ToolChest/QnMfcFun.h"

namespace SLPubFun {

namespace {
constexpr const char* kPubUnit = ".\\SLPubFun";

// An empty parameter name is refused before the database is asked.
bool PubNameMissing(const std::string& parm, int line)
{
    if (!parm.empty()) return false;
    partops::PrintLocated("严重错误:数据库索引字段为空!!", kPubUnit, line);
    return true;
}
}  // namespace

namespace Data {

// An id of -1 stands for no current component. It is still written to comId, so a caller must go
// by the return value and not by the id alone.
int GetCurComId(int& comId)
{
    comId = CSLComponentManager::Instance()->GetCurComID();
    return comId == -1 ? 0 : 1;
}

int GetGjName(int comId, std::string& name)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:46", [&] {
        name.clear();
        return CSLComponentManager::Instance()->GetComName(comId, name);
    });
}

int GetDataFromDataServe(int comId, const std::string& parm, std::string& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:16", [&] {
        // Emptied before the name check, so a refused request leaves an empty string rather than
        // text from the caller's earlier use.
        value.clear();
        if (PubNameMissing(parm, 1320)) return 0;
        return CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, parm, value);
    });
}

// The number is read through the string overload, so the empty-name check holds here too. On a
// return of 0 the value stays at the 0 set first, which a caller can't tell from a stored 0
// without looking at the return.
int GetDataFromDataServe(int comId, const std::string& parm, int& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:31", [&] {
        value = 0;
        std::string text;
        if (GetDataFromDataServe(comId, parm, text) != 1) return 0;
        // A number beyond the int range is refused rather than wrapped.
        errno = 0;
        // strtoll sets errno on a range error but does not reset it on success, hence the zeroing
        // before the call. Reading stops at the first character that is no digit, so "12.7" gives
        // 12. 3000000000 fits a long long and leaves errno at 0, so the int limits below are what
        // refuse it.
        const long long read = std::strtoll(text.c_str(), nullptr, 10);
        if (errno != 0 || read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max()) return 0;
        value = static_cast<int>(read);
        return 1;
    });
}

int GetDataFromDataServe(int comId, const std::string& parm, double& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:31", [&] {
        value = 0.0;
        std::string text;
        if (GetDataFromDataServe(comId, parm, text) != 1) return 0;
        // No infinite or undefined size reaches a caller's geometry.
        const double read = std::atof(text.c_str());
        // atof accepts texts such as "inf" and "nan", and a number too large for a double comes
        // back as infinity. These end here with value still at 0.0.
        if (!std::isfinite(read)) return 0;
        value = read;
        return 1;
    });
}

int HasBeTrans(int comId, const std::string& parm)
{
    return partops::Guard("\n FILE:SLPubFun 30/5/2008 15:37", [&] {
        int flag = 0;
        // A failed question and a flag of 0 both come back as 0; the printed message is what tells
        // them apart.
        if (CComponentsContainer::ComParmNeedTranslate(comId, parm, flag) != 1) {
            partops::PrintLocated("SLPubFun::Data::HasBeTrans 判断是否转翻译时发生失败!", kPubUnit, 1391);
            return 0;
        }
        return flag;
    });
}

int GetParamNameFromDataServe(int comId, const std::string& parm, std::string& displayName)
{
    return partops::Guard("\n FILE:SLPubFun 23/4/2008 9:08", [&] {
        displayName.clear();
        if (PubNameMissing(parm, 1423)) return 0;
        return CComponentsContainer::GetComAttrDisParmName(comId, parm, displayName);
    });
}

int GetCurFloorId(int& floorId)
{
    // The id is passed on unchecked and the return is a constant 1, so success here says nothing
    // about whether a floor is current.
    floorId = CSLComponentManager::Instance()->GetCurFloorID();
    return 1;
}

int GetCurFloorJdBg(double& elevation)
{
    return CProjectFloorOpr::GetFloorLDMBG(CSLComponentManager::Instance()->GetCurFloorID(), elevation);
}

int GetComTypeName(int comType, std::string& familyName, std::string& typeName)
{
    return partops::Guard("\n FILE:SLPubFun 10/7/2008 13:23", [&] {
        CGJType_ListArray* types = CGJType_ListArray::Instance();
        // The type's own name is looked up first, so when the family lookup below fails, typeName
        // is already filled although 0 is returned.
        if (!types->GetComTypeName(comType, typeName)) return 0;
        // Below 1000 the family is the type rounded down to its hundred: 345 / 100 * 100 gives 300
        // in integer arithmetic. From 1000 on a type is its own family, so 1205 yields the same
        // name twice.
        const int family = comType < 1000 ? comType / 100 * 100 : comType;
        return types->GetComTypeName(family, familyName) ? 1 : 0;
    });
}

}  // namespace Data

namespace {

// 1 when the id opens for read as an entity of the class.
int PubIsOfClass(const AcDbObjectId& id, AcRxClass* cls)
{
    if (!id.isValid()) return 0;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return 0;
    // The class is asked while the entity is still open and kept in a local, because the pointer
    // must not be used after close(). isKindOf also accepts classes derived from the given one.
    const bool of = ent->isKindOf(cls);
    ent->close();
    return of ? 1 : 0;
}

}  // namespace

int IsBwc(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:DePubFun 13/3/2008 15:22", [&] { return PubIsOfClass(id, QnAcDbBwc::desc()); });
}

int IsWallDe(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:DePubFun 18/3/2008 14:08",
                          [&] { return PubIsOfClass(id, QnAcDbWallDerocate::desc()); });
}

int IsSubEnt(const AcDbObjectId& id)
{
    CQnAcDbOpenAction open;
    AcDbEntity* ent = nullptr;
    if (open.OpenEntity(ent, id, AcDb::kForRead, false, kPubUnit, 1512) != Acad::eOk || !ent) return 0;
    int host = 0;
    // cast() gives null for an entity of another class, so the first matching branch reads the
    // host value and an entity of none of these classes keeps host at 0.
    if (auto* e = CQnDbDWH::cast(ent))
        host = e->GetHostEnt();
    else if (auto* e = CQnDbDWH_Diff::cast(ent))
        host = e->GetHostEnt();
    else if (auto* e = CQnDbPC_Diff::cast(ent))
        host = e->GetHostEnt();
    else if (auto* e = CQnDbLiang::cast(ent))
        host = e->GetHostEnt();
    else if (auto* e = CQnDbBD::cast(ent))
        host = e->GetHostEnt();
    ent->close();
    // Just the value 1 counts as a sub-entity; other host values answer 0 like an unmatched class.
    return host == 1 ? 1 : 0;
}

int ChangeToCcxsFormat(const std::vector<std::string>& parts, std::string& text)
{
    return partops::Guard("\n FILE:SLPubFun 5/5/2008 9:52", [&] {
        // An empty list is refused and leaves text as it was. Otherwise {"a", "b", "c"} becomes
        // "a;b;c", and an empty piece keeps its place: {"a", "", "c"} becomes "a;;c".
        if (parts.empty()) return 0;
        text = parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i) text += ";" + parts[i];
        return 1;
    });
}

void GetBanHoleOn(AcDbObjectId slab, AcDbObjectIdArray& holes)
{
    AcDbObjectIdArray openings;
    // All openings of the drawing's kind list are gathered first, then narrowed to those meeting
    // the slab's outline. Hits are appended to holes, which is not cleared, and a slab without an
    // outline adds nothing.
    GetObjsOfKey(CRegistOpSingle::eOpSlabOpening, openings);
    GetObjIn(slab, openings, holes);
}

int GetSoftPath(std::string& folder)
{
    return partops::Guard("\n FILE:SLPubFun 15/7/2008 9:37", [&] {
        // Every module answers with the one installation data folder.
        const std::string path = QnMfc::Fun::GetSysDataPath();
        if (path.empty()) return 0;
        // Written after the check, so a failure leaves the caller's folder untouched.
        folder = path;
        return 1;
    });
}

namespace {
int PubDataFolder(const char* name, std::string& folder)
{
    std::string soft;
    if (!GetSoftPath(soft)) return 0;
    // The names passed in begin with a backslash because the two parts are joined without a
    // separator: "D:\Base" and "\sysdata" give "D:\Base\sysdata". Nothing here checks that the
    // folder exists.
    folder = soft + name;
    return 1;
}
}  // namespace

int GetSysDataPath(std::string& folder) { return PubDataFolder("\\sysdata", folder); }
int GetSys15Path(std::string& folder) { return PubDataFolder("\\sys15", folder); }
int GetSys16Path(std::string& folder) { return PubDataFolder("\\sys16", folder); }

int UpDateByComId(int comId, CGjOp::UpDateType_T mode)
{
    return partops::Guard("\n FILE:SLPubFun 7/8/2008 14:45", [&] {
        CGjOp* op = nullptr;
        if (CRegistOpSingle::GetMeByComId(comId, op) != 1 || !op) {
            const std::string text = "无法通过comId:<" + std::to_string(comId) + ">取得对应的CGjOp指针,无法完成更新";
            partops::PrintLocated(text.c_str(), kPubUnit, 1602);
            return 0;
        }
        // Stays 0 when the selection finds no component or hands over no ids, since UpDateFromDb
        // is then not called.
        int result = 0;
        {
            // The inner block ends the selection object's life before UpdateInner runs.
            CGjSelBase sel;
            sel.SetGjOp(op);
            AcDbObjectIdArray ids;
            if (sel.SelGjByComId(comId) && sel.GetSelIdArr(ids)) result = op->UpDateFromDb(ids, mode);
        }
        AcDbObjectIdArray none;
        // Runs whether or not entities were found, with an empty id list, and does not affect the
        // value returned.
        op->UpdateInner(acdbHostApplicationServices()->workingDatabase(), comId, none);
        return result;
    });
}

int ShowResult(const AcDbObjectIdArray& succeeded, const AcDbObjectIdArray& failed, const std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:SLPubFun 31/1/2008 11:34", [&] {
        // Without kinds, or without the dialog, nothing is shown and 0 is returned; otherwise the
        // dialog's own answer is passed on.
        if (ops.empty()) return 0;
        CDlgShowGj* dlg = GetShowGjDlg();
        if (!dlg) return 0;
        return dlg->SetResultData(succeeded, failed, ops);
    });
}

}  // namespace SLPubFun

// The standard selections of components that commands call instead of
// driving a pick themselves.
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"

namespace SLPubFun {

namespace {

constexpr const char* kSelUnit = ".\\SLPubFun";

// Runs the prepared selection; on RTNORM its ids become the output.
int StdSelRun(CGjSelBase& sel, const std::string& prompt, int single, AcDbObjectIdArray& ids)
{
    // An empty prompt is not passed on, so sel keeps the prompt it already has.
    if (!prompt.empty()) sel.SetSelPromp(prompt);
    const int code = single ? sel.DoUserSingleSel() : sel.DoUserMultiSel();
    // On every other code ids is left as the caller passed it, so a caller can tell a cancelled
    // selection only by the return value.
    if (code == RTNORM) sel.GetSelIdArr(ids);
    return code;
}

// The host-entity value of the first hosted class the entity is of; 0 for
// other classes.
int StdSelHostValue(const AcDbEntity* ent)
{
    // The first cast that succeeds decides, even if its value is 0; the later classes are then not
    // tried.
    if (auto* e = CQnDbDWH::cast(ent)) return e->GetHostEnt();
    if (auto* e = CQnDbDWH_Diff::cast(ent)) return e->GetHostEnt();
    if (auto* e = CQnDbPC_Diff::cast(ent)) return e->GetHostEnt();
    if (auto* e = CQnDbBD::cast(ent)) return e->GetHostEnt();
    if (auto* e = CQnDbLiang::cast(ent)) return e->GetHostEnt();
    return 0;
}

}  // namespace

// Returns RTERROR before the user is asked anything when the registry has no operation for the
// type.
int SelectGJ(std::string prompt, CRegistOpSingle::EOpSingle_T type, int single, AcDbObjectIdArray& ids)
{
    CGjOp* op = nullptr;
    if (CRegistOpSingle::GetMe(type, op) != 1 || !op) return RTERROR;
    CGjSelBase sel;
    sel.SetGjOp(op);
    return StdSelRun(sel, prompt, single, ids);
}

int SelectGJ(std::string prompt, std::vector<CRegistOpSingle::EOpSingle_T> types, int single,
             AcDbObjectIdArray& ids)
{
    std::vector<CGjOp*> ops;
    CRegistOpSingle::GetMe(types, ops);
    CGjSelBase sel;
    sel.SetGjOp(ops);
    return StdSelRun(sel, prompt, single, ids);
}

// id and point are written together, and only when RTNORM came with at least one id; otherwise
// both keep the caller's values.
int SelectGJSingle(std::string prompt, CRegistOpSingle::EOpSingle_T type, AcDbObjectId& id, AcGePoint3d& point)
{
    CGjOp* op = nullptr;
    if (CRegistOpSingle::GetMe(type, op) != 1 || !op) return RTERROR;
    CGjSelBase sel;
    sel.SetGjOp(op);
    sel.SetWCSelMod(0);
    AcDbObjectIdArray picked;
    const int code = StdSelRun(sel, prompt, 1, picked);
    if (code == RTNORM && !picked.empty()) {
        id = picked.front();
        sel.GetClickPt(point);
    }
    return code;
}

// Asks until a pick matches an operation or a class (RTNORM), the right button is clicked (RTNONE)
// or Esc comes twice in a row (RTCAN). A pick that hits nothing, or an entity of the wrong kind,
// goes round again. id and point change only on RTNORM.
int OneSelCommon(std::string prompt, std::vector<CGjOp*> ops, const std::vector<AcRxClass*>& classes,
                 AcDbObjectId& id, AcGePoint3d& point)
{
    std::string text = prompt;
    QnCls::cad::CRightBtForComplete rightButton;
    int code = RTNORM;
    do {
        ads_name ent = {0, 0};
        ads_point pt = {0, 0, 0};
        code = acedEntSel(text.c_str(), ent, pt);
        // One Esc asks again at once; the second one ends.
        if (code == RTCAN) code = acedEntSel(text.c_str(), ent, pt);
        // Tested before the code is looked at, so a right click gives RTNONE whatever acedEntSel
        // returned.
        if (rightButton.HasClickRightBt()) return RTNONE;
        if (code == RTNORM) {
            code = RTERROR;
            AcDbObjectId picked;
            acdbGetObjectId(picked, ent);
            // One match among the operations or the classes is enough; the operations are asked
            // first and null entries are skipped.
            for (CGjOp* op : ops) {
                if (op && op->CheckId(picked)) {
                    id = picked;
                    point = AcGePoint3d(pt[0], pt[1], pt[2]);
                    return RTNORM;
                }
            }
            for (AcRxClass* cls : classes) {
                if (cls && QnFun::ent::IsKindOf(picked, cls)) {
                    id = picked;
                    point = AcGePoint3d(pt[0], pt[1], pt[2]);
                    return RTNORM;
                }
            }
            text.clear();
        }
    } while (code != RTCAN);
    return RTCAN;
}

int SelWithoutDwhSubEnt(AcDbObjectIdArray& ids)
{
    ads_name ss = {0, 0};
    const int code = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    if (code != RTNORM) return code;
    QnFun::cad::ChangeSS2ID(ss, ids);
    // The ids are already copied, so the set can go; the host allows only a limited number of open
    // sets.
    acedSSFree(ss);
    for (std::size_t i = 0; i < ids.size();) {
        CQnAcDbOpenAction open;
        AcDbEntity* ent = nullptr;
        // An entity that cannot be opened stays in the result, as its host value is unknown.
        if (open.OpenEntity(ent, ids[i], AcDb::kForRead, false, kSelUnit, 2104) != Acad::eOk || !ent) {
            ++i;
            continue;
        }
        // A CQnDbHabitacle stays whatever its host value. The answer is taken before close, after
        // which ent must not be used.
        const bool hosted = !ent->isKindOf(CQnDbHabitacle::desc()) && StdSelHostValue(ent) == 1;
        ent->close();
        if (hosted)
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return RTNORM;
}

}  // namespace SLPubFun

// Which operation object claims a drawing entity, and the component id and
// type name read through it.
#include <algorithm>

#include "Host/AcDbEntity.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

// The operation registered for the component id stored on the entity; null
// when the entity carries none or cannot be opened.
CGjOp* IdentityRegisteredOp(const AcDbObjectId& id)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return nullptr;
    const int comId = CustomEntPubFun::GetComId(ent);
    ent->close();
    CGjOp* op = nullptr;
    if (comId < 0 || CRegistOpSingle::GetMeByComId(comId, op) != 1) return nullptr;
    return op;
}

CGjOp* IdentityClaimer(const AcDbObjectId& id, const std::vector<CGjOp*>& ops)
{
    if (!id.isValid() || id.isErased()) return nullptr;
    if (CGjOp* own = IdentityRegisteredOp(id); own && own->CheckId(id) == 1)
        return std::find(ops.begin(), ops.end(), own) != ops.end() ? own : nullptr;
    for (CGjOp* op : ops)
        if (op && op->CheckId(id) == 1) return op;
    return nullptr;
}

}  // namespace

namespace SLPubFun {

CGjOp* GetGJOpSuitable(const AcDbObjectId& id)
{
    std::vector<CGjOp*> all;
    CRegistOpSingle::GetAllSingle(all);
    return GetGJOpSuitable(id, all);
}

CGjOp* GetGJOpSuitable(const AcDbObjectId& id, const std::vector<CGjOp*>& ops)
{
    try {
        return IdentityClaimer(id, ops);
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        partops::PrintTrace("\n ComponentIdentity GetGJOpSuitable");
        return nullptr;
    }
}

int GetComIdFromObjId(const AcDbObjectId& id, int& comId)
{
    CGjOp* op = GetGJOpSuitable(id);
    return op && op->GetComId(id, comId) == 1 ? 1 : 0;
}

int GetComIdFromObjId(const AcDbObjectId& id, const std::vector<CGjOp*>& ops, int& comId)
{
    CGjOp* op = GetGJOpSuitable(id, ops);
    return op && op->GetComId(id, comId) == 1 ? 1 : 0;
}

int SortByGjOp(std::vector<CGjOp*> ops, const AcDbObjectIdArray& ids, std::map<CGjOp*, AcDbObjectIdArray>& out)
{
    return partops::Guard("\n FILE:SLPubFun 25/6/2008 16:10", [&] {
        out.clear();
        for (const AcDbObjectId& id : ids)
            for (CGjOp* op : ops)
                if (op && op->CheckId(id) == 1) out[op].push_back(id);
        return 1;
    });
}

namespace Data {
int GetComTypeName(int comType, std::string& name)
{
    name.clear();
    return CQNUI_Context::Instance()->GetComTypeName(comType, name) == 1 ? 1 : 0;
}
}  // namespace Data

}  // namespace SLPubFun

// Which operation object claims a drawing entity, and the component id and
// type kept on it: on the component entities themselves, or for wall and
// strip-footing centre lines (lines and arcs) in their tagged record and
// through the operations of the two centre-line kinds.
#include <algorithm>
#include <limits>

#include "CadGlue/QnFun.h"
#include "ComponentClass.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CSLComponentManager.h"

namespace {

using partops::ComponentOf;

// The record of a centre line and the tag of its component id.
constexpr const char* kCentreLineApp = "ZxOfWallOfGjModel";
constexpr int kCentreLineComIdTag = -1;

// A component id stored as -2 on a polyline-based entity is answered by the
// first of these finish kinds that accepts the entity.
const std::vector<CRegistOpSingle::EOpSingle_T> kFinishKinds = {
    CRegistOpSingle::eOpColumnFinish, CRegistOpSingle::eOpWallFinish, CRegistOpSingle::eOpRoof,
    CRegistOpSingle::eOpCeiling,      CRegistOpSingle::eOpFloorFinish, CRegistOpSingle::eOpRoom,
    CRegistOpSingle::eOpInsulation};
constexpr int kFinishMarker = -2;

bool IdentityAccepts(CGjOp* op, const AcDbObjectId& id) { return op && op->CheckId(id) != 0; }

bool IsCentreLine(const AcDbObject* obj) { return AcDbLine::cast(obj) || AcDbArc::cast(obj); }

// Asks the wall and then the strip-footing kind, each when registered,
// until one answers.
template <class Ask>
int AskCentreLineKinds(Ask ask)
{
    int result = 0;
    for (CRegistOpSingle::EOpSingle_T kind : {CRegistOpSingle::eOpWall, CRegistOpSingle::eOpStripFooting}) {
        CGjOp* op = nullptr;
        if (result == 0 && CRegistOpSingle::GetMe(kind, op) == 1 && op) result = ask(op);
    }
    return result;
}

// Writes the component id onto an entity open for write; -1 when the
// entity is of no component class. A stored finish marker stays.
int WriteComponentId(AcDbObject* obj, int comId)
{
    ComponentOf<AcDbObject> c(obj);
    if (c.pl) {
        int stored = -1;
        if (!(c.pl->GetComId(stored) && stored == kFinishMarker)) c.pl->SetComId(comId);
        return 1;
    }
    if (c.com) {
        c.com->SetComId(comId);
        return 1;
    }
    return -1;
}

}  // namespace

namespace SLPubFun {

int GetGjOpFromObjId(const AcDbObjectId& id, CGjOp*& op)
{
    if (!id.isValid()) return 0;
    std::vector<CGjOp*> ops;
    if (CRegisterForCmd::GetAllSingleForCmd(ops) == 0) return 0;
    return GetGjOpFromObjId(id, ops, op);
}

int GetGjOpFromObjId(const AcDbObjectId& id, const std::vector<CGjOp*>& ops, CGjOp*& op)
{
    if (!id.isValid()) return 0;
    for (CGjOp* candidate : ops)
        if (IdentityAccepts(candidate, id)) {
            op = candidate;
            return 1;
        }
    return 0;
}

CGjOp* GetGJOpSuitable(const AcDbObjectId& id)
{
    if (!QnFun::ent::IsObjectValid(id)) return nullptr;
    int comId = -1;
    GetComIdFromObjId(id, comId);
    CGjOp* own = nullptr;
    if (CRegistOpSingle::GetMeByComId(comId, own) == 1 && IdentityAccepts(own, id)) return own;
    std::vector<CGjOp*> all;
    CRegistOpSingle::GetAllSingle(all);
    auto it = std::find_if(all.begin(), all.end(), [&](CGjOp* op) { return IdentityAccepts(op, id); });
    return it != all.end() ? *it : nullptr;
}

CGjOp* GetGJOpSuitable(const AcDbObjectId& id, const std::vector<CGjOp*>& ops)
{
    if (!QnFun::ent::IsObjectValid(id)) return nullptr;
    int comId = -1;
    GetComIdFromObjId(id, comId);
    CGjOp* own = nullptr;
    // The kind of the component decides: outside the list it is no answer.
    if (CRegistOpSingle::GetMeByComId(comId, own) == 1 && IdentityAccepts(own, id))
        return std::find(ops.begin(), ops.end(), own) != ops.end() ? own : nullptr;
    auto it = std::find_if(ops.begin(), ops.end(), [&](CGjOp* op) { return IdentityAccepts(op, id); });
    return it != ops.end() ? *it : nullptr;
}

void GetObjsSuitGjOp(int opType, const AcDbObjectIdArray& in, AcDbObjectIdArray& out)
{
    CGjOp* op = nullptr;
    if (CRegistOpSingle::GetMe(static_cast<CRegistOpSingle::EOpSingle_T>(opType), op) != 1 || !op) return;
    for (const AcDbObjectId& id : in)
        if (op->CheckId(id) == 1) out.push_back(id);
}

int GetComIdFromObjId(const AcDbObjectId& id, int& comId)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    int result = 0;
    bool finish = false;
    {
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
        if (!obj) return 0;
        ComponentOf<AcDbObject> c(obj.object());
        if (c.pl) {
            result = c.pl->GetComId(comId);
            finish = result != 0 && comId == kFinishMarker;
        } else if (c.com) {
            comId = c.com->GetComId();
            result = 1;
        }
    }
    if (finish) {
        std::vector<CGjOp*> ops;
        CRegistOpSingle::GetMe(kFinishKinds, ops);
        return GetComIdFromObjId(id, ops, comId);
    }
    if (result == 0) result = AskCentreLineKinds([&](CGjOp* op) { return op->GetComId(id, comId); });
    return result;
}

int GetComIdFromObjId(const AcDbObjectId& id, int& comId, std::vector<int>& /*unused*/)
{
    return GetComIdFromObjId(id, comId);
}

int GetComIdFromObjId(const AcDbObjectId& id, const std::vector<CGjOp*>& ops, int& comId)
{
    for (CGjOp* op : ops)
        if (IdentityAccepts(op, id))
            if (int result = op->GetComId(id, comId)) return result;
    return 0;
}

int GetComIdActual(const AcDbObjectId& id, int& comId)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
    if (!obj) return 0;
    ComponentOf<AcDbObject> c(obj.object());
    if (c.pl) {
        // The stored value as it is: -1 when the entity carries no id.
        if (!c.pl->GetComId(comId)) comId = -1;
        return 1;
    }
    if (c.com) {
        comId = c.com->GetComId();
        return 1;
    }
    if (!IsCentreLine(obj.object())) return 0;
    QNData_Im::CDataOP record(kCentreLineApp, obj->database());
    if (record.GetDataFromObj(obj.object()) != 1) return 0;
    return record.GetInt(kCentreLineComIdTag, comId) ? 1 : 0;
}

int GetComTypeFromObjId(const AcDbObjectId& id, int& type)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    int comId = -1;
    {
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
        if (!obj) return 0;
        ComponentOf<AcDbObject> c(obj.object());
        int asked = 0;
        if (c.pl) {
            c.pl->GetComId(comId);
            asked = c.pl->GetComtype(type);
        } else if (c.com) {
            comId = c.com->GetComId();
            asked = c.com->GetComType(type);
        }
        if (asked != 0) return 1;
    }
    CSLComponentManager::Instance()->GetComType(comId, type);
    return type > 0 ? 1 : 0;
}

int SetComIdToObjId(const AcDbObjectId& id, const int& comId)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    int result = 0;
    {
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
        if (!obj) return 0;
        result = WriteComponentId(obj.object(), comId);
    }
    if (result >= 0) return result;
    return AskCentreLineKinds([&](CGjOp* op) { return op->SetComId(id, comId); });
}

int SetComIdActual(const AcDbObjectId& id, int comId)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    if (!obj) return 0;
    const int written = WriteComponentId(obj.object(), comId);
    if (written >= 0) return written;
    if (!IsCentreLine(obj.object())) return 0;
    // The record keeps the id as a 16-bit item: a value that does not fit
    // is refused rather than stored as another id.
    if (comId < std::numeric_limits<std::int16_t>::min() || comId > std::numeric_limits<std::int16_t>::max())
        return 0;
    QNData_Im::CDataOP record(kCentreLineApp, obj->database());
    if (record.GetDataFromObj(obj.object()) != 1) return 0;
    if (!record.SetInt(kCentreLineComIdTag, comId)) return 0;
    return record.SetDataToObj(obj.object()) == 0 ? 1 : 0;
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

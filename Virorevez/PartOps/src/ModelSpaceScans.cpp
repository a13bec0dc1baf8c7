// Flags and texts on component entities, and the entities of an operation.
#include "CadGlue/QnFun.h"
#include "Host/AcDbObject.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace SLPubFun {

int Set3DModified(const AcDbObjectId& id, int flag)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    AcDbEntity* e = ent.object();
    if (auto* p = QnAcDbPLEntBase::cast(e)) return p->Set3DModified(flag), 1;
    if (auto* p = CQnDbEntBase::cast(e)) return p->Set3DModified(flag), 1;
    if (auto* p = CQnDbTrimable::cast(e)) return p->Set3DModified(flag), 1;
    if (auto* p = CQnDbLiang::cast(e)) return p->Set3DModified(flag), 1;
    if (auto* p = CQnDbBan::cast(e)) return p->Set3DModified(flag), 1;
    if (auto* p = CQnDbMTJC::cast(e)) return p->Set3DModified(flag), 1;
    return 0;
}

int Set3DModified(const AcDbObjectIdArray& ids, int flag)
{
    int result = 0;
    for (const AcDbObjectId& id : ids) result = Set3DModified(id, flag);
    return result;
}

int SetComName(const AcDbObjectId& id, std::string name)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return CustomEntPubFun::SetComName(ent.object(), name);
}

int GetComName(const AcDbObjectId& id, std::string& name)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return CustomEntPubFun::GetComName(ent.object(), name);
}

int SetSizeInfo(const AcDbObjectId& id, std::string size)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return CustomEntPubFun::SetSizeInfo(ent.object(), size);
}

int GetSizeInfo(const AcDbObjectId& id, std::string& size)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return CustomEntPubFun::GetSizeInfo(ent.object(), size);
}

void GetObjsOfKey(int opType, AcDbObjectIdArray& out)
{
    CGjOp* op = nullptr;
    if (!CRegistOpSingle::GetMe(static_cast<CRegistOpSingle::EOpSingle_T>(opType), op) || !op) return;
    resbuf* filter = nullptr;
    op->GetFilter(filter);
    QnFun::cad::ArxDbgSelSet set;
    set.allSelect(filter);
    set.asArray(out);
    if (filter) acutRelRb(filter);
}

}  // namespace SLPubFun

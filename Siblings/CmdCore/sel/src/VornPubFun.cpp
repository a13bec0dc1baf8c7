#include "CmdCore/VornPubFun.h"

#include "Host/AcDbEntity.h"
#include "PartOps/CGjSelBase.h"
#include "ShapeKinds/ComponentEntities.h"

namespace VornPubFun {

int RemoveKcSubEntDWHAndBD(AcDbObjectIdArray& ids)
{
    // The hosted openings go as the selection drops them; then the hosted
    // slab openings.
    CGjSelBase::DelDwhSubIds(ids);
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids) {
        bool hosted = false;
        AcDbEntity* ent = nullptr;
        if (id.isValid() && acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk) {
            if (const auto* hole = CQnDbBD::cast(ent)) hosted = hole->GetHostEnt() == 1;
            ent->close();
        }
        if (!hosted) kept.push_back(id);
    }
    ids = kept;
    return 1;
}

}  // namespace VornPubFun

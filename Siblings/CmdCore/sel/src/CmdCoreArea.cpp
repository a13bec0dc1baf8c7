#include "CmdCoreArea.h"

#include <vector>

#include "AreaGeom/GeArea.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/SubCallBack.h"
#include "ShapeKinds/QnComEntity.h"

namespace cmdcore {

namespace {

// The plan outline of a drawing object as a closed area: a component
// entity's own outline, else the object as a curve (an open curve closed by
// its chord). 1 when there is one.
int ReadPlanOutline(const AcDbObjectId& id, CGeArea& outline)
{
    {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (!ent) return 0;
        if (const QnComEntity* com = QnComEntity::Of(ent.object())) {
            AcDbPolyline pl;
            return com->GetPlanOutline(pl) && outline.ResignFrom(&pl) && outline.GetBorderCount() > 0 ? 1 : 0;
        }
    }
    return outline.ResignFrom(id) == 1 ? 1 : 0;
}

// Intersection area of the plan outlines of two drawing objects.
class CmdCoreAreaObject final : public SubCallBack::CCmdCoreObject {
public:
    int GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area) override
    {
        CGeArea first, second;
        if (!ReadPlanOutline(a, first) || !ReadPlanOutline(b, second)) return 0;
        std::vector<CGeArea> common;
        if (!CAreaOprFast().IntersectArea(first, second, common)) return 0;
        double sum = 0.0;
        for (const CGeArea& piece : common) sum += piece.GetArea();
        area = sum;
        return 1;
    }
    ~CmdCoreAreaObject() override;
};

// The object this library registered; cleared when it is deleted, by
// whoever deletes it.
CmdCoreAreaObject* s_registeredArea = nullptr;

CmdCoreAreaObject::~CmdCoreAreaObject()
{
    if (s_registeredArea == this) s_registeredArea = nullptr;
}

}  // namespace

void RegisterCmdCoreArea()
{
    auto* object = new CmdCoreAreaObject;
    if (SubCallBack::CHoldMapPtr::Regest(SubCallBack::CHoldMapPtr::CMD_CORE, object) != 1) {
        delete object;
        return;
    }
    s_registeredArea = object;
}

void UnregisterCmdCoreArea()
{
    SubCallBack::CQnObject* current = nullptr;
    if (!s_registeredArea || !SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, current) ||
        current != s_registeredArea)
        return;
    SubCallBack::CHoldMapPtr::UnRegest(SubCallBack::CHoldMapPtr::CMD_CORE);
    delete s_registeredArea;
}

}  // namespace cmdcore

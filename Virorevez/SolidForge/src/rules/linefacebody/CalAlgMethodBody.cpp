/*
 * Measures an entity by its ready-made solids: each one in the view is cloned, coloured, measured
 * and handed to the item, and the sums become the rule's volume and area. It returns 1 even with
 * no view or item, with all results at 0.
 */
#include "SolidForge/CalAlgMethodBody.h"

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidMaker/EntityFactory.h"

CCalAlgMethodBody::CCalAlgMethodBody() = default;

int CCalAlgMethodBody::DoCal(CCalEntity* entity, CCalItem* item, int)
{
    CTiming timing("CCalAlgMethodBody::DoCal", "CreateEntity");
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    double volume = 0.0, area = 0.0;
    if (view && item) {
        for (AcDbEntity* solid : view->GetSolidEntity()) {
            AcDbEntity* copy = solid ? factory->clone(solid) : nullptr;
            if (!copy) continue;
            copy->setColorIndex(1, true);
            double v = 0.0, a = 0.0;
            factory->getMassProp(copy, v, a);
            volume += v;
            area += a;
            item->AddCalSolid(copy);
        }
        view->ReleaseSolids();
    }
    SetVolume(volume);
    // The summed area is doubled: solids of 3 and 5 give 16.
    SetArea(2.0 * area);
    // A body has no path to measure: its length stays 0 rather than its
    // volume read as millimetres.
    SetLength(0.0);
    return 1;
}

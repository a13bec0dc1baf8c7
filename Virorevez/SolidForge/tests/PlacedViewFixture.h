#pragma once
// A model view of one component as the run sets it up: its calculation
// entity (with the property bag) and its component id. The view goes before
// its entity.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QuantCore/CalEntity.h"
#include "QuantCore/ModelView.h"
#include "SolidMaker/EntityFactory.h"
#include "ValuesFixture.h"

namespace sftest {

template <class View>
struct PlacedView {
    PlacedView(std::unique_ptr<CCalEntity> e, int comId) : entity(std::move(e)), view(std::make_unique<View>())
    {
        view->SetCalEntity(entity.get());
        view->SetComProp(entity->GetPropW());
        view->SetComID(comId);
    }
    // One build in the current solid mode, as the view's class runs it.
    int Build() { return view->DoGenModelView(AcDbObjectId(), view->GetComID(), entity->GetComType()); }

    std::unique_ptr<CCalEntity> entity;
    std::unique_ptr<View> view;
};

// The bag without the named value.
inline sfvalues::Bag Without(sfvalues::Bag bag, const std::string& name)
{
    std::erase_if(bag, [&](const auto& entry) { return entry.first == name; });
    return bag;
}

// Copies of the view's solids of the current mode (built on first use), the
// caller's to measure and free.
inline std::vector<AcDbEntity*> Copies(CModelView& view)
{
    std::vector<AcDbEntity*> copies;
    for (AcDbEntity* solid : view.GetSolidEntity()) copies.push_back(CEntityFactory::Instance()->clone(solid));
    return copies;
}

// The volumes of the solids a display run takes from the view (the visible
// ones; the view ends empty); the taken solids are freed.
inline std::vector<double> DisplayRun(CModelView& view)
{
    view.GetSolidEntity();
    view.SetModelViewShowMode(1);
    view.ShowModelViewEntity();
    std::vector<AcDbEntity*> out;
    view.GetNeedShowIDArr(out);
    std::vector<double> shown;
    for (AcDbEntity* solid : out) {
        double volume = 0, area = 0;
        CEntityFactory::Instance()->getMassProp(solid, volume, area);
        shown.push_back(volume);
        delete solid;
    }
    return shown;
}

}  // namespace sftest

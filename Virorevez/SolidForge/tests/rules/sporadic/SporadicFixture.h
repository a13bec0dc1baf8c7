#pragma once
// Sporadic components for the rule tests: entities of a type with a bag and
// items, a display view that holds given solids, components with shape
// rows, a parameter text or a section, and one rule run read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuiltViewFixture.h"
#include "PolylineFixture.h"
#include "QuantCore/ModelView.h"
#include "RuleRunFixture.h"
#include "SectionShapeFixture.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidMeasure.h"

namespace sfsporadictest {

using sfvalues::Bag;
using sfvalues::Rows;

// A view whose solids are the boxes it was given (its own copies).
class BoxView : public CModelView {
public:
    explicit BoxView(std::vector<AcDbEntity*> solids) : m_solids(std::move(solids)) {}
    ~BoxView() override
    {
        for (AcDbEntity* s : m_solids) delete s;
    }
    int DoGenModelView(AcDbObjectId, int, int) override
    {
        for (AcDbEntity* s : m_solids) AddSolid(CEntityFactory::Instance()->clone(s));
        return 1;
    }

private:
    std::vector<AcDbEntity*> m_solids;
};

class SporadicTest : public sfbuilt::BuiltViewTest {
protected:
    // An entity of the type for the component, on the bag, with a view.
    CCalEntity* Com(int type, int comId, const Bag& bag, CModelView* view = nullptr)
    {
        m_entities.push_back(Entity(type, bag));
        CCalEntity* e = m_entities.back().get();
        e->SetComID(comId);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        if (view) {
            view->SetCalEntity(e);
            view->SetComProp(e->GetPropW());
            view->SetComID(comId);
            e->SetModelView(view);
        }
        return e;
    }
    // The view of the type (its own class) bound to a new entity.
    template <class View>
    CCalEntity* Viewed(int type, int comId, const Bag& bag)
    {
        return Com(type, comId, bag, new View());
    }

    // A component whose shape parameter rows are the codes: its parameter
    // text, as the project composes it, lists them.
    int TextComponent(int type, const Rows& codes) { return ShapeComponent(type, codes, type * 100 + 99, "T1"); }

    sfrules::RuleValues Run(CCalEntity* e, CCalItem* item, int rule) { return sfrules::RunRule(m_rule, e, item, rule); }

    // The item's calculation solids measured.
    static std::vector<sftest::Body> Solids(CCalItem* item)
    {
        std::vector<sftest::Body> out;
        for (AcDbEntity* s : item->GetCalSolid())
            out.push_back(sftest::Measured(s ? CEntityFactory::Instance()->clone(s) : nullptr));
        return out;
    }

    CCalAlgMethodSporadicCom m_rule;
    std::int64_t m_lastId = 500;
};

}  // namespace sfsporadictest

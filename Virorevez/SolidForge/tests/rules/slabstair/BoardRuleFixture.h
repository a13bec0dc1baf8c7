#pragma once
// Slabs for the slab rule tests: entities with their bag, slab view and
// drawing object id, related to each other; stairs and columns as plan
// boxes; items with units; one rule run with the values it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/ModelViewBoard.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfboardfixture {

using sfvalues::Bag;

inline CPropVariant Square(double x0, double y0, double x1, double y1)
{
    return CPropVariant(sftest::Rect(x0, y0, x1, y1).get());
}

inline Bag With(Bag bag, const Bag& more)
{
    bag.insert(bag.end(), more.begin(), more.end());
    return bag;
}

// A flat slab over the rectangle, "Width" 120, its top at `top`.
inline Bag Flat(double x0, double y0, double x1, double y1, double top = 3000.0)
{
    return {{"BANTYPE", CPropVariant(0)},
            {"JMPOLY", Square(x0, y0, x1, y1)},
            {"Width", CPropVariant("120")},
            {"TOPBG", CPropVariant(top)}};
}

// The 6000 x 4000 slab of the examples.
inline Bag Slab6x4(double top = 3000.0) { return Flat(0, 0, 6000, 4000, top); }

using Values = sfrules::RuleValues;

class BoardRuleTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        ValuesTest::TearDown();
    }

    // A component of the type with the bag and a fresh object id; related
    // to itself and to every entity made before it (both ways).
    CCalEntity* Add(int type, const Bag& props)
    {
        auto e = Entity(type, props);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        CCalEntity* raw = e.get();
        for (auto& other : m_entities) {
            other->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
            raw->GetRelEntityMap()->emplace(other->GetAcdbID(), other.get());
        }
        raw->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        m_entities.push_back(std::move(e));
        return raw;
    }
    // A slab with its slab view.
    CCalEntity* Slab(const Bag& props, int type = 401)
    {
        CCalEntity* slab = Add(type, props);
        auto* view = new CModelViewBoard();
        view->SetCalEntity(slab);
        view->SetComProp(slab->GetPropW());
        slab->SetModelView(view);
        return slab;
    }
    // A stair (403) whose plan outline is the box.
    CCalEntity* Stair(double x0, double y0, double x1, double y1)
    {
        CCalEntity* stair = Add(403, {});
        m_outlines.boxes[stair->GetAcdbID()] = {x0, y0, x1, y1};
        return stair;
    }
    Values Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    static void ExpectNothingSet(const Values& v, const std::string& what) { sfrules::ExpectNoValues(v, what); }

    CCalAlgMethodBoard m_rule;
    PlanBoxOp m_outlines{{403, 201}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::int64_t m_lastId = 500;
};

}  // namespace sfboardfixture

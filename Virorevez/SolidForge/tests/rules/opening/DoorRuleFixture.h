#pragma once
// Opening, dormer and sill components in the open project and entities over
// property bags, for running the door and window rule object directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectDb.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "SectionShapeFixture.h"
#include "ValuesFixture.h"

namespace sfdoortest {

using sfvalues::Bag;
using Pt = CQNVectorEntityInfo_Pt;
using Bian = CQNVectorEntityInfo_Bian;

// The rectangle section (x0, 0)-(x1, h), its first edge the bottom one.
inline std::unique_ptr<CQNVectorEntityInfo_JM> Rectangle(double x0, double x1, double h)
{
    const std::string a = std::to_string(x0), b = std::to_string(x1), t = std::to_string(h);
    return std::make_unique<CQNVectorEntityInfo_JM>(CQNVectorBianArray{
        Bian(Bian::Line, Pt(a, "0", "0")), Bian(Bian::Line, Pt(b, "0", "0")), Bian(Bian::Line, Pt(b, t, "0")),
        Bian(Bian::Line, Pt(a, t, "0"))});
}

class DoorRuleTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entities.clear();
        ValuesTest::TearDown();
    }

    // A door or window L wide and H high, its section from its bottom edge
    // along x from -L/2, with the edge kinds.
    int Opening(int type, double L, double H, const std::string& kinds)
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(Rectangle(-L / 2, L / 2, H));
        return Component(type, {{"Length", std::to_string(L)}, {"Width", std::to_string(H)}, {"JMBian", kinds}},
                         std::move(s));
    }

    // An entity of the type and component over the bag; the test keeps it.
    CCalEntity* Make(int type, int comId, const Bag& bag)
    {
        m_entities.push_back(Entity(type, bag));
        m_entities.back()->SetComID(comId);
        return m_entities.back().get();
    }
    // A straight opening in a wall along x: base (0, 0, bottom), across +y.
    static Bag StraightBag(double bottom = 0.0)
    {
        return {{"DWHTYPE", CPropVariant(0)},
                {"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))},
                {"VCTJM", CPropVariant(AcGeVector3d(0, 1, 0))},
                {"BOTTOMBG", CPropVariant(bottom)}};
    }
    // An item with its unit, attributes and rule list (all served by the
    // rule object under test).
    CCalItem* ItemWithRules(CCalEntity* e, int itemId, const std::string& unit, const Bag& attrs,
                            const std::vector<int>& rules)
    {
        CCalItem* item = Item(e, itemId, unit, attrs);
        for (int r : rules) item->AddCalAlgRule(&m_rule, r);
        return item;
    }
    sfrules::RuleValues Run(CCalEntity* e, CCalItem* item, int rule) { return sfrules::RunRule(m_rule, e, item, rule); }

    CCalAlgMethodDoor m_rule;
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

}  // namespace sfdoortest

#pragma once
// Floor finishes for the finish rule tests: a finish entity over a plan
// rectangle, neighbours with plan-box outlines and views holding given
// solids (a column view with a fixed deduction solid), related both ways;
// items with units; one rule run with the values it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidForge/ModelViewOutWin.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"
#include "../opening/DoorRuleFixture.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sffinishfixture {

using sfvalues::Bag;
using Values = sfrules::RuleValues;

inline CPropVariant Plan(double x0, double y0, double x1, double y1)
{
    return CPropVariant(sftest::Rect(x0, y0, x1, y1).get());
}

inline Bag With(Bag bag, const Bag& more)
{
    bag.insert(bag.end(), more.begin(), more.end());
    return bag;
}

// A straight opening across the face line y = 0 at x, "VCTJM" the vector.
inline Bag Across(double x, double bottom, AcGeVector3d dir = AcGeVector3d(0, 1, 0))
{
    return {{"DWHTYPE", CPropVariant(0)},
            {"PTBASE", CPropVariant(AcGePoint3d(x, 0, 0))},
            {"VCTJM", CPropVariant(dir)},
            {"BOTTOMBG", CPropVariant(bottom)}};
}

// A flat finish over the rectangle at the elevation.
inline Bag Flat(double x0, double y0, double x1, double y1, double elevation = 0.0)
{
    return {{"Pl_Pl", Plan(x0, y0, x1, y1)}, {"d_dBgForNoXie", CPropVariant(elevation)}};
}

inline Bag Text(const std::string& name, const std::string& value) { return {{name, CPropVariant(value)}}; }

// A finish line from (x0, y) to (x1, y) facing +y, its bottoms and tops.
inline Bag Line(double x0, double x1, double y, double bottom, double top, double endTop = -1)
{
    return {{"Pt_startPt", CPropVariant(AcGePoint3d(x0, y, 0))},
            {"Pt_endPt", CPropVariant(AcGePoint3d(x1, y, 0))},
            {"d_dBugle", CPropVariant(0.0)},
            {"vDir_Dir", CPropVariant(AcGeVector3d(0, 1, 0))},
            {"d_dStartDibg", CPropVariant(bottom)},
            {"d_dEndDibg", CPropVariant(bottom)},
            {"d_dStartDingbg", CPropVariant(top)},
            {"d_dEndDingbg", CPropVariant(endTop < 0 ? top : endTop)},
            {"id_RelateWall", CPropVariant(AcDbObjectId().setFromOldId(9999))}};
}

// A general item over the finish's own band.
inline Bag Own() { return With(Text("起算标高(mm)", "装饰底标高"), Text("计算高度(mm)", "装饰高度")); }

// The column view whose deduction solid is a fixed box, and its body too
// when one is given (else built as usual).
class FixedDeductionPoleView : public CModelViewPole {
public:
    explicit FixedDeductionPoleView(AcDbEntity* solid, AcDbEntity* body = nullptr) : m_solid(solid), m_body(body) {}
    ~FixedDeductionPoleView() override
    {
        delete m_solid;
        delete m_body;
    }

protected:
    AcDbEntity* CreatePoleSubtractSolid() override { return CEntityFactory::Instance()->clone(m_solid); }
    AcDbEntity* CreatePoleSolid() override
    {
        return m_body ? CEntityFactory::Instance()->clone(m_body) : CModelViewPole::CreatePoleSolid();
    }

private:
    AcDbEntity* m_solid;
    AcDbEntity* m_body;
};

// A beam view whose formwork templates are given (the view owns them).
class TemplateBeamView : public CModelViewGrider {
public:
    TemplateBeamView(AcDbEntity* side, AcDbEntity* bottom)
    {
        auto& map = CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
        map["侧面实体模版"] = side;
        map["底面实体模版"] = bottom;
    }
};

// The door view whose opening solid is a fixed box.
class FixedOpeningDoorView : public CModelViewDoor {
public:
    explicit FixedOpeningDoorView(AcDbEntity* solid) : m_solid(solid) {}
    ~FixedOpeningDoorView() override { delete m_solid; }

protected:
    AcDbEntity* CreateOpeningSolid(int) override { return CEntityFactory::Instance()->clone(m_solid); }

private:
    AcDbEntity* m_solid;
};

// A bay window's view holding its wall hole as its build leaves it: the last
// solid, named by the current mode's hole field.
class HoleBayView : public CModelViewOutWin {
public:
    explicit HoleBayView(AcDbEntity* hole)
    {
        AddSolid(hole);
        (CEntityFactory::GetMode() == 1 ? m_pHoleSolid_Mode1 : m_pHoleSolid) = hole;
    }
};

class FinishRuleTest : public sfvalues::ValuesTest {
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

    // Drops every entity made so far (a table case starts afresh).
    void Fresh()
    {
        m_entities.clear();
        m_outlines.boxes.clear();
    }
    // A component of the type with the bag, a fresh object id and the plan
    // box as outline (none when x1 <= x0); related to itself and to every
    // entity made before it, both ways. Its view holds the solids.
    CCalEntity* Add(int type, const Bag& props, std::array<double, 4> box = {0, 0, 0, 0},
                    std::vector<AcDbEntity*> solids = {}, CModelView* view = nullptr)
    {
        auto e = Entity(type, props);
        e->SetAcdbID(m_drawn ? Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)))
                             : AcDbObjectId().setFromOldId(++m_lastId));
        CCalEntity* raw = e.get();
        for (auto& other : m_entities) {
            other->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
            raw->GetRelEntityMap()->emplace(other->GetAcdbID(), other.get());
        }
        raw->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        if (!view) view = new CModelView();
        view->SetCalEntity(raw);
        for (AcDbEntity* s : solids) view->AddSolid(s);
        raw->SetModelView(view);
        if (box[2] > box[0]) m_outlines.boxes[raw->GetAcdbID()] = box;
        m_entities.push_back(std::move(e));
        return raw;
    }
    // A flat floor finish over the rectangle, its outline the same box.
    CCalEntity* Floor(double x0, double y0, double x1, double y1, double elevation = 0.0, const Bag& more = {})
    {
        return Add(702, With(Flat(x0, y0, x1, y1, elevation), more), {x0, y0, x1, y1});
    }
    // A neighbour standing as a box from z0 to z1 over the plan box.
    CCalEntity* Block(int type, double x0, double y0, double x1, double y1, double z0, double z1, const Bag& props = {})
    {
        return Add(type, props, {x0, y0, x1, y1}, {sftest::Box(x0, y0, z0, x1 - x0, y1 - y0, z1 - z0)});
    }
    // An opening of the type over the bag, drawn by a component L wide and
    // H high (section from its bottom edge) with the edge kinds.
    CCalEntity* Opening(int type, const Bag& bag, double L, double H, const std::string& kinds)
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(sfdoortest::Rectangle(-L / 2, L / 2, H));
        const int comId = Component(type, {{"Width", std::to_string(H)}, {"JMBian", kinds}}, std::move(s));
        CCalEntity* e = Add(type, bag);
        e->SetComID(comId);
        return e;
    }
    // A wall of the type in the run's store (not a neighbour), with the bag;
    // the test releases the store.
    AcDbObjectId StoredWall(int type, const Bag& props)
    {
        auto wall = Entity(type, props);
        wall->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        const AcDbObjectId id = wall->GetAcdbID();
        EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(wall.release(), type), 1);
        return id;
    }
    Values Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    // What a measuring rule is to leave: the volume within `volumeTol`, the
    // area within `areaTol` (an area of 0 is not checked) and the formula.
    struct Measure {
        double volume, area;
        std::string formula;
        double volumeTol, areaTol;
    };
    // The rule run on a fresh item of the entity, checked against `want`:
    // result 1 and one solid in the item. The values, for further checks.
    Values ExpectMeasure(CCalEntity* e, int itemId, const std::string& unit, const Bag& attrs, int ruleId,
                         const Measure& want)
    {
        CCalItem* item = Item(e, itemId, unit, attrs);
        const Values v = Run(e, item, ruleId);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, want.volume, want.volumeTol);
        if (want.area > 0) { EXPECT_NEAR(v.area, want.area, want.areaTol); }
        EXPECT_EQ(v.formula, want.formula);
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
        return v;
    }
    // The item after its base rule ran (the rule's values dropped).
    CCalItem* Built(CCalEntity* e, int itemId, const std::string& unit, const Bag& attrs = {})
    {
        CCalItem* item = Item(e, itemId, unit, attrs);
        EXPECT_EQ(Run(e, item, 1087).result, 1);
        return item;
    }
    static double AreaOf(const AcDbEntity* e) { return sftest::MeasuredInPlace(e).area; }

    CCalAlgMethodDecorate m_rule;
    PlanBoxOp m_outlines{{702, 403, 806, 101, 201, 202, 203, 204, 302, 303, 401, 601, 602, 710, 711}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::int64_t m_lastId = 700;
    // Entities made from now on get drawing objects of their own, whose
    // outlines the plan-box operation gives.
    bool m_drawn = false;
};

}  // namespace sffinishfixture

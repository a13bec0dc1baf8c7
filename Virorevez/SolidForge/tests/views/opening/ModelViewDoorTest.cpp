// The door view: the opening body cut through the host wall (upright,
// leaning with a slanted wall, along an arc wall, or an outline standing on
// its plan) and the deduction opening, 0.06 thicker and always upright.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectDb.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SectionShapeFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfdoorview_test {
namespace {

using sfvalues::Bag;
using Pt = CQNVectorEntityInfo_Pt;
using Bian = CQNVectorEntityInfo_Bian;

// The four corners run counter-clockwise from the lower left in the section's own x and y. The
// first corner is not repeated, so the edge back to it is implied by the list's end.
std::unique_ptr<CQNVectorEntityInfo_JM> Rectangle(const char* x0, const char* x1, const char* height)
{
    return std::make_unique<CQNVectorEntityInfo_JM>(
        CQNVectorBianArray{Bian(Bian::Line, Pt(x0, "0", "0")), Bian(Bian::Line, Pt(x1, "0", "0")),
                           Bian(Bian::Line, Pt(x1, height, "0")), Bian(Bian::Line, Pt(x0, height, "0"))});
}

// A door in a straight wall 240 thick running along x, its section plane
// across the wall at the origin.
Bag Door()
{
    // VCTJM is deliberately not a unit vector: its length is 2, yet the tests expect a body 240
    // thick, so only its direction may count.
    return {{"BOTTOMBG", 0.0},
            {"PTBASE", AcGePoint3d(0, 0, 0)},
            {"DWHTYPE", 2},
            {"QH", 240.0},
            {"VCTJM", AcGeVector3d(0, 2, 0)},
            {"PTBEGIN", AcGePoint3d(0, 0, 0)},
            {"PTEND", AcGePoint3d(900, 0, 0)}};
}

using sftest::DropValue;
using sftest::MeasuredCopy;
using sftest::SetValue;

// Counts the deduction openings it builds.
class CountingDoorView : public CModelViewDoor {
public:
    int builds = 0;

protected:
    // The count goes up before the base builds, so an attempt that yields nullptr would count too.
    AcDbEntity* CreateOpeningSolid(int comId) override
    {
        ++builds;
        return CModelViewDoor::CreateOpeningSolid(comId);
    }
};

class DoorViewTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        // The entities own the views and their solids, so they go before the base fixture takes
        // down what they were built on.
        m_entities.clear();
        ValuesTest::TearDown();
    }

    // A door component 2100 high whose shape is the sections (one 900 x
    // 2100 leaf unless given).
    int Component(std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> sections = {})
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(601, "M1", 1, comId), 1);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
            "VALUES (?, 'Width', 'Width', '2100', 2)",
            {std::to_string(comId)});
        // An empty list means the default leaf, so this helper cannot make a component without a
        // section.
        if (sections.empty()) sections.push_back(Rectangle("0", "900", "2100"));
        CQNVectorEntityInfo shape;
        for (auto& s : sections) shape.AddSimEnt(std::move(s));
        sftest::StoreShape(comId, 60101, "门", shape);
        return comId;
    }

    // A door view over an entity with the bag; the entity owns the view.
    template <class View = CModelViewDoor>
    View* MakeView(const Bag& bag, int comId)
    {
        // The vector holds pointers, so its growth never moves an entity, and the raw view
        // pointers handed out stay good until TearDown.
        m_entities.push_back(Entity(601, bag));
        auto* view = new View();
        view->SetCalEntity(m_entities.back().get());
        view->SetComProp(m_entities.back()->GetPropW());
        view->SetComID(comId);
        m_entities.back()->SetModelView(view);
        return view;
    }
    CModelViewDoor* View(const Bag& bag, int comId) { return MakeView(bag, comId); }

    // What DoGenModelView handed over, measured from a copy; the result must
    // say whether it handed one over.
    static sftest::Body Generated(CModelViewDoor* view)
    {
        // The result is checked against the solids themselves: 1 needs a solid and 0 needs none. A
        // caller therefore only has to look at the body.
        const int result = view->DoGenModelView(AcDbObjectId(), view->GetComID(), 601);
        const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
        EXPECT_EQ(result, solids.empty() ? 0 : 1);
        EXPECT_LE(solids.size(), 1u);
        // With nothing handed over, nullptr is measured and gives a body whose `built` is false,
        // which the failing cases rely on.
        return MeasuredCopy(solids.empty() ? nullptr : solids.front());
    }

    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

// The wall's 240 is split evenly about the section plane through PTBASE, hence y from -120 to 120.
// The sill sits at BOTTOMBG, so z runs from 0 to 2100.
TEST_F(DoorViewTest, BodyIsTheSectionThroughTheWall)
{
    const sftest::Body body = Generated(View(Door(), Component()));
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 900.0 * 2100 * 240, 1e3);
    EXPECT_NEAR(body.ext.maxPoint().x - body.ext.minPoint().x, 900, 1e-3);
    EXPECT_NEAR(body.ext.minPoint().y, -120, 1e-3);
    EXPECT_NEAR(body.ext.maxPoint().y, 120, 1e-3);
    EXPECT_NEAR(body.ext.minPoint().z, 0, 1e-3);
    EXPECT_NEAR(body.ext.maxPoint().z, 2100, 1e-3);
}

// Values are dropped or replaced one case at a time. A thickness of 0.0000005 counts as none and a
// bulge of 0.0000005 as a straight wall, so both are compared with a tolerance rather than with
// exact zero. DWHTYPE 1 takes its shape from POLYEDGE, which must be there and be closed.
TEST_F(DoorViewTest, FormsAndMissingValues)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 0.2 gives about 0.7896 radians.
    const double sweep = 4 * std::atan(0.2);
    // Half the 900 chord over the sine of half the angle: 450 / 0.3846 = 1170. A ring 240 wide
    // centred on that radius has the area sweep * radius * 240 exactly, as the inner and outer
    // halves balance out.
    const double radius = 450 / std::sin(sweep / 2);
    struct Case {
        const char* what;
        // An empty variant here means that the name is taken out of the bag, not that an empty
        // value is stored.
        std::vector<std::pair<std::string, CPropVariant>> set;
        bool built;
        double volume;
        double zLow;
    } cases[] = {
        {"raised", {{"BOTTOMBG", 600.0}}, true, 900.0 * 2100 * 240, 600},
        {"thickness not above 0", {{"QH", 0.0000005}}, false, 0, 0},
        {"no thickness", {{"QH", CPropVariant()}}, false, 0, 0},
        {"no section normal", {{"VCTJM", CPropVariant()}}, false, 0, 0},
        {"no kind", {{"DWHTYPE", CPropVariant()}}, false, 0, 0},
        {"nearly straight", {{"BULGE", 0.0000005}}, true, 900.0 * 2100 * 240, 0},
        {"arc wall", {{"BULGE", 0.2}}, true, sweep * radius * 240 * 2100, 0},
        {"outline on plan", {{"DWHTYPE", 1}, {"POLYEDGE", CPropVariant(*sftest::Rect(0, -120, 900, 120))}},
         true, 900.0 * 2100 * 240, 0},
        {"open outline", {{"DWHTYPE", 1}, {"POLYEDGE", CPropVariant(*sftest::Polyline(
                                                           {{0, 0, 0}, {900, 0, 0}, {900, 240, 0}}, false))}},
         false, 0, 0},
        {"outline without one", {{"DWHTYPE", 1}}, false, 0, 0},
    };
    const int comId = Component();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh bag, so no change carries over to the next one.
        Bag bag = Door();
        for (const auto& [name, value] : c.set) {
            if (value.IsEmpty())
                DropValue(bag, name);
            else
                SetValue(bag, name, value);
        }
        CModelViewDoor* view = View(bag, comId);
        const sftest::Body body = Generated(view);
        ASSERT_EQ(body.built, c.built);
        // In these cases the deduction opening needs the same values as the displayed body, so the
        // two succeed or fail together.
        EXPECT_EQ(view->GetOpeningSolid(comId) != nullptr, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(body.volume, c.volume, 1e3);
        EXPECT_NEAR(body.ext.minPoint().z, c.zLow, 1e-3);
    }
}

// The leaves overlap from x 300 to 400. Added up they would be 400 + 600 = 1000 wide, but the
// expected volume uses 900, so the overlap must be counted once in a single joined solid.
TEST_F(DoorViewTest, TwoSectionsMakeOneSolid)
{
    std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> leaves;
    leaves.push_back(Rectangle("0", "400", "2100"));
    leaves.push_back(Rectangle("300", "900", "2100"));
    const sftest::Body body = Generated(View(Door(), Component(std::move(leaves))));
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 900.0 * 2100 * 240, 1e3);
}

TEST_F(DoorViewTest, DeductionOpeningIsThickerAndUprightInASlantedWall)
{
    Bag bag = Door();
    SetValue(bag, "n_nIsXQiang", 1);
    // The wall leans 300 in y for every 3000 it rises, one in ten.
    SetValue(bag, "vctDir", AcGeVector3d(0, 300, 3000));
    SetValue(bag, "BOTTOMBG", 300.0);
    CountingDoorView* view = MakeView<CountingDoorView>(bag, Component());

    // The displayed body leans with the wall and is lifted along it.
    const sftest::Body leaning = Generated(view);
    // The 2100 is measured along the slant, so the upright rise is 2100 * 3000 / 3014.96, about
    // 2089.6. That factor of 0.995 is the one in the expected volume.
    ASSERT_TRUE(leaning.built);
    // Swept across the wall, not square to its leaning section plane.
    EXPECT_NEAR(leaning.volume, 900.0 * 2100 * 240 * 3000 / std::hypot(300.0, 3000.0), 1e3);
    // Over its height the body shifts about 209 in y, which with the 240 sweep gives about 449. An
    // upright body would stay at 240 and fail the bound of 340.
    EXPECT_GT(leaning.ext.maxPoint().y - leaning.ext.minPoint().y, 240 + 100);
    EXPECT_NEAR(leaning.ext.minPoint().z, 300, 1.0);

    AcDbEntity* opening = view->GetOpeningSolid(view->GetComID());
    ASSERT_NE(opening, nullptr);
    // A second request in the same mode must return the kept solid, which the count of 2 below
    // also depends on.
    EXPECT_EQ(view->GetOpeningSolid(view->GetComID()), opening);
    const sftest::Body upright = MeasuredCopy(opening);
    EXPECT_NEAR(upright.volume, 900.0 * 2100 * 240.06, 1e3);
    // Half of 240.06 lies on each side, and z runs from 300 to 300 + 2100. In x only the width of
    // 900 is fixed, because the lower bound is taken from the body itself.
    sftest::ExpectExtents(upright, {upright.ext.minPoint().x, -120.03, 300},
                          {upright.ext.minPoint().x + 900, 120.03, 2400}, 1e-3);

    // The other mode builds its own; both go with ReleaseSolids, so each
    // mode builds again afterwards.
    {
        // The mode holds until the end of the block, after which requests use the earlier mode
        // again.
        CEntityCreateModeCtl mode(1);
        AcDbEntity* other = view->GetOpeningSolid(view->GetComID());
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, opening);
    }
    EXPECT_EQ(view->builds, 2);
    // `opening` must not be used after this call.
    view->ReleaseSolids();
    EXPECT_NE(view->GetOpeningSolid(view->GetComID()), nullptr);
    {
        CEntityCreateModeCtl mode(1);
        EXPECT_NE(view->GetOpeningSolid(view->GetComID()), nullptr);
    }
    // Two builds before the release and one for each mode after it.
    EXPECT_EQ(view->builds, 4);
}

TEST_F(DoorViewTest, SlantedFormNeedsARisingSlant)
{
    const int comId = Component();
    // Neither vector has any z, one being zero and the other level, so neither gives a direction
    // in which the body could rise.
    for (const AcGeVector3d& rise : {AcGeVector3d(0, 0, 0), AcGeVector3d(0, 300, 0)}) {
        Bag bag = Door();
        SetValue(bag, "n_nIsXQiang", 1);
        SetValue(bag, "vctDir", rise);
        CModelViewDoor* view = View(bag, comId);
        EXPECT_FALSE(Generated(view).built);
        // The deduction opening stays upright and needs no slant.
        EXPECT_NE(view->GetOpeningSolid(view->GetComID()), nullptr);
    }
}

}  // namespace
}  // namespace sfdoorview_test

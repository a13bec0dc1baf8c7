// The apron and balcony views: the apron's section swept along its path,
// the balcony slab with its parapets clipped to its outline, and what each
// does with incomplete properties.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/ModelViewApron.h"
#include "SolidForge/ModelViewBal_Awning.h"
#include "SolidMaker/EntityFactory.h"

#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfapronbalconyview_test {
namespace {

using sfvalues::Bag;
using sfvalues::Rows;

const Rows kApronRows = {{"B", "600"}, {"H", "300"}, {"b", "100"}, {"b1", "50"}, {"h1", "100"}};

// Volume and extents of a solid the view still owns.
sftest::Body Held(AcDbEntity* e)
{
    sftest::Body b;
    b.built = true;
    CEntityFactory::Instance()->getMassProp(e, b.volume, b.area);
    CEntityFactory::Instance()->GetExtents(e, b.ext);
    return b;
}

Bag Without(Bag bag, const std::string& name)
{
    std::erase_if(bag, [&](const auto& kv) { return kv.first == name; });
    return bag;
}

Bag With(Bag bag, const std::string& name, const CPropVariant& value)
{
    bag = Without(std::move(bag), name);
    bag.emplace_back(name, value);
    return bag;
}

class ApronBalconyViewTest : public sfvalues::ValuesTest {
protected:
    // Builds the view of an entity with the bag; the entity and the view
    // stay alive for the test's checks.
    template <class View>
    int Build(int type, const Bag& props, int comId)
    {
        m_entity = Entity(type, props);
        m_view = std::make_unique<View>();
        m_view->SetCalEntity(m_entity.get());
        m_view->SetComProp(m_entity->GetPropW());
        m_view->SetComID(comId);
        return m_view->DoGenModelView(AcDbObjectId(), comId, type);
    }

    // The one solid the last build handed over.
    sftest::Body Solid()
    {
        const std::vector<AcDbEntity*> solids = m_view->GetSolidEntity();
        EXPECT_EQ(solids.size(), 1u);
        return solids.empty() ? sftest::Body() : Held(solids[0]);
    }

    void TearDown() override
    {
        m_view.reset();
        m_entity.reset();
        ValuesTest::TearDown();
    }

    std::unique_ptr<CCalEntity> m_entity;
    std::unique_ptr<CModelView> m_view;
};

// A straight apron path along +x from the base point.
Bag StraightApron(int isMirror)
{
    Bag bag = {{"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))},
               {"POLY", CPropVariant(sftest::Polyline({{0, 0, 0}, {5000, 0, 0}}, false).get())},
               {"VECTOR", CPropVariant(AcGeVector3d(1, 0, 0))}};
    if (isMirror >= 0) bag.emplace_back("IsMIRROR", CPropVariant(isMirror));
    return bag;
}

TEST_F(ApronBalconyViewTest, ApronSweepsItsSectionBelowTheBaseToTheRightOfItsDirection)
{
    struct Case {
        int vectorId;
        double area;  // of the section
    };
    // 80402 has no haunch: its fifth point is (500, -100) instead of (450, -100).
    for (const Case c : {Case{80401, 85000}, Case{80402, 80000}}) {
        SCOPED_TRACE(c.vectorId);
        const int comId = ShapeComponent(804, kApronRows, c.vectorId);
        CTiming::ResetTotals();
        ASSERT_EQ(Build<CModelViewApron>(804, StraightApron(0), comId), 1);
        EXPECT_EQ(CTiming::GetTotal("CModelViewApron::DoGenModelView").count, 1u);
        const sftest::Body b = Solid();
        EXPECT_NEAR(b.volume, c.area * 5000, 1);
        sftest::ExpectExtents(b, {0, -600, -300}, {5000, 0, 0}, 1e-6);
    }
}

TEST_F(ApronBalconyViewTest, ApronMirrorsOnlyAClonedPathAndGivesTheSameBodyBack)
{
    // An L path: along +x, then up +y; the section hangs to the right of the
    // first leg (towards -y) and outside the second (towards +x).
    const auto path = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}, false);
    const int comId = ShapeComponent(804, kApronRows, 80401);
    double volume0 = 0;
    for (const int isMirror : {0, -1, 1}) {  // -1: no "IsMIRROR", built mirrored
        SCOPED_TRACE(isMirror);
        Bag bag = With(StraightApron(isMirror), "POLY", CPropVariant(path.get()));
        ASSERT_EQ(Build<CModelViewApron>(804, bag, comId), 1);
        const sftest::Body b = Solid();
        sftest::ExpectExtents(b, {0, -600, -300}, {5600, 3000, 0}, 1e-6);
        if (isMirror == 0) volume0 = b.volume;
        EXPECT_NEAR(b.volume, volume0, 1);
        EXPECT_GT(b.volume, 85000.0 * 7000);

        CPropVariant* poly = nullptr;
        ASSERT_EQ(m_entity->GetPropW()->GetPropW("POLY", poly), 1);
        const std::vector<sftest::Vertex> kept = sftest::VerticesOf(*poly->GetAsPolyline());
        const std::vector<sftest::Vertex> drawn = sftest::VerticesOf(*path);
        ASSERT_EQ(kept.size(), drawn.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].x, drawn[i].x);
            EXPECT_EQ(kept[i].y, drawn[i].y);
        }
    }
}

TEST_F(ApronBalconyViewTest, ApronWithoutPathOrDirectionBuildsNothing)
{
    const int comId = ShapeComponent(804, kApronRows, 80401);
    const std::pair<const char*, Bag> cases[] = {
        {"no POLY", Without(StraightApron(0), "POLY")},
        {"no VECTOR", Without(StraightApron(0), "VECTOR")},
        {"zero VECTOR", With(StraightApron(0), "VECTOR", CPropVariant(AcGeVector3d(0, 0, 0)))},
        {"vertical VECTOR", With(StraightApron(1), "VECTOR", CPropVariant(AcGeVector3d(0, 0, 1)))},
    };
    for (const auto& [what, bag] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Build<CModelViewApron>(804, bag, comId), 0);
        EXPECT_EQ(m_view->IsGenViewCreate(), 0);
    }
    // A section of no width sweeps to nothing.
    const int flat = ShapeComponent(804, {{"H", "300"}, {"h1", "100"}}, 80401);
    EXPECT_EQ(Build<CModelViewApron>(804, StraightApron(0), flat), 0);
    EXPECT_EQ(m_view->IsGenViewCreate(), 0);
}

// A 3000 x 1500 balcony at elevation 0, parapets on the short edges.
Bag Balcony()
{
    return {{"POLY", CPropVariant(sftest::Rect(0, 0, 3000, 1500).get())},
            {"STRINFO", CPropVariant("0|2|0|2")},
            {"ctbhd", CPropVariant("120")},
            {"lbhd", CPropVariant("120")},
            {"lbgd", CPropVariant("900")},
            {"BBG", CPropVariant(3000.0)}};
}

TEST_F(ApronBalconyViewTest, BalconyKeepsItsParapetsInsideTheOutlineAtItsElevation)
{
    struct Case {
        const char* what;
        Bag bag;
        double volume, top;
    };
    const Case cases[] = {
        {"parapets on edges 1 and 3", Balcony(), 3000 * 1500 * 120.0 + 2 * 120 * 1500 * 900.0, 4020},
        {"no parapet edge", With(Balcony(), "STRINFO", CPropVariant("0|0|0|0")), 3000 * 1500 * 120.0, 3120},
        {"numbers with units", With(Balcony(), "ctbhd", CPropVariant("120mm")), 8.64e8, 4020},
    };
    for (const int type : {801, 802})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.what);
            CTiming::ResetTotals();
            ASSERT_EQ(Build<CModelViewBal_Awning>(type, c.bag, 0), 1);
            EXPECT_EQ(CTiming::GetTotal("CModelViewBal_Awning::DoGenModelView").count, 1u);
            const sftest::Body b = Solid();
            EXPECT_NEAR(b.volume, c.volume, 10);
            sftest::ExpectExtents(b, {0, 0, 3000}, {3000, 1500, c.top}, 1e-6);
        }
}

TEST_F(ApronBalconyViewTest, BalconyWithIncompletePropertiesBuildsNothing)
{
    std::vector<std::pair<std::string, Bag>> cases;
    for (const char* name : {"POLY", "STRINFO", "ctbhd", "lbhd", "lbgd", "BBG"})
        cases.emplace_back(std::string("no ") + name, Without(Balcony(), name));
    cases.emplace_back("empty STRINFO", With(Balcony(), "STRINFO", CPropVariant("")));
    cases.emplace_back("BBG not a number", With(Balcony(), "BBG", CPropVariant(std::nan(""))));
    // An outline that bounds nothing, or no thickness at all: nothing to clip to.
    const auto open = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {3000, 1500, 0}, {0, 1500, 0}}, false);
    cases.emplace_back("open outline", With(Balcony(), "POLY", CPropVariant(open.get())));
    cases.emplace_back("no slab and no parapet height",
                       With(With(Balcony(), "ctbhd", CPropVariant("0")), "lbgd", CPropVariant("0")));
    cases.emplace_back("a parapet height that cancels the slab", With(Balcony(), "lbgd", CPropVariant("-120")));
    const auto sliver = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {3000, 1e-10, 0}, {0, 1e-10, 0}}, true);
    cases.emplace_back("an outline without area", With(Balcony(), "POLY", CPropVariant(sliver.get())));
    for (const auto& [what, bag] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Build<CModelViewBal_Awning>(801, bag, 0), 0);
        EXPECT_EQ(m_view->IsGenViewCreate(), 0);
    }
}

}  // namespace
}  // namespace sfapronbalconyview_test

// The drain view's display body: the stored section swept at the first
// elevation along a level or arced path, built segment by segment along a
// sloped one; and the display run that hands over the excavation and the
// cushion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DrainFixture.h"
#include "QuantCore/ProjectCal.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SectionShapeFixture.h"
#include "SolidMaker/EntityCreateModeCtl.h"

namespace drain_view_test {

using sfdrain::Bag;
using sftest::Body;

class DrainViewTest : public sfdrain::DrainTest {
protected:
    // A ditch whose stored section is the rectangle 600 by 500.
    int WithSection()
    {
        const int comId = Component(808);
        sftest::StoreRectangleSection(comId, 80890, "矩形", 600, 500);
        Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) VALUES (?, 80890, 'H', '500')",
            {std::to_string(comId)});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
    static constexpr double kArea = 600.0 * 500;
};

TEST_F(DrainViewTest, LevelOrArcedPathsSweepOnceSlopedOnesBySegment)
{
    const int comId = WithSection();
    const auto alongX = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    // A half circle about (2000, 0) bulging towards -Y.
    const auto arc = sftest::Polyline({{0, 0, 1}, {4000, 0, 0}}, false);
    const AcGeVector3d x(1, 0, 0);
    const double slope = std::hypot(1000.0, 100.0);
    const double free = std::nan("");
    const struct Case {
        const char* what;
        const AcDbPolyline* path;
        AcGeVector3d start;
        AcGeDoubleArray levels;
        Bag extra;
        double volume;
        AcGePoint3d lo, hi;  // z free on a slope
    } cases[] = {
        // The section stands across the path, 600 to its left, raised to the
        // first elevation; without "IsMIRROR" it goes through the mirror.
        {"level, mirrored", alongX.get(), x, {200, 200}, {}, kArea * 1000, {0, 0, 200}, {1000, 600, 700}},
        {"level, as drawn", alongX.get(), x, {200, 200}, {{"IsMIRROR", 0}}, kArea * 1000, {0, 0, 200},
         {1000, 600, 700}},
        // Lengthened by the slope allowance and cut back to the plumb planes
        // through both ends; its frame follows the mirrored segment, so the
        // sides change over.
        {"sloped, as drawn", alongX.get(), x, {0, -100}, {{"IsMIRROR", 0}}, kArea * slope, {0, 0, free},
         {1000, 600, free}},
        {"sloped, mirrored", alongX.get(), x, {0, -100}, {}, kArea * slope, {0, -600, free}, {1000, 0, free}},
        // One sweep at the first elevation, the second one not followed; the
        // section's centre runs 1700 from the arc's centre.
        {"arced", arc.get(), AcGeVector3d(0, -1, 0), {100, 400}, {{"IsMIRROR", 0}}, kArea * M_PI * 1700,
         {0, -2000, 100}, {4000, 0, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run<CModelViewDrain>(808, comId, PathBag(c.path, c.start, c.levels, c.extra)), 1);
        const Body b = Only();
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-4);
        const AcGePoint3d lo(c.lo.x, c.lo.y, std::isnan(c.lo.z) ? b.ext.minPoint().z : c.lo.z);
        const AcGePoint3d hi(c.hi.x, c.hi.y, std::isnan(c.hi.z) ? b.ext.maxPoint().z : c.hi.z);
        sftest::ExpectExtents(b, lo, hi, 1e-3);
    }
}

TEST_F(DrainViewTest, ClosedSlopedSquareKeepsEverySegment)
{
    const int comId = WithSection();
    const auto square = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}}, true);
    ASSERT_EQ(Run<CModelViewDrain>(808, comId, PathBag(square.get(), {1, 0, 0}, {0, -20, -40, -20, 0})), 1);
    const Body b = Only();
    ASSERT_TRUE(b.built);
    // Four pieces 4000 long (three would stay below 3.6e9), also those
    // heading back towards the start.
    EXPECT_GT(b.volume, 3.9e9);
    EXPECT_LE(b.ext.minPoint().x, 1e-3);
    EXPECT_LE(b.ext.minPoint().y, 1e-3);
    EXPECT_GE(b.ext.maxPoint().x, 4000 - 1e-3);
    EXPECT_GE(b.ext.maxPoint().y, 4000 - 1e-3);
}

TEST_F(DrainViewTest, NothingWithoutItsValuesOrASection)
{
    const int comId = WithSection();
    const int bare = Component(808);
    std::vector<std::pair<int, std::pair<const char*, Bag>>> cases;
    for (const auto& c : Incomplete()) cases.push_back({comId, c});
    cases.push_back({bare, {"sloped, no section", PathBag(m_alongY.get(), m_y, {0, -100})}});
    cases.push_back({bare, {"level, no section", PathBag(m_alongY.get(), m_y, {0, 0})}});
    for (const auto& [id, c] : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Run<CModelViewDrain>(808, id, c.second), 0);
        EXPECT_TRUE(Bodies().empty());
    }
}

TEST_F(DrainViewTest, DisplayRunHandsOverTheVisibleEarthworkByBlock)
{
    const int comId = Ditch(100, 100);
    const std::vector<sfdrain::RuledItem> items{Cushion(100, 0, 0), {80807, {}, {1044}}};
    for (const bool hideCushion : {false, true}) {
        SCOPED_TRACE(hideCushion ? "cushion hidden" : "both visible");
        auto placed = View(comId, PathBag(m_alongY.get(), m_y, {-1000, -1000}), items);
        CModelViewDrain& view = *placed->view;
        AcDbEntity* dig = view.GetWTFModelView(placed->entity.get());
        AcDbEntity* cushion = view.GetCushionSolid(placed->entity.get());
        ASSERT_NE(dig, nullptr);
        ASSERT_NE(cushion, nullptr);
        AcDbEntity* body = view.GetDrainBodySolid();
        ASSERT_NE(body, nullptr);
        if (hideCushion) cushion->setVisibility(AcDb::kInvisible);

        // Without a show mode only the base's solids go, and the slots stay.
        std::vector<AcDbEntity*> out;
        EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(view.GetWTFModelView(placed->entity.get()), dig);

        view.SetModelViewShowMode(1);
        EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
        ASSERT_EQ(out.size(), hideCushion ? 1u : 2u);
        EXPECT_EQ(out[0], dig);
        std::string layer = "QN_3DENT";
        CProjectCal::Instance()->Get3DLayerName(808, layer);
        for (AcDbEntity* solid : out) {
            EXPECT_EQ(solid->colorIndex(), 0);
            EXPECT_EQ(solid->layer(), layer);
            delete solid;
        }
        // The body is never shown; the earthwork is built anew on request.
        EXPECT_EQ(view.GetDrainBodySolid(), body);
        EXPECT_NE(view.GetCushionSolid(placed->entity.get()), nullptr);
        EXPECT_NE(view.GetWTFModelView(placed->entity.get()), nullptr);
    }
}

// One slot per companion whatever the mode; the bodies of each mode and
// every companion are freed once, by the view.
TEST_F(DrainViewTest, CompanionsIgnoreTheModeAndOutliveRelease)
{
    const int comId = Component(808);
    sftest::StoreRectangleSection(comId, 80801, "矩形", 600, 500);
    for (const auto& [name, value] : sfbuilt::Rows{{"B", "400"}, {"b1", "100"}, {"b6", "100"}, {"H", "500"}})
        Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) VALUES (?, 80801, ?, ?)",
            {std::to_string(comId), name, value});
    CSLComponentManager::Instance()->ResetCache();
    auto placed = View(comId, PathBag(m_alongY.get(), m_y, {-1000, -1000}),
                       {Cushion(100, 0, 0), {80807, {}, {1044}}});
    CModelViewDrain& view = *placed->view;
    CCalEntity* e = placed->entity.get();
    const std::vector<AcDbEntity*> kept{view.GetDrainBodySolid(), view.GetDrainBodySolidInset(),
                                        view.GetCushionSolid(e), view.GetWTFModelView(e)};
    for (AcDbEntity* solid : kept) ASSERT_NE(solid, nullptr);
    const auto same = [&] {
        EXPECT_EQ(view.GetDrainBodySolid(), kept[0]);
        EXPECT_EQ(view.GetDrainBodySolidInset(), kept[1]);
        EXPECT_EQ(view.GetCushionSolid(e), kept[2]);
        EXPECT_EQ(view.GetWTFModelView(e), kept[3]);
    };
    {
        CEntityCreateModeCtl display(1);
        same();
        EXPECT_EQ(view.GetSolidEntity().size(), 1u);
    }
    EXPECT_EQ(view.GetSolidEntity().size(), 1u);
    view.ReleaseSolids();
    same();
}

}  // namespace drain_view_test

// The ceiling and roof view: a plate 0.03 thick, flat or sloped, over the
// finish's outline with its openings cut out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/ModelViewSunshade_Roofing.h"
#include "SolidMaker/EntityFactory.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfroofviewtest {
namespace {

using sfvalues::Bag;

CPropVariant Square(double x0, double y0, double x1, double y1) { return CPropVariant(sftest::Rect(x0, y0, x1, y1).get()); }
CPropVariant Pt(double x, double y, double z) { return CPropVariant(AcGePoint3d(x, y, z)); }

Bag Flat(double bottom)
{
    return {{"Pl_Pl", Square(0, 0, 1000, 1000)}, {"d_dBgForNoXie", CPropVariant(bottom)},
            {"BDNUM", CPropVariant(1)}, {"BDPOLY0", Square(400, 400, 600, 600)}};
}

// A sloped finish over 1000 mm square through the three points.
Bag Sloped(double z1, double z2, double z3, double top, double bottom)
{
    return {{"b_Type", CPropVariant(1)},        {"Pl_Pl", Square(0, 0, 1000, 1000)},
            {"Pt_Pt1", Pt(0, 0, z1)},           {"Pt_Pt2", Pt(1000, 0, z2)},
            {"Pt_Pt3", Pt(0, 1000, z3)},        {"Pt_TopMost", Pt(0, 1000, top)},
            {"Pt_BotMost", Pt(0, 0, bottom)}};
}

// The bag with the opening of the flat one.
Bag WithOpening(Bag bag)
{
    bag.push_back({"BDNUM", CPropVariant(1)});
    bag.push_back({"BDPOLY0", Square(400, 400, 600, 600)});
    return bag;
}

struct Case {
    const char* name;
    Bag props;
    int result;
    double volume, low, high;
};

class RoofViewTest : public sfvalues::ValuesTest {};

TEST_F(RoofViewTest, PlateOfTheKindWithItsOpenings)
{
    const double plan = 1e6 - 4e4;
    Bag noBottom = Flat(2900);
    noBottom.erase(noBottom.begin() + 1);
    Bag noTopMost = Sloped(3000, 3000, 4000, 4000, 3000);
    noTopMost.erase(noTopMost.begin() + 5);
    const Case cases[] = {
        {"flat at 2900", Flat(2900), 1, plan * 0.03, 2900, 2900.03},
        // Openings reach from -600 to 600, through the plate's bottom face.
        {"flat at -600", Flat(-600), 1, plan * 0.03, -600, -599.97},
        // The sloped plate is 0.03 thick square to its surface, as the flat one.
        {"sloped, level", Sloped(3000, 3000, 3000, 3000, 3000), 1, 1e6 * 0.03, 2999.97, 3000},
        {"sloped at 45°", Sloped(3000, 3000, 4000, 4000, 3000), 1, 1e6 * 0.03 * std::sqrt(2.0), 3000 - 0.03 * std::sqrt(2.0), 4000},
        // The openings pass through plates that reach further below the
        // outlines' elevation than their top lies above it.
        // The openings pass through a plate under the outlines' elevation
        // that reaches further below it than its top lies above it.
        {"flat at -0.02, opening through", Flat(-0.02), 1, plan * 0.03, -0.02, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Entity(710, c.props);
        CModelViewSunshade_Roofing view;
        view.SetComProp(e->GetPropW());
        EXPECT_EQ(view.DoGenModelView(AcDbObjectId(), 0, 710), c.result);
        const std::vector<AcDbEntity*> solids = view.GetSolidEntity();
        ASSERT_EQ(solids.size(), c.result ? 1u : 0u);
        if (!c.result) continue;
        const sftest::Body b = sftest::Measured(CEntityFactory::Instance()->clone(solids[0]));
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-4);
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-4);
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 1e-4);
    }
}

// An opening takes as much out of a sloped plate wherever the plate lies:
// one below the outlines' elevation, or sloping down past the mirror of its
// top, loses what the same plate high above it loses.
TEST_F(RoofViewTest, OpeningsPassThroughSlopedPlatesAtAnyElevation)
{
    auto volume = [this](const Bag& props) {
        auto e = Entity(711, props);
        CModelViewSunshade_Roofing view;
        view.SetComProp(e->GetPropW());
        if (view.DoGenModelView(AcDbObjectId(), 0, 711) != 1 || view.GetSolidEntity().size() != 1) return -1.0;
        return sftest::Measured(CEntityFactory::Instance()->clone(view.GetSolidEntity()[0])).volume;
    };
    const struct Case {
        const char* name;
        double low, high;  // the surface's elevations at y = 0 and y = 1000
    } cases[] = {
        {"below 0", -1000, -500},
        {"across 0, deeper below than above", -3000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double lift = 10000;
        const double whole = volume(Sloped(c.low, c.low, c.high, c.high, c.low));
        const double holed = volume(WithOpening(Sloped(c.low, c.low, c.high, c.high, c.low)));
        const double high = volume(WithOpening(
            Sloped(c.low + lift, c.low + lift, c.high + lift, c.high + lift, c.low + lift)));
        ASSERT_GT(whole, 0);
        EXPECT_LT(holed, whole - 100);
        EXPECT_NEAR(holed, high, high * 1e-6);
    }
}

}  // namespace
}  // namespace sfroofviewtest

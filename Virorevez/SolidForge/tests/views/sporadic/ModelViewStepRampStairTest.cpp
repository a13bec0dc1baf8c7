// The step, ramp and stair views: what each reads from the bag, where it
// puts the builder's solid, and when it holds nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewRamp.h"
#include "SolidForge/ModelViewStair.h"
#include "SolidForge/ModelViewStep.h"
#include "SolidForge/TBData.h"
#include "StairFixture.h"
#include "StepFixture.h"

namespace viewstepramp_test {
namespace {

using namespace stairtest;
using sfvalues::Bag;
using steptest::Rows;

CPropVariant Point(double x, double y, double z) { return CPropVariant(AcGePoint3d(x, y, z)); }
CPropVariant Vector(double x, double y, double z) { return CPropVariant(AcGeVector3d(x, y, z)); }
CPropVariant Matrix(const AcGeMatrix3d& m) { return CPropVariant(m); }

class StepRampStairViewTest : public steptest::StepComponentTest {
protected:
    // Builds the view for a component of the type with the bag and checks
    // its result and the extents of the one solid it holds (none expected
    // when `ext` is empty).
    void Run(CModelView& view, int type, int comId, const Bag& bag, int result, const std::optional<Box3>& ext)
    {
        auto entity = Entity(type, bag);
        view.SetCalEntity(entity.get());
        view.SetComProp(entity->GetPropW());
        view.SetComID(comId);
        EXPECT_EQ(view.DoGenModelView(AcDbObjectId(), comId, type), result);
        // Asked for only when held, so that an empty view is not built again.
        EXPECT_EQ(view.IsGenViewCreate() != 0, ext.has_value());
        if (ext && view.IsGenViewCreate()) {
            const std::vector<AcDbEntity*> solids = view.GetSolidEntity();
            EXPECT_EQ(solids.size(), 1u);
            ExpectExtents(solids.front(), *ext);
        }
        view.ReleaseSolids();
        view.SetComProp(nullptr);
        view.SetCalEntity(nullptr);
    }
};

// The ramp of the fixture at (1000, 2000, 0) spans dx 0 to 2400, dy -5000
// to 0 and dz -250 to 400; the bottom elevation 450 lifts it to 200 to 850,
// and a doubling "MATRIX" about the origin acts on the lifted solid.
TEST_F(StepRampStairViewTest, StepAndRampStandOnTheBottomElevationBeforeTheirMatrix)
{
    const int ramp = Component(807, RampRows(), 80701);
    const int noKind = Component(807, RampRows(), 80705);
    const int step = Component(806, StepRows(), 80699);
    const Bag placed = {{"BASEPT", Point(1000, 2000, 0)}, {"DIRC", Vector(0, -1, 0)}, {"BBG", CPropVariant(450.0)}};
    auto without = [&](const std::string& name) {
        Bag bag;
        for (const auto& p : placed)
            if (p.first != name) bag.push_back(p);
        return bag;
    };
    // A drawn step or ramp has what the drawing gives instead: the start of
    // its outline, its first edge's direction and its bottom elevations.
    const Bag drawn = {{"PTBASE", Point(1000, 2000, 0)},
                       {"VECT", Vector(0, -1, 0)},
                       {"DiBGARR", CPropVariant(AcGeDoubleArray{450, 450, 450, 450})}};
    Bag doubled = placed;
    doubled.emplace_back("MATRIX", Matrix(AcGeMatrix3d::scaling(2.0)));
    struct Case {
        const char* what;
        bool isStep;
        int comId;
        Bag bag;
        int result;
        std::optional<Box3> ext;
    };
    const Case cases[] = {
        {"ramp", false, ramp, placed, 1, Box3{1000, -3000, 200, 3400, 2000, 850}},
        {"ramp and matrix", false, ramp, doubled, 1, Box3{2000, -6000, 400, 6800, 4000, 1700}},
        {"step", true, step, placed, 1, Box3{1000, 500, 450, 4000, 2000, 900}},
        {"drawn step", true, step, drawn, 1, Box3{1000, 500, 450, 4000, 2000, 900}},
        {"drawn ramp", false, ramp, drawn, 1, Box3{1000, -3000, 200, 3400, 2000, 850}},
        {"drawn step without elevations", true, step, {drawn[0], drawn[1]}, 0, std::nullopt},
        {"no ramp kind", false, noKind, placed, 0, std::nullopt},
        {"no base point", false, ramp, without("BASEPT"), 0, std::nullopt},
        {"no direction", true, step, without("DIRC"), 0, std::nullopt},
        {"no bottom", false, ramp, without("BBG"), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CModelView> view;
        if (c.isStep)
            view = std::make_unique<CModelViewStep>();
        else
            view = std::make_unique<CModelViewRamp>();
        Run(*view, c.isStep ? 806 : 807, c.comId, c.bag, c.result, c.ext);
    }
}

TEST_F(StepRampStairViewTest, EachViewTimesItsBuildUnderItsOwnName)
{
    CTiming::ResetTotals();
    CModelViewStep step;
    CModelViewRamp ramp;
    CModelViewStair stair;
    Run(step, 806, 0, {}, 0, std::nullopt);
    Run(ramp, 807, 0, {}, 0, std::nullopt);
    Run(stair, 403, 0, {}, 0, std::nullopt);
    for (const char* name : {"CModelViewStep", "CModelViewRamp", "CModelViewStair"}) {
        const CTiming::Total t = CTiming::GetTotal(std::string(name) + "::DoGenModelView");
        EXPECT_EQ(t.count, 1u) << name;
        EXPECT_EQ(t.category, "DoModelView") << name;
    }
}

// A flight of three risers of 150 and treads of 300, 1200 wide, from the
// bag; and a straight stair from its shape parameters.
class StairViewTest : public StepRampStairViewTest {
protected:
    static Bag FlightBag()
    {
        return {{"ltk", CPropVariant(1200.0)}, {"Ln", CPropVariant(600.0)},  {"m", CPropVariant(3)},
                {"bs", CPropVariant(300.0)},   {"hs", CPropVariant(150.0)},  {"tbh", CPropVariant(100.0)},
                {"TBGD", CPropVariant(450.0)}, {"VectorID", CPropVariant(40801)}, {"kqsz", CPropVariant("0")}};
    }
    int Stair(int vectorId)
    {
        return Component(403, {{"D1", "1200"}, {"N1", "4"}, {"tbk1", "300"}, {"tbg1", "150"}, {"tbh1", "120"},
                               {"K1", "900"}, {"H1", "600"}},
                         vectorId);
    }
};

TEST_F(StairViewTest, StairsTakeTheirMatrixAndFlightsTheirMirror)
{
    const AcGePoint3d base(1000, 2000, 300);
    const double angle = 0.4;
    const Bag at = {{"BASEPT", Point(base.x, base.y, base.z)}, {"rotateAngle", CPropVariant(angle)}};
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1000));

    // The stair as its builder places it, then moved by "MATRIX".
    const int stair = Stair(40301);
    const Body built(CCreate3DEntity::CreateStair(stair, base, angle));
    ASSERT_NE(built, nullptr);
    Box3 lifted = Extents(built.get());
    lifted.z0 += 1000;
    lifted.z1 += 1000;
    Bag stairBag = at;
    stairBag.emplace_back("MATRIX", Matrix(lift));

    // The flight as its builder places it, and mirrored in the plane through
    // the base point square to +Y.
    CTBData data;
    Bag flight = at;
    for (const auto& p : FlightBag()) flight.push_back(p);
    auto flightEntity = Entity(408, flight);
    ASSERT_EQ(data.GetTBData(flightEntity->GetPropW()), 1);
    const Body tb(CCreate3DEntity::CreateTB(data, base, angle));
    ASSERT_NE(tb, nullptr);
    const Box3 plain = Extents(tb.get());
    const Box3 mirrored{plain.x0, 2 * base.y - plain.y1, plain.z0, plain.x1, 2 * base.y - plain.y0, plain.z1};
    Bag flightMirrored = flight;
    flightMirrored.emplace_back("bMirror", CPropVariant(1));
    flightMirrored.emplace_back("vctPerpY", Vector(0, 1, 0));
    Bag flightMatrix = flight;
    flightMatrix.emplace_back("MATRIX", Matrix(lift));
    Bag flightNoAngle = flight;
    flightNoAngle.erase(flightNoAngle.begin() + 1);

    struct Case {
        const char* what;
        int type, comId;
        Bag bag;
        int result;
        std::optional<Box3> ext;
    };
    const Case cases[] = {
        {"stair and matrix", 403, stair, stairBag, 1, lifted},
        {"no stair kind", 403, Stair(40399), at, 0, std::nullopt},
        {"flight", 408, 0, flight, 1, plain},
        {"flight mirrored", 408, 0, flightMirrored, 1, mirrored},
        {"flight matrix ignored", 408, 0, flightMatrix, 1, plain},
        {"no rotation", 408, 0, flightNoAngle, 0, std::nullopt},
        {"no base point", 403, stair, {{"rotateAngle", CPropVariant(angle)}}, 0, std::nullopt},
        {"another type", 404, stair, at, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModelViewStair view;
        Run(view, c.type, c.comId, c.bag, c.result, c.ext);
    }
}

}  // namespace
}  // namespace viewstepramp_test

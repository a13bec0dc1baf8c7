// The solid service keeps the measures of the shapes it measured; the
// rules measure a solid before and after each deduction. Every answer must
// be the body's as it is now, also after the body was cut or stretched in
// place and after more bodies were measured than are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"

namespace sfkeptmeasurestest {
namespace {

using Body = std::unique_ptr<AcDbEntity>;

int MassProp(const AcDbEntity* body, double& volume, double& area)
{
    return CEntityFactory::Instance()->getMassProp(body, volume, area);
}

// The answer beside the body's measures by hand.
void ExpectMeasures(const AcDbEntity* body, double volume, double area, const char* step)
{
    double v = -1, a = -1;
    EXPECT_EQ(MassProp(body, v, a), body ? 1 : 0) << step;
    EXPECT_NEAR(v, volume, 1e-6 * std::max(1.0, volume)) << step;
    EXPECT_NEAR(a, area, 1e-6 * std::max(1.0, area)) << step;
}

TEST(KeptMeasures, AnswersForTheBodyAsItIsNow)
{
    CEntityFactory* f = CEntityFactory::Instance();
    Body box(sftest::Box(0, 0, 0, 1000, 1000, 1000));
    ASSERT_TRUE(box);
    ExpectMeasures(box.get(), 1e9, 6e6, "fresh");
    ExpectMeasures(box.get(), 1e9, 6e6, "again");

    // Cut in place: the same entity holds a smaller body.
    Body tool(sftest::Box(0, 0, 0, 500, 1000, 1000));
    AcDbEntity* a = box.get();
    AcDbEntity* b = tool.get();
    ASSERT_EQ(f->booleanOper(CEntityFactory::kSubtract, a, b, 1, 0.01), 1);
    ASSERT_EQ(a, box.get());
    ExpectMeasures(box.get(), 5e8, 4e6, "cut");

    // Stretched in place: a move would keep the measures, a scale does not.
    box->transformBy(AcGeMatrix3d::scaling(2.0));
    ExpectMeasures(box.get(), 4e9, 16e6, "scaled");
}

TEST(KeptMeasures, ManyBodiesInTurnAndNoBody)
{
    std::vector<Body> boxes;
    for (int i = 1; i <= 20; ++i) boxes.emplace_back(sftest::Box(0, 0, 0, 100.0 * i, 100, 100));
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            double v = 0, a = 0;
            MassProp(boxes[i].get(), v, a);
            EXPECT_NEAR(v, 1e6 * static_cast<double>(i + 1), 1e-4) << "box " << i << " pass " << pass;
        }
    ExpectMeasures(nullptr, 0, 0, "no body");
}

}  // namespace
}  // namespace sfkeptmeasurestest

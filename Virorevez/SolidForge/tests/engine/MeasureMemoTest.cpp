// The kept measures of solids: every answer is the one the solid service
// gives for the body as it is now, also after the body was cut or moved in
// place and after more bodies were measured than are kept.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../src/engine/MeasureMemo.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"

namespace sfmeasuretest {
namespace {

using Body = std::unique_ptr<AcDbEntity>;

// The kept answer beside the service's own for the body as it is.
void ExpectServiceAnswer(const AcDbEntity* body, const char* step)
{
    double v = -1, a = -1, vs = -2, as = -2;
    const int kept = sfmeasure::MassProp(body, v, a);
    const int own = CEntityFactory::Instance()->getMassProp(body, vs, as);
    EXPECT_EQ(kept, own) << step;
    EXPECT_EQ(v, vs) << step;
    EXPECT_EQ(a, as) << step;
}

TEST(MeasureMemo, AnswersForTheBodyAsItIsNow)
{
    CEntityFactory* f = CEntityFactory::Instance();
    Body box(sftest::Box(0, 0, 0, 1000, 1000, 1000));
    ASSERT_TRUE(box);
    ExpectServiceAnswer(box.get(), "fresh");
    ExpectServiceAnswer(box.get(), "again");

    // Cut in place: the same entity holds a smaller body.
    Body tool(sftest::Box(0, 0, 0, 500, 1000, 1000));
    AcDbEntity* a = box.get();
    AcDbEntity* b = tool.get();
    ASSERT_EQ(f->booleanOper(CEntityFactory::kSubtract, a, b, 1, 0.01), 1);
    ASSERT_EQ(a, box.get());
    double v = 0, area = 0;
    sfmeasure::MassProp(box.get(), v, area);
    EXPECT_NEAR(v, 5e8, 1e-3);
    ExpectServiceAnswer(box.get(), "cut");

    // Stretched in place: a move would keep the measures, a scale does not.
    box->transformBy(AcGeMatrix3d::scaling(2.0));
    sfmeasure::MassProp(box.get(), v, area);
    EXPECT_NEAR(v, 4e9, 1e-2);
    ExpectServiceAnswer(box.get(), "scaled");
}

TEST(MeasureMemo, ManyBodiesInTurnAndNoBody)
{
    std::vector<Body> boxes;
    for (int i = 1; i <= 20; ++i) boxes.emplace_back(sftest::Box(0, 0, 0, 100.0 * i, 100, 100));
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            double v = 0, a = 0;
            sfmeasure::MassProp(boxes[i].get(), v, a);
            EXPECT_NEAR(v, 1e6 * static_cast<double>(i + 1), 1e-4) << "box " << i << " pass " << pass;
        }
    ExpectServiceAnswer(nullptr, "no body");
}

}  // namespace
}  // namespace sfmeasuretest

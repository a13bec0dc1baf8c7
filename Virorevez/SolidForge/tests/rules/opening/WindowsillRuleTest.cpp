// Window-sill boards: the board along its path and its formula, the faces
// of chosen section edges, the end faces less the walls, the deductions.
#include <gtest/gtest.h>

#include "DoorRuleFixture.h"
#include "QuantCore/CalItem.h"
#include "SolidMeasure.h"

namespace sfwindowsilltest {
namespace {

using namespace sfdoortest;

class WindowsillRuleTest : public DoorRuleTest {
protected:
    // A board 200 wide and 100 high (edge kinds: bottom 1, sides 3, top 4).
    int Board(const std::string& kinds = "1|3|4|3")
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(Rectangle(0, 200, 100));
        return Component(608, {{"JMBian", kinds}}, std::move(s));
    }
    // Along x from (0, 0) for the length, at 900.
    static Bag BoardBag(double length = 3600)
    {
        return {{"CTDBG", CPropVariant(900.0)},
                {"BEGINDIRC", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"ENDDIRC", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"PATH", CPropVariant(sftest::Polyline({{0, 0, 0}, {length, 0, 0}}, false).get())}};
    }
};

TEST_F(WindowsillRuleTest, BoardAlongItsPathWithItsFormula)
{
    const int comId = Board();
    CCalEntity* e = Make(608, comId, BoardBag());
    // 0.2 x 0.1 = 0.02 m2 along 3.6 m: 7.2e7 mm3.
    CCalItem* m3 = Item(e, 60801, "m3");
    const sfrules::RuleValues v = Run(e, m3, 6001049);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 7.2e7, 1);
    EXPECT_NEAR(v.length, 3600, 1e-6);
    EXPECT_EQ(v.formula, "0.02*3.6");
    EXPECT_EQ(m3->GetCalSolid().size(), 1u);
    // Another unit: the same values, no formula; the bag's path not moved.
    const sfrules::RuleValues other = Run(e, Item(e, 60802, "m"), 1049);
    EXPECT_NEAR(other.volume, 7.2e7, 1);
    EXPECT_EQ(other.formula, "");
    CPropVariant* path = nullptr;
    ASSERT_EQ(e->GetPropW()->GetPropW("PATH", path), 1);
    EXPECT_DOUBLE_EQ(path->GetAsPolyline()->elevation(), 0);
}

}  // namespace
}  // namespace sfwindowsilltest

// Length and girth of openings, read from their outlines and the project's
// components (the sample project: door M-1 107, 900 × 2100; window C-1 108,
// 1500 × 1500).
#include <cmath>
#include <numbers>

#include "../../ShapeKinds/tests/ShapeFixture.h"
#include "OpeningKit/CDWHExport.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

class OpeningTest : public shapetest::ShapeTest {
 protected:
    void SetUp() override
    {
        ShapeTest::SetUp();
        const auto house = qntest::MakeDir("house");
        std::filesystem::copy_file(QN_HOUSE_DB, house / CConnectManager::ProjectFileName);
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(house.string()), 1);
    }

    template <class T>
    AcDbObjectId Opening(int comId, std::vector<AcGePoint2d> points, std::vector<double> bulges)
    {
        auto* ent = new T();
        ent->SetComId(comId);
        ent->SetOutline(points, bulges, true);
        return Append(ent);
    }
};

TEST_F(OpeningTest, LengthAndGirthOfOpenings)
{
    const std::vector<AcGePoint2d> door = {{0, 0}, {900, 0}, {900, 200}, {0, 200}};
    const std::vector<AcGePoint2d> window = {{0, 0}, {0, 1500}, {-240, 1500}, {-240, 0}};
    struct Case {
        AcDbObjectId id;
        int lengthOk;
        double length;
        int girthOk;
        double girth;
    } cases[] = {
        // Door: two sides and the head.
        {Opening<CQnDbDoor>(107, door, {0, 0, 0, 0}), 1, 900, 1, 2 * 2100 + 900},
        // Window: all four sides.
        {Opening<CQnDbWindow>(108, window, {0, 0, 0, 0}), 1, 1500, 1, 4 * 1500},
        // An arched outline: the half circle over 1000 is the longest edge.
        {Opening<CQnDbWindow>(108, {{0, 0}, {1000, 0}}, {1, 0}), 1, 500 * std::numbers::pi, 1,
         2 * 1500 + 2 * 500 * std::numbers::pi},
        // No component: the length only.
        {Opening<CQnDbQHole>(-1, door, {0, 0, 0, 0}), 1, 900, 0, 0},
        // Not an opening.
        {Opening<CQnDbBan>(106, door, {0, 0, 0, 0}), 0, 0, 0, 0},
        {AcDbObjectId(), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double length = -1, girth = -1;
        EXPECT_EQ(CDWHExport::GetDWHLength(c.id, length), c.lengthOk);
        EXPECT_NEAR(length, c.length, 1e-6);
        EXPECT_EQ(CDWHExport::GetDWHGirth(c.id, girth), c.girthOk);
        EXPECT_NEAR(girth, c.girth, 1e-6);
    }
}

}  // namespace

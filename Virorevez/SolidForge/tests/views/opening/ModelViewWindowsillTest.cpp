// Window-sill view: the board's section swept along its path at the sill's
// bottom elevation, the bag's path left as it was.
#include <gtest/gtest.h>

#include <string>

#include "ConvKit/Timing.h"
#include "PlacedViewFixture.h"
#include "PolylineFixture.h"
#include "SectionShapeFixture.h"
#include "SolidForge/ModelViewWindowsill.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace windowsillview_test {
namespace {

using sfvalues::Bag;
using sftest::Without;
using Placed = sftest::PlacedView<CModelViewWindowsill>;

class WindowsillViewTest : public sfvalues::ValuesTest {
protected:
    // A sill whose section is 200 wide and 100 high.
    static int Sill()
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(608, "CT-1", 1, comId), 1);
        sftest::StoreRectangleSection(comId, 60801, "窗台板", 200, 100);
        return comId;
    }
    // Along x from (0, 0) to (1000, 0), at 900.
    static Bag SillBag()
    {
        return {{"CTDBG", CPropVariant(900.0)},
                {"BEGINDIRC", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"PATH", CPropVariant(sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false).get())}};
    }
};

TEST_F(WindowsillViewTest, SectionIsSweptAtTheBottomElevationOncePerMode)
{
    Placed p(Entity(608, SillBag()), Sill());
    CTiming::ResetTotals();
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CEntityCreateModeCtl scope(mode);
        EXPECT_EQ(p.Build(), 1);
        const std::vector<AcDbEntity*> solids = sftest::Copies(*p.view);
        ASSERT_EQ(solids.size(), 1u);
        const sftest::Body b = sftest::Measured(solids[0]);
        EXPECT_NEAR(b.volume, 200.0 * 100 * 1000, 1);
        // Facing +x, the section's x runs along Z x X = +y and its y up: the
        // board lies in y 0 to 200, z 900 to 1000, in both modes.
        sftest::ExpectExtents(b, {0, 0, 900}, {1000, 200, 1000}, 1e-3);
        CPropVariant* path = nullptr;
        ASSERT_EQ(p.entity->GetPropW()->GetPropW("PATH", path), 1);
        EXPECT_DOUBLE_EQ(path->GetAsPolyline()->elevation(), 0);  // the bag's path is not raised
    }
    EXPECT_EQ(CTiming::GetTotal("CModelViewWindowsill::DoGenModelView").count, 2u);
}

TEST_F(WindowsillViewTest, MissingElevationPathOrSectionGivesNothing)
{
    struct Case {
        const char* what;
        Bag bag;
        bool section;
    };
    const Case cases[] = {
        {"no bottom elevation", Without(SillBag(), "CTDBG"), true},
        {"no path", Without(SillBag(), "PATH"), true},
        {"no section", SillBag(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int comId = 0;
        if (c.section) {
            comId = Sill();
        } else {
            EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(608, "CT-2", 1, comId), 1);
        }
        Placed p(Entity(608, c.bag), comId);
        EXPECT_EQ(p.Build(), 0);
        EXPECT_EQ(p.view->IsGenViewCreate(), 0);
    }
    // Without a start direction the section is placed facing the zero
    // vector: whatever the builder makes of it is what the view reports.
    Placed p(Entity(608, Without(SillBag(), "BEGINDIRC")), Sill());
    EXPECT_EQ(p.Build(), p.view->IsGenViewCreate());
}

}  // namespace
}  // namespace windowsillview_test

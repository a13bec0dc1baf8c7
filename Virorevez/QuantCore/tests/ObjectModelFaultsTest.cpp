// Object model operations called in states their callers do not usually
// leave them in: a model view before it has an entity, holes in its lists.
#include <gtest/gtest.h>

#include <vector>

#include "Host/AcDbLine.h"
#include "QuantCore/ModelView.h"

namespace object_model_faults {

// A view the driver has not yet given its entity: every operation that would
// read the entity answers without it, and its own solids stay its own.
TEST(ModelViewWithoutEntity, EveryOperationAnswersWithoutTheEntity)
{
    CModelView view;
    EXPECT_TRUE(view.GetSolidEntity().empty());
    view.AddSolid(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    view.AddSolid(nullptr);
    EXPECT_EQ(view.GetSolidEntity().size(), 2u);
    EXPECT_EQ(view.CloneModelView({3000.0}), 0);
    EXPECT_EQ(view.GetSolidEntity().size(), 2u);
    view.SetModelViewColor(0);
    view.SetModelViewColor(1);
    EXPECT_EQ(view.SetMultiFloor(100.0), 1);
    view.SetModelViewShowMode(1);
    view.ShowModelViewEntity();
    std::vector<AcDbEntity*> out;
    EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
    ASSERT_EQ(out.size(), 1u);
    delete out[0];
    EXPECT_TRUE(view.GetSolidEntity().empty());
}

}  // namespace object_model_faults

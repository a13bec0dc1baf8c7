// Layers: created once, hidden and shown, the visible ones listed, entities
// put on them.
#include <algorithm>

#include "CadGlue/QnLayer.h"
#include "DrawingFixture.h"
#include "Host/AcDbLine.h"

namespace {

using cadgluetest::DrawingTest;

class QnLayerTest : public DrawingTest {};

TEST_F(QnLayerTest, CreateOnceWithColourAndLinetype)
{
    EXPECT_EQ(QnLayer::HasLayer("QN_3DENT"), 0);
    AcCmColor red;
    red.setColorIndex(1);
    // No linetype is given here, and the check further down expects the layer to get the
    // continuous one.
    ASSERT_EQ(QnLayer::CreateNewLayer("QN_3DENT", red, nullptr, 0), 1);
    // Layer names are matched without regard to case.
    EXPECT_EQ(QnLayer::HasLayer("qn_3dent"), 1);
    AcCmColor blue;
    blue.setColorIndex(5);
    ASSERT_EQ(QnLayer::CreateNewLayer("QN_3DENT", blue), 1);  // there already: unchanged
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt("QN_3DENT", rec, AcDb::kForRead), Acad::eOk);
    // Closing the table does not close the record; rec stays open and needs its own close below.
    table->close();
    // Still 1 and not 5: the second call succeeded without touching the existing layer.
    EXPECT_EQ(rec->color().colorIndex(), 1);
    EXPECT_EQ(rec->linetypeObjectId(), db->continuousLinetype());
    rec->close();

    ASSERT_EQ(QnLayer::CreateNewLayer("墙", QnCls::cad::LayerParam_T()), 1);
    // The vertical bar is reserved for layers of external references, so it is not allowed in a
    // new name.
    EXPECT_EQ(QnLayer::CreateNewLayer("bad|name", red), 0);
    EXPECT_EQ(QnLayer::CreateNewLayer("", red), 0);
    // The last argument makes the new layer current, which the clayer check confirms.
    ASSERT_EQ(QnLayer::CreateNewLayer("CUR", red, "Continuous", 1), 1);
    AcDbObjectId cur;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    table->getAt("CUR", cur);
    table->close();
    EXPECT_EQ(db->clayer(), cur);
}

TEST_F(QnLayerTest, HideShowAndList)
{
    AcCmColor c;
    for (const char* name : {"A", "B", "C"}) QnLayer::CreateNewLayer(name, c);
    EXPECT_EQ(QnLayer::HideLayer("B", 1), 1);
    EXPECT_EQ(QnLayer::IsLayerHide("B"), 1);
    EXPECT_EQ(QnLayer::IsLayerHide("A"), 0);
    EXPECT_EQ(QnLayer::IsLayerHide("missing"), 0);
    EXPECT_EQ(QnLayer::HideLayer("0", 1), 0);  // the current layer stays visible
    // The old entry must vanish, since GetLayersShow replaces the content instead of appending.
    std::vector<std::string> shown{"stale"};
    ASSERT_EQ(QnLayer::GetLayersShow(shown), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "A", "C"}));
    // The flag runs opposite to that of HideLayer: here 0 hides and 1 shows.
    EXPECT_EQ(QnLayer::ShowLayers({"A", "C"}, 0), 1);
    // The missing name makes the result 0, but A and B are shown all the same. C stays hidden from
    // the call before.
    EXPECT_EQ(QnLayer::ShowLayers({"A", "B", "missing"}, 1), 0);
    QnLayer::GetLayersShow(shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "A", "B"}));
}

TEST_F(QnLayerTest, SetLayerByPointerCreatesTheLayerAndByIdNeedsIt)
{
    auto* solid = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcCmColor white;
    white.setRGB(255, 255, 255);
    // The line is not in the drawing yet, so it is reached by pointer, and this form creates the
    // layer it needs.
    ASSERT_EQ(QnLayer::SetLayer(solid, "QN_3D_WALL", white), 1);
    EXPECT_EQ(QnLayer::HasLayer("QN_3D_WALL"), 1);
    const AcDbObjectId id = Append(solid);
    // The form taking an id refuses an unknown layer instead of creating it.
    EXPECT_EQ(QnLayer::SetLayer(id, "NOSUCH"), 0);
    QnLayer::CreateNewLayer("WALL", white);
    ASSERT_EQ(QnLayer::SetLayer(id, "WALL"), 1);
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    EXPECT_EQ(ent->layer(), "WALL");
}

}  // namespace

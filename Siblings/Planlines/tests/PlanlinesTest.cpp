// Axis positions on a small grid and the marker hiding scope.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CadGlue/QnLayer.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Host/HostSession.h"
#include "Planlines/CAxisExport.h"
#include "Planlines/CAxisPosition.h"

namespace {

class PlanlinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qned::EndSession();
        ASSERT_NE(acDocManager->newDocument(), nullptr);
        QnLayer::CreateNewLayer(CAxisExport::AxisLayer, AcCmColor());
        QnLayer::CreateNewLayer(CAxisExport::MarkerLayer, AcCmColor());
    }
    void TearDown() override
    {
        CAxisPosition::Release();
        qned::EndSession();
    }
    static AcDbObjectId Add(AcDbEntity* ent, const char* layer = nullptr)
    {
        if (layer) ent->setLayer(layer);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
        ent->close();
        space->close();
        return id;
    }
    // X axes 1, 2, 3 at x = 0, 6000, 12000 (markers below); Y axes A, B at
    // y = 0, 5000 (markers at the left). Drawn out of order on purpose.
    static void Grid()
    {
        const struct { double at; const char* number; bool x; } axes[] = {
            {6000, "2", true}, {0, "1", true}, {12000, "3", true}, {5000, "B", false}, {0, "A", false}};
        for (const auto& a : axes) {
            if (a.x) {
                Add(new AcDbLine(AcGePoint3d(a.at, -1000, 0), AcGePoint3d(a.at, 6000, 0)), CAxisExport::AxisLayer);
                Add(new AcDbText(AcGePoint3d(a.at, -1500, 0), a.number), CAxisExport::MarkerLayer);
            } else {
                Add(new AcDbLine(AcGePoint3d(-1000, a.at, 0), AcGePoint3d(13000, a.at, 0)), CAxisExport::AxisLayer);
                Add(new AcDbText(AcGePoint3d(-1500, a.at, 0), a.number), CAxisExport::MarkerLayer);
            }
        }
    }
};

TEST_F(PlanlinesTest, PositionsOnASmallGrid)
{
    Grid();
    CAxisPosition* axes = CAxisPosition::Instance();
    ASSERT_EQ(axes->RegetAllAxis(), 5);
    struct Case {
        AcGePoint3d from, to;
        std::string text;
        CAxisPosition::PosInfo info;  // top, bottom, left, right
    } cases[] = {
        {{1000, 1000, 0}, {5000, 4000, 0}, "1-2/A-B", {2, 1, 1, 2}},      // inside one bay
        {{6000, 0, 0}, {6000, 5000, 0}, "2/A-B", {2, 1, 2, 2}},           // on axis 2
        {{1000, 2500, 0}, {11000, 2500, 0}, "1-3/A-B", {2, 1, 1, 3}},     // across two bays
        {{7000, 6000, 0}, {8000, 7000, 0}, "2-3/B", {2, 2, 2, 3}},        // above the last Y axis
    };
    for (const Case& c : cases) {
        const AcDbObjectId id = Add(new AcDbLine(c.from, c.to));
        CAxisPosition::PosInfo info;
        EXPECT_EQ(axes->GetGJAxisPos(id, info), c.text);
        EXPECT_EQ(info.top, c.info.top) << c.text;
        EXPECT_EQ(info.bottom, c.info.bottom) << c.text;
        EXPECT_EQ(info.left, c.info.left) << c.text;
        EXPECT_EQ(info.right, c.info.right) << c.text;
    }
    // A list takes the extents of all its objects.
    const AcDbObjectId a = Add(new AcDbLine(AcGePoint3d(500, 500, 0), AcGePoint3d(600, 600, 0)));
    const AcDbObjectId b = Add(new AcDbLine(AcGePoint3d(7000, 500, 0), AcGePoint3d(7100, 600, 0)));
    CAxisPosition::PosInfo info;
    EXPECT_EQ(axes->GetGJAxisPos(std::vector<AcDbObjectId>{a, b}, info), "1-3/A-B");
    EXPECT_EQ(axes->GetGJAxisPos(AcDbObjectId(), info), "");

    // Without axes there is no position.
    CAxisPosition::Release();
    acDocManager->newDocument();
    EXPECT_EQ(CAxisPosition::Instance()->RegetAllAxis(), 0);
    EXPECT_EQ(CAxisPosition::Instance()->GetGJAxisPos(Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))), info), "");
}

TEST_F(PlanlinesTest, MarkerHidingScopeRestoresOnEveryWayOut)
{
    EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), 0);
    try {
        CAxisExport::CQnAmHide hide;
        EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), 1);
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), 0);
    // A scope opened while they are hidden leaves them hidden.
    EXPECT_EQ(CAxisExport::HideAM(1), 1);
    { CAxisExport::CQnAmHide hide; }
    EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), 1);
    EXPECT_EQ(CAxisExport::HideAM(0), 1);
    EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), 0);
}

}  // namespace

// The 3D display layers, the display entities of a drawing and the way back
// to plan display.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <csignal>
#include <stdexcept>

#include "CadGlue/QnLayer.h"
#include "ClassLib/StructuredException.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/HostSession.h"
#include "Host/HostView.h"
#include "PartRegistry/CComsService.h"
#include "Planlines/CAxisExport.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SharedPanels/CProjectVar.h"
#include "SolidMaker/Custom3dEnt.h"
#include "SolidMaker/EntityFactory.h"
#include "ViewsFixture.h"

namespace {

// Makes a closed square with a side of 100 that belongs to no database yet. The caller has to hand
// it to one, through Append or AddShowEntityToDbs.
AcDbPolyline* Square(const char* layer)
{
    auto* p = new AcDbPolyline(4);
    const double xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, AcGePoint2d(xy[i][0], xy[i][1]));
    p->setClosed(true);
    p->setLayer(layer);
    return p;
}

// An id stays valid after its entity is erased, so both checks are needed. A null id counts as not
// alive.
bool Alive(AcDbObjectId id) { return id.isValid() && !id.isErased(); }

// A display body whose erasing faults once, as a bad pointer would.
class FaultingBody : public CCustom3dEnt {
public:
    Acad::ErrorStatus subErase(bool erasing) override
    {
        if (erasing && armed) {
            // Disarmed before the throw, so the fault comes once and the next erase of the same
            // body goes through.
            armed = false;
            throw CStructuredException(SIGSEGV, nullptr, nullptr);
        }
        return CCustom3dEnt::subErase(erasing);
    }
    // Shared by all bodies of this class, so a test must leave it false. The test reads it
    // afterwards to see that the fault really came from subErase.
    static inline bool armed = false;
};

// A display body whose erase fails with a C++ exception.
class ThrowingBody : public CCustom3dEnt {
public:
    Acad::ErrorStatus subErase(bool erasing) override
    {
        if (erasing && armed) {
            armed = false;
            // This text has to turn up at the end of the message that
            // ClearingTellsAFailedStepAndStillReleasesTheRest expects.
            throw std::runtime_error("坏实体");
        }
        return CCustom3dEnt::subErase(erasing);
    }
    static inline bool armed = false;
};

// Returns a copy of the ids and closes the model space first, so callers can open or erase
// entities while they loop. An empty list can also mean that the space could not be opened.
std::vector<AcDbObjectId> ModelIds(AcDbDatabase* db)
{
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return {};
    std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    return ids;
}

// Counts what is left after a clearing. Erased entities are skipped here, since ModelIds does not
// filter them out.
int LiveCount(AcDbDatabase* db)
{
    int live = 0;
    for (const AcDbObjectId& id : ModelIds(db)) live += Alive(id) ? 1 : 0;
    return live;
}

// The defaults stand for a layer that was not found. Check exists before trusting off, because a
// missing layer also reads as not off.
struct LayerState {
    bool exists = false;
    bool off = false;
    unsigned rgb = 0;
};

// Copies the values out and closes what it opened, so no layer record stays open when the code
// under test wants to change it. The record is closed only where getAt succeeded, as otherwise
// there is none.
LayerState ReadLayer(AcDbDatabase* db, const char* name)
{
    LayerState s;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return s;
    AcDbLayerTableRecord* rec = nullptr;
    if (table->getAt(name, rec, AcDb::kForRead) == Acad::eOk) {
        s.exists = true;
        s.off = rec->isOff();
        s.rgb = rec->color().rgb();
        rec->close();
    }
    table->close();
    return s;
}

}  // namespace

class DisplayLayersTest : public ViewsTest {
 protected:
    // A fresh project with floors 0 (under the base floor) and 1.
    void OpenProjectWithFloors()
    {
        OpenFreshProject();
        // Clears the floors that the fresh project may already have, so that the ids 0 and 1 are
        // free.
        Sql("DELETE FROM Floor");
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (0, '基础层', '1000', -1000, '', 1)");
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '首层', '3000', 0, '', 2)");
    }
    // Replaces the rows of the type, so that exactly one remains. The colour is written as a
    // decimal number in the form 0x00RRGGBB. The layer name goes into the SQL unescaped, so it
    // must not contain a quote. Call CProjectCal::Release afterwards if an instance may already
    // exist, as the tests do, so that the next one starts from the new row.
    void NameLayer3D(int type, const char* layer, int colour)
    {
        Sql("DELETE FROM LayerInfo WHERE comtype = " + std::to_string(type));
        Sql("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist, showcolor, linetype, layer3d) "
            "VALUES (" + std::to_string(type) + ", -1000, 'L" + std::to_string(type) + "', '', " +
            std::to_string(colour) + ", '', '" + layer + "')");
    }
};

TEST_F(DisplayLayersTest, LayersFollowTheProjectAndAreCreatedOnce)
{
    OpenFreshProject();
    NameLayer3D(302, "QN_3D_WALL", 0xFF0000);  // red: 0x00RRGGBB
    NameLayer3D(303, "QN_3D_WALL", 0x00FF00);
    CProjectCal::Release();
    CProjectCal* cal = CProjectCal::Instance();
    std::string name;
    ASSERT_EQ(cal->Get3DLayerName(302, name), 1);
    EXPECT_EQ(name, "QN_3D_WALL");
    int type = 0;
    ASSERT_EQ(cal->GetLayerName2ComType("QN_3D_WALL", type), 1);
    EXPECT_EQ(type, 303);  // shared by two types: the later one
    ASSERT_EQ(cal->GetLayerName2ComType("QN_3DENT", type), 1);
    // The name lookup is case sensitive: the same name in lower case finds no type.
    EXPECT_EQ(cal->GetLayerName2ComType("qn_3dent", type), 0);

    // The default layer exists hidden already: it is shown; the type layer is
    // made in the colour of the first type that names it.
    AcCmColor grey;
    grey.setColorIndex(8);
    ASSERT_EQ(QnLayer::CreateNewLayer("QN_3DENT", grey), 1);
    ASSERT_EQ(QnLayer::HideLayer("QN_3DENT", 1), 1);
    cal->CreateShowLayer();
    const LayerState def = ReadLayer(db.get(), "QN_3DENT");
    EXPECT_TRUE(def.exists);
    EXPECT_FALSE(def.off);
    const LayerState wall = ReadLayer(db.get(), "QN_3D_WALL");
    EXPECT_TRUE(wall.exists);
    // The two directions differ for a shared layer: the name leads back to type 303, while the
    // colour stays the red of type 302.
    EXPECT_EQ(wall.rgb, 0xFF0000u);

    // A new drawing gets the default layer in white.
    AcDbDatabase fresh;
    // CreateShowLayer takes no database and works on the host's working database, so the new
    // drawing has to be made current first.
    acdbHostApplicationServices()->setWorkingDatabase(&fresh);
    cal->CreateShowLayer();
    EXPECT_EQ(ReadLayer(&fresh, "QN_3DENT").rgb, 0xFFFFFFu);
    EXPECT_TRUE(ReadLayer(&fresh, "QN_3D_WALL").exists);
    // Must come before fresh goes out of scope, or the host would keep pointing at a destroyed
    // database.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

// Clearing the display lets a structured fault pass to the crash guard, as
// every catch-all does; a C++ exception is still taken.
TEST_F(DisplayLayersTest, ClearingLetsAStructuredFaultPass)
{
    OpenFreshProject();
    auto* body = new FaultingBody();
    const AcDbObjectId id = Append(body);
    FaultingBody::armed = true;
    bool passed = false;
    try {
        CProjectCal::Instance()->ClearEntityInfo();
    } catch (const CStructuredException& e) {
        passed = e.Signal() == SIGSEGV;
    }
    // Stays false if ClearEntityInfo swallows the exception, and also if the exception arrives
    // with another signal.
    EXPECT_TRUE(passed);
    EXPECT_FALSE(FaultingBody::armed);
    // The fault left the body open, as a crash would; a second clearing
    // erases it.
    if (body->isWriteEnabled()) body->close();
    EXPECT_EQ(CProjectCal::Instance()->ClearEntityInfo(), 1);
    EXPECT_FALSE(Alive(id));
}

// A display entity that cannot be erased is told, and the releases after it
// still run: no floor's move vector outlives the clearing.
TEST_F(DisplayLayersTest, ClearingTellsAFailedStepAndStillReleasesTheRest)
{
    OpenFreshProject();
    auto* body = new ThrowingBody();
    Append(body);
    ThrowingBody::armed = true;
    AcDbExtents extents(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 0));
    CQNTran3DEntityService::Instance()->AddExtents(7, &extents);
    // Floor 7 has a move vector from here on, so the 0 from GetFloorMoveVer below shows that the
    // clearing removed it.
    ASSERT_EQ(CQNTran3DEntityService::Instance()->BuildTranInfo(7), 1);
    SL_UIFunction::ClearSentErrorMsgs();

    // The result is 1 even though one entity could not be erased. The failure shows only in the
    // message.
    EXPECT_EQ(CProjectCal::Instance()->ClearEntityInfo(), 1);
    EXPECT_FALSE(ThrowingBody::armed);
    if (body->isWriteEnabled()) body->close();
    AcGeVector3d v;
    EXPECT_EQ(CQNTran3DEntityService::Instance()->GetFloorMoveVer(7, v), 0);
    const auto& sent = SL_UIFunction::GetSentErrorMsgs();
    ASSERT_EQ(sent.size(), 1u);
    // The fixed text is followed directly by the what() text of the exception.
    EXPECT_EQ(sent[0].text, "清除计算数据出错!坏实体");
    EXPECT_EQ(sent[0].code, 1000);
}

// One stored layer colour shows as one colour: the plan's layer colour of
// the components service, the 3D display layer and the model view's solids
// (the House's columns are red, 0xFF0000).
TEST_F(DisplayLayersTest, StoredColourShowsTheSameInPlanAnd3D)
{
    OpenFreshProject();
    NameLayer3D(201, "QN_3D_COLUMN", 0xFF0000);
    // First of three separate paths to the same stored colour: the layer parameters of the plan,
    // then the 3D layer record, then the solid in a model view. Red and blue swapped in one of
    // them would give 0x0000FF there.
    SLPubCls::GjLayerParam_T plan;
    ASSERT_EQ(CComsService::Instance()->GetGjLayerParamByComType(201, plan), 1);
    EXPECT_EQ(plan.m_LayerParam.m_color.rgb(), 0xFF0000u);
    CProjectCal::Release();
    CProjectCal::Instance()->CreateShowLayer();
    EXPECT_EQ(ReadLayer(db.get(), "QN_3D_COLUMN").rgb, 0xFF0000u);

    CCalEntity column;
    column.SetComType(201);
    CModelView view;
    view.SetCalEntity(&column);
    view.AddSolid(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    view.SetModelViewColor(0);
    ASSERT_EQ(view.GetSolidEntity().size(), 1u);
    EXPECT_EQ(view.GetSolidEntity()[0]->color().rgb(), 0xFF0000u);
    // Drops the service that has read the red layer, so that later tests do not get it from there.
    CComsService::Release();
}

// A type the project keeps no colour for (here the bay window, 604) shows
// in its 3D layer's colour, white on the default layer, not black.
TEST_F(DisplayLayersTest, TypeWithoutStoredColourShowsInItsLayersColour)
{
    OpenFreshProject();
    Sql("DELETE FROM LayerInfo WHERE comtype = 604");
    CProjectCal::Release();
    CProjectCal::Instance()->CreateShowLayer();
    CCalEntity bay;
    bay.SetComType(604);
    CModelView view;
    view.SetCalEntity(&bay);
    AcDbEntity* body = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // Gives the body a colour of its own, so the ByLayer found below can only have been set by the
    // view.
    body->setColorIndex(3);
    view.AddSolid(body);
    view.SetModelViewColor(0);
    view.SetModelViewShowMode(1);
    std::vector<AcDbEntity*> shown;
    view.GetNeedShowIDArr(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::string(shown[0]->layer()), "QN_3DENT");
    // The body carries no colour itself and takes the one of its layer, which is why the layer's
    // white is checked next.
    EXPECT_TRUE(shown[0]->color().isByLayer());
    EXPECT_EQ(ReadLayer(db.get(), "QN_3DENT").rgb, 0xFFFFFFu);
    // The entity was never added to a database, so the test has to delete it.
    delete shown[0];
}

TEST_F(DisplayLayersTest, OnlyDisplayEntitiesAreErased)
{
    OpenFreshProject();
    CProjectCal* cal = CProjectCal::Instance();
    cal->CreateShowLayer();
    // Drawn by the user on the display layer. It has the same shape and layer as the first display
    // entity below, so only the mark set by AddShowEntityToDbs tells them apart.
    const AcDbObjectId userPoly = Append(Square("QN_3DENT"));
    const AcDbObjectId userLine = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId otherSolid = Append(new CCustom3dEnt());  // on layer 0, unmarked

    std::vector<AcDbEntity*> shown{Square("QN_3DENT"),
                                   CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10)};
    shown[1]->setLayer("QN_3DENT");
    ASSERT_EQ(CProjectCal::AddShowEntityToDbs(shown), 2);
    std::vector<AcDbObjectId> display;
    for (const AcDbObjectId& id : ModelIds(db.get()))
        if (CProjectCal::IsShowEntity(id)) display.push_back(id);
    ASSERT_EQ(display.size(), 2u);
    EXPECT_EQ(CProjectCal::IsShowEntity(userPoly), 0);

    std::map<AcDbObjectId, AcDbObjectId> onLayers;
    ASSERT_EQ(cal->GetCurDWG3dEntityMap(onLayers), 1);
    // The three are the user's square and the two display entities. The line and the unmarked
    // solid are on another layer. The map goes by layer alone, so it must not serve as the list of
    // what to erase.
    EXPECT_EQ(onLayers.size(), 3u);  // every entity on the 3D layer
    EXPECT_EQ(onLayers.count(userPoly), 1u);

    cal->Del3dModelEntity();
    EXPECT_TRUE(Alive(userPoly));
    EXPECT_TRUE(Alive(userLine));
    // This solid has neither the mark nor the display layer. It is erased for its class, while the
    // user's square survives although it is on the display layer.
    EXPECT_FALSE(Alive(otherSolid));
    for (const AcDbObjectId& id : display) EXPECT_FALSE(Alive(id));

    // The mark survives a save and a reopen of the drawing.
    const auto file = qntest::MakeDir("dwg") / "shown.dwg";
    // A square and not a solid: a solid would be erased even without the mark, so only a polyline
    // shows that the mark was read back from the file.
    std::vector<AcDbEntity*> again{Square("QN_3DENT")};
    ASSERT_EQ(CProjectCal::AddShowEntityToDbs(again), 1);
    ASSERT_EQ(db->saveAs(file.string().c_str()), Acad::eOk);
    // The false asks for a database without default contents, which readDwgFile needs to fill it
    // from a file.
    auto reread = std::make_unique<AcDbDatabase>(false);
    ASSERT_EQ(reread->readDwgFile(file.string().c_str()), Acad::eOk);
    // This deletes the old database while the host still has it as the working one, so the next
    // line must follow at once.
    db = std::move(reread);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cal->Del3dModelEntity();
    EXPECT_EQ(LiveCount(db.get()), 2);  // the user's polyline and line
}

TEST_F(DisplayLayersTest, TypesWithoutModelViewAreFilteredOut)
{
    std::vector<SComIndi> records;
    // Ten records go in and two come out. All three 505 records are dropped, not just the first,
    // and the two that stay, 401 and 302, keep their order.
    for (int type : {505, 505, 401, 301, 702, 704, 705, 707, 302, 505}) records.push_back(SComIndi{200, type, {}});
    CProjectCal::Instance()->FiltNoShowModelView(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_nComType, 401);
    EXPECT_EQ(records[1].m_nComType, 302);
}

TEST_F(DisplayLayersTest, OutdoorGroundBecomesMillimetres)
{
    OpenProjectWithFloors();
    ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::SWSJDPBG,
                                                                         "-0.45"),
              1);
    CProjectCal* cal = CProjectCal::Instance();
    // The stored level is in metres: -0.45 * 1000 gives -450.000000 on floor 1, while floor 0 gets
    // zero. Other values come back unchanged, and the keyword must match exactly, as the case with
    // a trailing space shows.
    const struct {
        int floor;
        const char* value;
        const char* expected;
    } cases[] = {
        {1, "设计室外地坪", "-450.000000"},
        {0, "设计室外地坪", "0.000000"},
        {1, "1200", "1200"},
        {1, "设计室外地坪 ", "设计室外地坪 "},
    };
    for (const auto& c : cases) {
        // TransParms is not told the floor. It depends on the current one, so that has to be set
        // before each call.
        ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(c.floor), 1);
        EXPECT_EQ(cal->TransParms(200, 302, c.value), c.expected) << c.floor << " " << c.value;
    }
}

TEST_F(DisplayLayersTest, LargeOutdoorGroundIsWrittenWhole)
{
    // 1e70 m is 1e73 mm: 74 digits and ".000000", longer than a small buffer.
    OpenProjectWithFloors();
    ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::SWSJDPBG,
                                                                         "1e70"),
              1);
    ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
    const std::string text = CProjectCal::Instance()->TransParms(200, 302, "设计室外地坪");
    // The expected text is computed with the same product in double, so the digits agree to the
    // last one, including those beyond the precision of a double.
    EXPECT_EQ(text, fmt::format("{:f}", 1e70 * 1000.0));
    EXPECT_DOUBLE_EQ(std::atof(text.c_str()), 1e73);
}

// The plan display needs a document: its view and its command line.
class PlanDisplayTest : public DisplayLayersTest {
 protected:
    // The document is made after the base setup and becomes the drawing that acdbCurDwg returns in
    // these tests.
    void SetUp() override
    {
        DisplayLayersTest::SetUp();
        doc = acDocManager->newDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        CProjectVar::Release();
        // Ends the session before the base class tears down. The doc pointer must not be used
        // after this.
        qned::EndSession();
        DisplayLayersTest::TearDown();
    }
    // Made and kept by acDocManager, so the fixture does not delete it.
    AcApDocument* doc = nullptr;
};

TEST_F(PlanDisplayTest, ReturnsToPlanWithoutTwistAndShowsMarkersOnAFloor)
{
    OpenProjectWithFloors();
    AcCmColor white;
    white.setColorIndex(7);
    // The marker layer has to exist before the loop, which hides it at the start of each case.
    ASSERT_EQ(QnLayer::CreateNewLayer(CAxisExport::MarkerLayer, white), 1);
    // A twist counts only above 0.0001. 0.00005 is below that, so the plan command is posted as
    // for 0.0. With 0.5 or -0.5 the twist is reset instead, and only the shade mode command is
    // posted.
    const struct {
        double twist;
        int floor;
        std::vector<std::string> posted;
        bool markersShown;
    } cases[] = {
        {0.0, 1, {"plan", "c", "shademode", "2D"}, true},
        {0.00005, -1000, {"plan", "c", "shademode", "2D"}, false},
        {0.5, 1, {"shademode", "2D"}, true},
        {-0.5, -1000, {"shademode", "2D"}, false},
    };
    for (const auto& c : cases) {
        // Posted input piles up over the cases, so only the part after this position belongs to
        // the current one.
        const size_t before = acDocManager->pendingInput(doc).size();
        ASSERT_EQ(SL_UIFunction::SetCurDWG_ViewTwist(c.twist), 1);
        ASSERT_EQ(QnLayer::HideLayer(CAxisExport::MarkerLayer, 1), 1);
        ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(c.floor), 1);
        std::vector<AcDbEntity*> shown{CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10)};
        ASSERT_EQ(CProjectCal::AddShowEntityToDbs(shown), 1);

        CProjectCal::Instance()->ReFreshShow_2D();
        const std::vector<std::string> pending = acDocManager->pendingInput(doc);
        EXPECT_EQ(std::vector<std::string>(pending.begin() + static_cast<long>(before), pending.end()), c.posted)
            << c.twist;
        double twist = 1.0;
        ASSERT_EQ(SL_UIFunction::GetCurDWG_ViewTwist(twist), 1);
        // Only a twist that counts is set to zero: 0.5 becomes 0.0, while 0.00005 is left as it
        // was.
        EXPECT_EQ(twist, std::fabs(c.twist) > 0.0001 ? 0.0 : c.twist);
        // The layer was hidden above, so a visible one was shown by the refresh. On floor -1000 it
        // stays hidden.
        EXPECT_EQ(QnLayer::IsLayerHide(CAxisExport::MarkerLayer), c.markersShown ? 0 : 1) << c.floor;
        // The box added for this case was the only entity in the drawing, so none may be left
        // after the return to plan.
        EXPECT_EQ(LiveCount(acdbCurDwg()), 0);
    }
}

TEST_F(PlanDisplayTest, MultiViewKeepsTheComponentsIn3D)
{
    OpenProjectWithFloors();
    const AcDbObjectId door = qntest::AppendToModelSpace(acdbCurDwg(), new CQnDbDoor());
    ASSERT_FALSE(door.isNull());
    // Each round puts the door into 3D first. With multi view on it has to stay there, with multi
    // view off the refresh takes it back to plan.
    for (int multiView : {1, 0}) {
        CProjectVar::Instance()->SetCurMultiView(multiView);
        ASSERT_EQ(CEnt3DEdit::Set3DShow(door, 1), 1);
        CProjectCal::Instance()->ReFreshShow_2D();
        // Is3DShow answers 1 or 0, so it can be compared with the flag itself.
        EXPECT_EQ(CEnt3DEdit::Is3DShow(door), multiView) << multiView;
        // The door is a component and not a display entity, so the refresh may change how it shows
        // but must not erase it.
        EXPECT_TRUE(Alive(door));
    }
    EXPECT_EQ(CProjectCal::Instance()->Show3DOn(nullptr, 1), 0);
    // The last round left the door in plan display, so the 1 checked below is the work of this
    // call.
    EXPECT_EQ(CProjectCal::Instance()->Show3DOn(acdbCurDwg(), 1), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(door), 1);
}

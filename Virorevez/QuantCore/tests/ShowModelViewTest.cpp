// The project 3D display: the current floor, a region and the whole building,
// in the model-view form (one box per component on its type's 3D layer) and
// the editor form (the components' own 3D display), with cancelled dialogs,
// failing views and parameter loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CGenCommand.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/HostSession.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CPropException.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartRegistry/CComsService.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CommandFullShow3D.h"
#include "QuantCore/ProjectShowModelView.h"
#include "QuantCore/ZoomSelect.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SidePanel/CUIControl_Function.h"
#include "PanelCore/Waitbox_Control.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnMfcFun.h"
#include "TestKit/TestKit.h"
#include "Ui/ScriptInput.h"
#include "ViewsFixture.h"

namespace show_view {

const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="200" Name="柱"><S ComType="201" Name="框架柱" ComName="KZ"/><S ComType="202" Name="构造柱" ComName="GZZ"/></B>
  <B ComType="300" Name="墙"><S ComType="301" Name="轴线" ComName="ZX"/><S ComType="302" Name="砖墙" ComName="QZ"/></B>
</BaseFloor></GJTypeTree>
)";

// Component ids whose views or bags fail, and those that stand on several
// floors ("ISHOST" 0).
struct Faults {
    static inline std::set<int> viewThrows, viewThrowsOther, bagThrowsProp, bagThrowsOther, crossFloor;
    // Views that fail while their solids are made visible, after they were
    // generated: with bad parameters, or with another fault.
    static inline std::set<int> showThrows, showThrowsOther;
    // The user asks to stop while this component's parameters load.
    static inline int stopAt = 0;
    static void Clear()
    {
        stopAt = 0;
        viewThrows.clear();
        viewThrowsOther.clear();
        bagThrowsProp.clear();
        bagThrowsOther.clear();
        crossFloor.clear();
        showThrows.clear();
        showThrowsOther.clear();
    }
};

// One box per component, 100 x 100 x 3000 from the floor's level.
class BoxView : public CModelView {
    DECLARE_DYNCREATE(BoxView)
public:
    int DoGenModelView(AcDbObjectId, int comId, int) override
    {
        if (Faults::viewThrows.count(comId)) throw CPropException("坏几何", 7);
        if (Faults::viewThrowsOther.count(comId)) throw std::runtime_error("geometry");
        AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(comId * 200.0, 0, 0), 100, 100, 3000));
        return 1;
    }
    void ShowModelViewEntity() override
    {
        if (Faults::showThrows.count(GetComID())) throw CPropException("坏显示", 8);
        if (Faults::showThrowsOther.count(GetComID())) throw std::logic_error("display");
        CModelView::ShowModelViewEntity();
    }
};
IMPLEMENT_DYNCREATE(BoxView, CModelView)

class TestBag : public CComProp {
    DECLARE_DYNCREATE(TestBag)
public:
    void InitProp(const AcDbObjectId& id, int comId, int comType) override
    {
        if (comId == Faults::stopAt)
            QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
        if (Faults::bagThrowsProp.count(comId)) throw CPropException("坏参数", 3);
        if (Faults::bagThrowsOther.count(comId)) throw 42;
        CComProp::InitProp(id, comId, comType);
        if (Faults::crossFloor.count(comId)) m_props.AddValue("ISHOST", CPropVariant(0));
    }
};
IMPLEMENT_DYNCREATE(TestBag, CComProp)

// The components are doors carrying their component id; the kind answers
// for them in every drawing, also after a drawing was saved and reopened.
class DoorKind : public CGjOp {
public:
    int GetComId(const AcDbObjectId& id, int& comId) override
    {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk || !CustomEntPubFun::IsQnGj(ent.object())) return 0;
        comId = CustomEntPubFun::GetComId(ent.object());
        return comId > 0 ? 1 : 0;
    }
    int SetComId(const AcDbObjectId&, int) override { return 1; }
    int CheckId(const AcDbObjectId& id) override
    {
        int comId = 0;
        return GetComId(id, comId);
    }
    int CheckComType(int type) override { return type == 201 || type == 301 || type == 302 ? 1 : 0; }
    int GetFilter(resbuf*& filter) override
    {
        filter = nullptr;
        return 0;
    }
};

class ShowModelViewTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        OpenProjectWithTree(kTree);
        const struct {
            int id;
            const char* name;
            int ldmbg;
        } floors[] = {{1, "1", 0}, {2, "2", 3000}, {3, "3~5", 6000}};
        for (const auto& f : floors)
            Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (?, ?, '3000', ?, ?, ?)",
                {std::to_string(f.id), f.name, std::to_string(f.ldmbg),
                 std::to_string(f.id) + ".dwg", std::to_string(f.id)});
        for (const auto& [type, layer] : {std::pair{201, "QN_3D_KZ"}, std::pair{302, "QN_3D_Q"}})
            Sql("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist, showcolor, linetype, layer3d) "
                "VALUES (?, -1000, ?, '', 255, '', ?)",
                {std::to_string(type), std::string("L") + layer, layer});
        CProjectCal::Release();  // the layer map is read when the driver is made
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpDoor, &doors), 1);
        for (int type : {201, 301, 302}) {
            CModelViewManager::Instance()->RegisterModelView(type, RUNTIME_CLASS(BoxView));
            CComPropObjManager::Instance()->RegisterComPropRuntimeClass(type, RUNTIME_CLASS(TestBag));
        }
        ASSERT_EQ(CFloorDwg_Control::Instance()->OpenDWGFile_FloorID(1), 1);
        SL_UIFunction::ClearSentErrorMsgs();
    }
    void TearDown() override
    {
        Faults::Clear();
        qnui::ScriptInput::Instance().Clear();
        CUIControl_Function::ReSetAll3DLayerShowMode(0);
        CUIControl_Function::UnShowAllFloor3D();
        ReleaseProjectShowModelView();
        CGenCommandManager::Release();
        CDataTransportManager::Release();
        CRegistOpSingle::DeleteAllInstance();
        ReleaseEntityRegistries();
        CFloorDwg_Control::Release();
        CQNUI_Context::Release();
        qned::EndSession();
        ViewsTest::TearDown();
    }

    int Component(int type, const std::string& name, int floor = 1)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, floor, comId), 1);
        return comId;
    }
    // A door of the component in the current drawing.
    static AcDbObjectId Draw(int comId)
    {
        auto* door = new CQnDbDoor();
        CustomEntPubFun::SetComId(door, comId);
        return qntest::AppendToModelSpace(acdbCurDwg(), door);
    }
    // The lowest z of each display solid of the current drawing on the layer.
    static std::vector<double> ShownOn(const std::string& layer)
    {
        std::vector<double> bottoms;
        AcDbBlockTableRecord* ms = nullptr;
        if (acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return bottoms;
        const AcDbObjectIdArray ids = ms->entityIds();
        ms->close();
        for (const AcDbObjectId& id : ids) {
            if (id.isErased() || !CProjectCal::IsShowEntity(id)) continue;
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            AcDbExtents ext;
            if (ent->layer() == layer && ent->getGeomExtents(ext) == Acad::eOk) bottoms.push_back(ext.minPoint().z);
        }
        std::sort(bottoms.begin(), bottoms.end());
        return bottoms;
    }
    static int ShownCount() { return static_cast<int>(ShownOn("QN_3D_KZ").size() + ShownOn("QN_3D_Q").size()); }
    // The command text sent to the current document since ClearPending.
    std::vector<std::string> Pending() const
    {
        const AcApDocument* doc = acDocManager->curDocument();
        std::vector<std::string> all = acDocManager->pendingInput(doc);
        const std::size_t from = doc == markDoc ? std::min(mark, all.size()) : 0;
        return std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
    }
    void ClearPending()
    {
        markDoc = acDocManager->curDocument();
        mark = acDocManager->pendingInput(markDoc).size();
    }
    static std::vector<std::string> Messages(int code)
    {
        std::vector<std::string> texts;
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
            if (m.code == code) texts.push_back(m.text);
        return texts;
    }
    static void Pick(const std::vector<AcDbObjectId>& ids)
    {
        std::vector<std::string> input;
        for (const AcDbObjectId& id : ids) input.push_back("handle:" + id.handle().text());
        input.push_back("");
        qnui::ScriptInput::Instance().Push(input);
    }
    static CProjectShowModelView* Display() { return GetProjectShowModelView(); }
    static const std::vector<std::string>& ErrorList() { return CProjectCal::Instance()->GetErrorIogInfo(); }

    DoorKind doors;
    const AcApDocument* markDoc = nullptr;
    std::size_t mark = 0;
};

const std::vector<std::string> kCurFloorCommands{"shademode", "r", "-view", "_seiso", "vscurrent", "r"};
const std::vector<std::string> kAreaCommands{"shade", "-view", "_seiso", "vscurrent", "r"};

}  // namespace show_view

using namespace show_view;

TEST_F(ShowModelViewTest, CurrentFloorDrawsTheChosenTypesOnTheirLayers)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z1"), z2 = Component(201, "Z2");
    Component(301, "ZX");
    Draw(q1);
    Draw(z1);
    Draw(z2);
    Draw(Component(301, "ZX2"));
    Faults::crossFloor = {z2};  // shown on its own floor all the same
    ClearPending();

    const struct {
        std::vector<std::string> script;
        int result;
        int columns, walls;
        std::vector<std::string> commands;
    } cases[] = {
        {{}, 1, 2, 1, kCurFloorCommands},                                  // every offered type
        {{"dlg:click 1002 0", "dlg:ok"}, 1, 0, 1, kCurFloorCommands},      // the walls only
        {{"dlg:cancel"}, 0, 0, 0, {}},                                     // earlier display gone all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.empty() ? "all" : c.script.front());
        qnui::ScriptInput::Instance().Push(c.script);
        EXPECT_EQ(Display()->ShowCurFloorByModelView(), c.result);
        EXPECT_EQ(ShownOn("QN_3D_KZ").size(), static_cast<std::size_t>(c.columns));
        EXPECT_EQ(ShownOn("QN_3D_Q").size(), static_cast<std::size_t>(c.walls));
        EXPECT_EQ(Pending(), c.commands);
        if (c.result) {
            EXPECT_TRUE(CUIControl_Function::Is3DLayerShown(302));
            EXPECT_EQ(CUIControl_Function::Is3DLayerShown(201), c.columns > 0);
        }
        EXPECT_TRUE(acdbCurDwg()->undoRecording());
        EXPECT_EQ(CCalEntitesManager::CheckInstance(), 0);  // released at the end
        ClearPending();
    }
}

TEST_F(ShowModelViewTest, AStopWhileInitialisingEndsTheRunWithUndoOnAndNoViewCommands)
{
    // Twelve walls; the stop is asked for while the first one loads and
    // noticed at the next poll, before the eleventh.
    std::vector<AcDbObjectId> walls;
    for (int i = 0; i < 12; ++i) {
        const int comId = Component(302, "Q" + std::to_string(i));
        if (i == 0) Faults::stopAt = comId;
        walls.push_back(Draw(comId));
    }
    ClearPending();
    EXPECT_EQ(Display()->ShowCurFloorByModelView(), 0);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_TRUE(acdbCurDwg()->undoRecording());
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(store->FindEntity(302, walls[i]) != nullptr, i < 10) << i;
    // The neighbour index of the stopped floor is gone.
    std::vector<CCalEntity*> order;
    EXPECT_EQ(CZoomSelectManager::Instance()->GetXAxisEntites(order), 0);
}

TEST_F(ShowModelViewTest, EditorFormsTurnOnTheComponentsOwn3DDisplay)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z1"), axis = Component(301, "ZX");
    const AcDbObjectId wall = Draw(q1), column = Draw(z1), axisLine = Draw(axis);
    ClearPending();

    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:click 1002 0", "dlg:ok"});
    EXPECT_EQ(Display()->ShowCurFloorByEditor(), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(wall), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(column), 0);
    EXPECT_EQ(ShownCount(), 0);  // no solids of its own
    EXPECT_EQ(Pending(), kCurFloorCommands);
    ClearPending();

    // A region of types without a model view: nothing in the model-view
    // form, the editor form shows them.
    Pick({axisLine});
    EXPECT_EQ(Display()->ShowAreaByModelView(), 0);
    EXPECT_TRUE(Pending().empty());
    Pick({axisLine});
    EXPECT_EQ(Display()->ShowAreaByEditor(), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(axisLine), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(wall), 0);
    EXPECT_TRUE(CUIControl_Function::Is3DLayerShown(301));
    EXPECT_EQ(Pending(), kAreaCommands);
    ClearPending();

    // An empty pick ends both forms.
    Pick({});
    EXPECT_EQ(Display()->ShowAreaByEditor(), 0);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ShowModelViewTest, RegionDrawsOnlyTheSelectedComponentsOfTheInitialisedFloor)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z1"), z2 = Component(201, "Z2");
    const AcDbObjectId wall = Draw(q1), column = Draw(z1), other = Draw(z2);
    ClearPending();
    Pick({wall});
    EXPECT_EQ(Display()->ShowAreaByModelView(), 1);
    EXPECT_EQ(ShownOn("QN_3D_Q").size(), 1u);
    EXPECT_EQ(ShownOn("QN_3D_KZ").size(), 0u);
    EXPECT_TRUE(CUIControl_Function::Is3DLayerShown(302));
    EXPECT_FALSE(CUIControl_Function::Is3DLayerShown(201));
    EXPECT_EQ(Pending(), kAreaCommands);
    // Every component of the floor was initialised; the store stays filled.
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (const auto& [type, id] : {std::pair{302, wall}, std::pair{201, column}, std::pair{201, other}})
        EXPECT_NE(store->FindEntity(type, id), nullptr);
}

TEST_F(ShowModelViewTest, AFailingViewIsReportedOnceAndTheOthersAreDrawn)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z 1"), z2 = Component(201, "Z2");
    const AcDbObjectId wall = Draw(q1), bad = Draw(z1), column = Draw(z2);
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(bad, handle);
    // The solid service's mode: 1 for the current floor (the line also goes
    // to the error list), the default for a region (the solids are dropped).
    // A fault other than bad parameters is named the same way.
    const struct {
        bool region;
        int mode;
        std::size_t errorLines;
        bool otherFault;
    } cases[] = {{false, 1, 1, false}, {true, 0, 0, false}, {false, 1, 1, true}, {true, 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << c.otherFault);
        Faults::viewThrows.clear();
        Faults::viewThrowsOther.clear();
        (c.otherFault ? Faults::viewThrowsOther : Faults::viewThrows) = {z1};
        SL_UIFunction::ClearSentErrorMsgs();
        CProjectCal::Instance()->ClearErrorIogInfo();
        if (c.region) Pick({wall, bad, column});
        EXPECT_EQ(c.region ? Display()->ShowAreaByModelView() : Display()->ShowCurFloorByModelView(), 1);
        const std::string expected = "构件ID:" + std::to_string(z1) + " 构件名称:Z1 构件句柄:" + handle +
                                     " CalItemID:0 AlgRuleID:-1 CreateMode:" + std::to_string(c.mode);
        EXPECT_EQ(Messages(2001), std::vector<std::string>{expected});
        ASSERT_EQ(ErrorList().size(), c.errorLines);
        if (c.errorLines) {
            EXPECT_EQ(ErrorList()[0], expected);
        }
        EXPECT_EQ(ShownOn("QN_3D_KZ").size(), 1u);
        EXPECT_EQ(ShownOn("QN_3D_Q").size(), 1u);
    }
}

// The region run guards the whole display of a component, not only the
// generation of its solids: a view that fails after it (bad parameters or
// another fault) is reported, its solids are dropped and the others drawn.
TEST_F(ShowModelViewTest, ARegionGoesOnPastAViewThatFailsWhileShowing)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z1"), z2 = Component(201, "Z2");
    const AcDbObjectId wall = Draw(q1), bad = Draw(z1), column = Draw(z2);
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(bad, handle);
    const std::string expected = "构件ID:" + std::to_string(z1) + " 构件名称:Z1 构件句柄:" + handle +
                                 " CalItemID:0 AlgRuleID:-1 CreateMode:0";
    for (const bool propException : {true, false}) {
        SCOPED_TRACE(propException ? "bad parameters" : "another fault");
        Faults::showThrows.clear();
        Faults::showThrowsOther.clear();
        (propException ? Faults::showThrows : Faults::showThrowsOther) = {z1};
        SL_UIFunction::ClearSentErrorMsgs();
        CProjectCal::Instance()->ClearErrorIogInfo();
        ClearPending();
        Pick({wall, bad, column});
        int result = -1;
        EXPECT_NO_THROW(result = Display()->ShowAreaByModelView());
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Messages(2001), std::vector<std::string>{expected});
        EXPECT_EQ(ErrorList(), std::vector<std::string>{expected});
        EXPECT_EQ(ShownOn("QN_3D_KZ").size(), 1u);
        EXPECT_EQ(ShownOn("QN_3D_Q").size(), 1u);
        EXPECT_EQ(Pending(), kAreaCommands);
    }
}

TEST_F(ShowModelViewTest, AComponentWhoseParametersFailIsReportedAndLeftOut)
{
    const int q1 = Component(302, "Q1"), z1 = Component(201, "Z1"), z2 = Component(201, "Z2");
    const AcDbObjectId wall = Draw(q1), bad = Draw(z1), column = Draw(z2);
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(bad, handle);
    const struct {
        bool propException;
        const char* message;
    } cases[] = {{true, "坏参数"}, {false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Faults::bagThrowsProp.clear();
        Faults::bagThrowsOther.clear();
        (c.propException ? Faults::bagThrowsProp : Faults::bagThrowsOther) = {z1};
        CProjectCal::Instance()->ClearErrorIogInfo();
        Pick({wall, bad, column});
        EXPECT_EQ(Display()->ShowAreaByModelView(), 1);
        ASSERT_EQ(ErrorList().size(), 1u);
        EXPECT_EQ(ErrorList()[0], "构件ID:" + std::to_string(z1) + " 构件名称:Z1 构件句柄:" + handle +
                                      " CalItemID:0 AlgRuleID:-1 CreateMode:0 Bz:" + c.message);
        EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(201, bad), nullptr);
        EXPECT_NE(CCalEntitesManager::Instance()->FindEntity(201, column), nullptr);
        EXPECT_EQ(ShownOn("QN_3D_KZ").size(), 1u);
        EXPECT_EQ(ShownOn("QN_3D_Q").size(), 1u);
        EXPECT_TRUE(Messages(2001).empty());
    }
}

TEST_F(ShowModelViewTest, WholeBuildingGathersTheFloorsIntoOneDrawing)
{
    // Floor 1: a wall and a cross-floor column; floor 3 stands for 3 to 5.
    Draw(Component(302, "Q1", 1));
    const int cross = Component(201, "ZC", 1);
    Draw(cross);
    Faults::crossFloor = {cross};
    // Floor 2 has no drawing: it is passed over with an error line, and what
    // floor 1 put into the whole-building drawing stays.
    Sql("UPDATE Floor SET dwgname = '' WHERE id = 2");
    const int z3 = Component(201, "Z3", 3);
    ASSERT_EQ(CFloorDwg_Control::Instance()->OpenDWGFile_FloorID(3), 1);
    Draw(z3);
    ClearPending();

    CProjectCal::Instance()->ClearErrorIogInfo();
    EXPECT_EQ(CProjectCal::Instance()->ShowAllFloor_V2(), 0);  // a floor was not shown
    EXPECT_EQ(ErrorList(), std::vector<std::string>{"2层没有图形文件，本层未显示!"});
    EXPECT_EQ(Messages(1000), std::vector<std::string>{"2层没有图形文件，本层未显示!"});
    ASSERT_NE(acDocManager->curDocument(), nullptr);
    const std::filesystem::path shown(acDocManager->curDocument()->fileName());
    EXPECT_EQ(shown.filename(), "AllFloor.Dwg");
    EXPECT_TRUE(std::filesystem::equivalent(shown.parent_path(), CConnectManager::Instance()->GetFileDir()));
    EXPECT_EQ(acDocManager->documents().size(), 1u);
    EXPECT_EQ(ShownOn("QN_3D_Q"), std::vector<double>{0.0});
    EXPECT_EQ(ShownOn("QN_3D_KZ"), (std::vector<double>{6000.0, 9000.0, 12000.0}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"-view", "seiso", "shademode", "r"}));
    EXPECT_TRUE(CUIControl_Function::Is3DLayerShown(201));

    // A second run starts from an empty drawing; it answers 0, a floor was
    // not shown.
    ClearPending();
    EXPECT_EQ(Display()->ShowAllFloor(), 0);
    EXPECT_EQ(ShownCount(), 4);
}

// A floor whose drawing is missing is passed over, not given a new blank
// drawing (saved into the project); one named outside the project folder is
// passed over saying so.
TEST_F(ShowModelViewTest, WholeBuildingPassesOverMissingAndOutsideDrawingsWithoutMakingThem)
{
    namespace fs = std::filesystem;
    const fs::path project = fs::path(CConnectManager::Instance()->GetConnectCtrl()->GetFilePath()).parent_path();
    Sql("UPDATE Floor SET dwgname = '../outside-view.dwg' WHERE id = 3");
    CProjectCal::Instance()->ClearErrorIogInfo();
    EXPECT_EQ(CProjectCal::Instance()->ShowAllFloor_V2(), 0);
    EXPECT_EQ(ErrorList(), (std::vector<std::string>{
                               "2层图形文件" + (project / "2.dwg").string() + "不存在，本层未显示!",
                               "3~5层图形文件../outside-view.dwg不在工程文件夹内，本层未显示!"}));
    EXPECT_FALSE(fs::exists(project / "2.dwg"));
    EXPECT_FALSE(fs::exists(project.parent_path() / "outside-view.dwg"));
}

// A floor drawing that cannot be saved when the whole-building display
// closes it (its file became a folder) stays open as it is and is named with
// the reason, once: the display is made all the same and answers 0, so that
// the command fails.
TEST_F(ShowModelViewTest, WholeBuildingNamesAFloorDrawingThatCannotBeSaved)
{
    namespace fs = std::filesystem;
    Sql("DELETE FROM Floor WHERE id > 1");
    Draw(Component(302, "Q1"));
    const fs::path drawing(acDocManager->curDocument()->fileName());
    fs::remove(drawing);
    fs::create_directory(drawing);

    CProjectCal::Instance()->ClearErrorIogInfo();
    EXPECT_EQ(CProjectCal::Instance()->ShowAllFloor_V2(), 0);
    const std::string line = "图形文件保存失败!(" + drawing.string() + ": it is a folder, not a drawing file)";
    EXPECT_EQ(ErrorList(), std::vector<std::string>{line});
    EXPECT_EQ(Messages(1000), std::vector<std::string>{line});
    EXPECT_EQ(ShownOn("QN_3D_Q"), std::vector<double>{0.0});
    EXPECT_TRUE(fs::is_directory(drawing));
    EXPECT_NE(acDocManager->findDocument(drawing.c_str()), nullptr);
}

TEST_F(ShowModelViewTest, CancelledWholeBuildingChoiceResetsTheBarAndLeavesTheDrawings)
{
    Draw(Component(302, "Q1"));
    AcApDocument* before = acDocManager->curDocument();
    CUIControl_Function::ShowAllFloor3D();
    qnui::ScriptInput::Instance().Push("dlg:cancel");
    EXPECT_EQ(Display()->ShowAllFloor(), 0);
    EXPECT_FALSE(CUIControl_Function::IsAllFloor3DShown());
    EXPECT_EQ(acDocManager->curDocument(), before);
    EXPECT_EQ(acDocManager->documents().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(CConnectManager::Instance()->GetFileDir() + "/AllFloor.Dwg"));
}

TEST_F(ShowModelViewTest, FloorSolidsOfTheStoreGoToANamedDrawing)
{
    // A record of a type the store keeps no list for is refused (and its
    // entity freed) without stopping the others.
    std::vector<SComIndi> records;
    for (int type : {302, 401, 201}) {
        const int comId = Component(type, "G" + std::to_string(type));
        records.push_back({comId, type, Draw(comId)});
    }
    std::vector<CCalEntity*> entities, unused;
    ASSERT_EQ(Display()->InitShowModel(nullptr, 1, records, entities, unused), 1);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(401, records[1].m_ObjId), nullptr);
    const auto generate = [&] {
        for (CCalEntity* e : entities) EXPECT_EQ(Display()->ShowCalEntity(e), 1);
    };
    generate();
    EXPECT_EQ(Display()->ShowCalEntity(nullptr), 0);

    int count = -1;
    const char* here = acDocManager->curDocument()->fileName();
    EXPECT_EQ(Display()->AddFloorSolidsToDwg(1, "/no/such/open.dwg", count), 0);
    EXPECT_EQ(count, -1);
    {
        // Model space held open: the drawing takes none of the solids, and
        // the count says so (the refused solids are freed).
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(Display()->AddFloorSolidsToDwg(1, here, count), 0);
        ms->close();
        EXPECT_EQ(count, 0);
        EXPECT_EQ(ShownCount(), 0);
    }
    generate();
    EXPECT_EQ(Display()->AddFloorSolidsToDwg(1, here, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ShownOn("QN_3D_Q").size(), 1u);
    EXPECT_EQ(ShownOn("QN_3D_KZ").size(), 1u);
}

TEST_F(ShowModelViewTest, FullShowCommandTakesTheArgumentsAndSucceeds)
{
    CGenCommandManager::Instance()->SetArgs({"1"});
    CCommandFullShow3D command;
    EXPECT_EQ(command.GetRuntimeClass(), RUNTIME_CLASS(CGenCommand));
    EXPECT_EQ(command.DoFirstOP(), 1);
    EXPECT_EQ(command.Execute(), 1);
}

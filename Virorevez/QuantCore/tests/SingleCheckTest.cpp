// The single-component visual check, driven by a script: the pick, the check
// dialog's passes, the solids drawn per pass, the printed lines and view
// commands, union components and the 3D display of the drawing's objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CSelect.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/HostSession.h"
#include "Host/HostView.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SolidMaker/Custom3dEnt.h"
#include "SolidMaker/EntityFactory.h"
#include "PlanBoxOp.h"
#include "QuantCoreTestRules.h"
#include "Ui/ScriptInput.h"
#include "ViewsFixture.h"

namespace single_check {

const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="100" Name="梁"><S ComType="101" Name="框架梁" ComName="KL"/></B>
</BaseFloor></GJTypeTree>
)";

// A rule with fixed values that leaves one box as its calculation solid,
// `height` high, so that a test can tell whose solids are drawn.
class BoxRule : public qctest::FixedRule {
public:
    BoxRule(double volume, double area, double height, std::string formula)
        : FixedRule(volume, area, 0, 1, std::move(formula)), m_height(height)
    {
    }
    int DoCal(CCalEntity* entity, CCalItem* item, int mode) override
    {
        FixedRule::DoCal(entity, item, mode);
        item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, m_height));
        return 1;
    }
    // A union sums its parts and leaves a box three times as high.
    int ReSumUnionResult(CCalEntity* entity, CCalItem* item, int mode, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>& items) override
    {
        FixedRule::ReSumUnionResult(entity, item, mode, members, items);
        item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 3 * m_height));
        return 1;
    }

private:
    double m_height;
};

// Hands out one union record over the given objects (a merged line of its
// own and the parts as children).
class CheckUnionSel : public CSelect {
    DECLARE_DYNAMIC(CheckUnionSel)
public:
    int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int) override
    {
        auto* r = new CGjSelInfo;
        r->SetObjId(merged);
        r->SetComId(comId);
        std::vector<CGjSelInfo*> children;
        for (const AcDbObjectId& id : parts) {
            auto* child = new CGjSelInfo;
            child->SetObjId(id);
            child->SetComId(comId);
            children.push_back(child);
        }
        r->SetUnionArray(children);
        records.push_back(r);
        return 1;
    }
    AcDbObjectId merged;
    std::vector<AcDbObjectId> parts;
    int comId = 0;
};
IMPLEMENT_DYNAMIC(CheckUnionSel, CSelect)

class SingleCheckTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        OpenProjectWithTree(kTree);
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1F', '3000', 0, '', 1)");
        ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
        doc = acDocManager->newDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beams), 1);
        // The rows choose the installed rules of the items 10101 (base rule
        // 1012) and 10102 (base rule 1013). A rule's area counts both sides
        // of a face: 6e6 is 3 m2.
        CCalAlgRuleLib::Instance()->RegisterCalAlgRule({1001012}, volumeRule = new BoxRule(5e8, 0, 10, "0.5"));
        CCalAlgRuleLib::Instance()->RegisterCalAlgRule({1001013}, areaRule = new BoxRule(0, 6e6, 20, "3"));
        qnui::ScriptInput::Instance().Clear();
    }
    void TearDown() override
    {
        qnui::ScriptInput::Instance().Clear();
        CDataTransportManager::Release();
        CRegistOpSingle::DeleteAllInstance();
        ReleaseEntityRegistries();
        qned::EndSession();
        ViewsTest::TearDown();
    }

    // A beam component with its three quantity rows: the volume (id 1, an
    // empty formula, which stands for "A"), the formwork area (id 2) and a
    // heading row that no item has (id 3).
    int Beam(const std::string& name)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(101, name, 1, comId), 1);
        const struct {
            int id;
            const char* rowType;
            const char* name;
            const char* itemName;
            const char* unit;
            const char* formula;
            const char* rules;
        } rows[] = {{1, "4", "01", "梁砼体积", "m3", "", "1010101\\1012;1010102\\;1010103\\1,10;"},
                    {2, "4", "02", "梁模板面积", "m2", "A*2", "1010201\\1013;1010202\\20;1010203\\80;"},
                    {3, "1", "", "说明", "m3", "", ""}};
        for (const auto& r : rows)
            Sql("INSERT INTO QDDE (id, comid, RowType, name, subname, calitemname, Unit, Formulas, Quantity, "
                "Sections) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, '')",
                {std::to_string(comId * 10 + r.id), std::to_string(comId), r.rowType, r.name, r.itemName, r.unit,
                 r.formula, r.rules});
        return comId;
    }
    // A beam entity in the current drawing with its plan box and 3D display.
    AcDbObjectId Draw(int comId, double x, int show3D)
    {
        auto* beam = new CQnDbLiang();
        CustomEntPubFun::SetComId(beam, comId);
        const AcDbObjectId id = qntest::AppendToModelSpace(acdbCurDwg(), beam);
        beams.boxes[id] = {x, 0, x + 100, 100};
        beams.comIds[id] = comId;
        EXPECT_EQ(CEnt3DEdit::Set3DShow(id, show3D), 1);
        return id;
    }
    static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
    static std::string Pick(AcDbObjectId id) { return "handle:" + id.handle().text(); }

    // The heights of the display solids in the drawing.
    static std::vector<double> ShownHeights()
    {
        std::vector<double> heights;
        AcDbBlockTableRecord* ms = nullptr;
        if (acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return heights;
        const std::vector<AcDbObjectId> ids = ms->entityIds();
        ms->close();
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* ent = nullptr;
            if (id.isErased() || acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            if (CCustom3dEnt::cast(ent) && ent->getGeomExtents(box) == Acad::eOk)
                heights.push_back(box.maxPoint().z - box.minPoint().z);
            ent->close();
        }
        std::sort(heights.begin(), heights.end());
        return heights;
    }
    static size_t Find(const std::string& text, size_t from = 0) { return Log().find(text, from); }

    AcApDocument* doc = nullptr;
    PlanBoxKindOp beams{{101}};
    BoxRule* volumeRule = nullptr;
    BoxRule* areaRule = nullptr;
};

}  // namespace single_check

using single_check::SingleCheckTest;

TEST_F(SingleCheckTest, ClosingAtTheFirstShowingInitialisesNothing)
{
    const AcDbObjectId picked = Draw(Beam("KL1"), 0, 1);
    Feed({Pick(picked), "dlg:cancel"});
    CProjectCal::Instance()->DoSingleCal();
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
    EXPECT_NE(Find("[dialog] 单构件校验 - KL1"), std::string::npos);
    EXPECT_EQ(CCalEntitesManager::CheckInstance(), 0);
    EXPECT_TRUE(ShownHeights().empty());
    EXPECT_EQ(volumeRule->runs + areaRule->runs, 0);
    EXPECT_EQ(qned::CurrentViewState()->orbitCount, 0);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(picked), 1);
}

TEST_F(SingleCheckTest, EachPassShowsOnlyItsRowsSolidsThenPrintsAndOrbits)
{
    const AcDbObjectId picked = Draw(Beam("KL1"), 0, 1);
    const AcDbObjectId other = Draw(Beam("KL2"), 1000, 0);
    const AcDbObjectId stray = Draw(Beam("KL3"), 2000, 1);

    // The views and orbits done when each line is printed.
    struct Printed {
        std::string text, style;
        int orbits;
    };
    std::vector<Printed> printed;
    qnui::CommandLine::Instance().SetSink([&](const std::string& text) {
        const qned::ViewState* vs = qned::CurrentViewState();
        printed.push_back({text, vs->view.visualStyle, vs->orbitCount});
    });

    // Row 1, then row 2, then the heading row 3, then close.
    Feed({Pick(picked), "dlg:ok", "dlg:select 1001 1", "dlg:ok", "dlg:select 1001 2", "dlg:ok", "dlg:cancel"});
    CProjectCal::Instance()->DoSingleCal();
    qnui::CommandLine::Instance().SetSink({});
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);

    // Initialised once: the rules of the chosen rows ran once each, for the
    // picked component alone.
    EXPECT_EQ(volumeRule->runs, 1);
    EXPECT_EQ(areaRule->runs, 1);
    // The last pass calculated nothing: no solids are left drawn.
    EXPECT_TRUE(ShownHeights().empty());

    const std::vector<std::string> expected = {
        "\n梁砼体积 计算结果：0.5(m3)\n", "\n梁砼体积 计算公式：(0.5)\n",
        "\n梁模板面积 计算结果：6(m2)\n", "\n梁模板面积 计算公式：(3)*2\n",
        "\n说明 计算结果：0(m3)\n", "\n说明 计算公式：\n",
    };
    std::vector<Printed> lines;
    for (const Printed& p : printed)
        if (p.text.find("计算") != std::string::npos) lines.push_back(p);
    ASSERT_EQ(lines.size(), expected.size()) << Log();
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i]);
        // The view is shaded before the lines are printed; the orbit follows.
        EXPECT_EQ(lines[i].style, "Shades of Gray");
        EXPECT_EQ(lines[i].orbits, static_cast<int>(i / 2));
    }
    const qned::ViewState* vs = qned::CurrentViewState();
    EXPECT_EQ(vs->orbitCount, 3);
    AcGeVector3d seiso;
    ASSERT_TRUE(qned::PresetViewDirection("seiso", seiso));
    EXPECT_TRUE(vs->view.direction.isParallelTo(seiso));

    // The objects shown in 3D before show again; the one that was off stays off.
    EXPECT_EQ(CEnt3DEdit::Is3DShow(picked), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(other), 0);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(stray), 1);
}

TEST_F(SingleCheckTest, SecondRowReplacesTheFirstRowsSolids)
{
    const AcDbObjectId picked = Draw(Beam("KL1"), 0, 1);
    // Row 1 is drawn, then row 2 is chosen; the orbit of the second pass
    // ends the script (the dialog's third showing closes the check).
    std::vector<std::vector<double>> shownAtOrbit;
    qnui::CommandLine::Instance().SetSink([&](const std::string& text) {
        if (text.find("计算公式") != std::string::npos) shownAtOrbit.push_back(ShownHeights());
    });
    Feed({Pick(picked), "dlg:ok", "dlg:select 1001 1", "dlg:ok"});
    CProjectCal::Instance()->DoSingleCal();
    qnui::CommandLine::Instance().SetSink({});
    ASSERT_EQ(shownAtOrbit.size(), 2u);
    EXPECT_EQ(shownAtOrbit[0], std::vector<double>{10.0});
    EXPECT_EQ(shownAtOrbit[1], std::vector<double>{20.0});
    // The store and the last solids stay for the next command.
    EXPECT_EQ(ShownHeights(), std::vector<double>{20.0});
    EXPECT_NE(CCalEntitesManager::Instance()->FindEntity(picked), nullptr);
}

TEST_F(SingleCheckTest, UnionPartsGetTheItemFirstAndAreMarkedCalculated)
{
    const int comId = Beam("KL1");
    single_check::CheckUnionSel sel;
    sel.comId = comId;
    sel.parts = {Draw(comId, 0, 1), Draw(comId, 100, 1)};
    sel.merged = qntest::AppendToModelSpace(acdbCurDwg(), new AcDbLine(AcGePoint3d(0, 50, 0), AcGePoint3d(200, 50, 0)));
    ASSERT_FALSE(sel.merged.isNull());
    ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);

    Feed({Pick(sel.parts[1]), "dlg:ok", "dlg:cancel"});
    CProjectCal::Instance()->DoSingleCal();
    CDataTransportManager::Instance()->UnRegisterSelect(&sel);

    // Both parts ran the item and are finished; the union summed them.
    EXPECT_EQ(volumeRule->runs, 2);
    for (const AcDbObjectId& part : sel.parts) {
        CCalEntity* child = CCalEntitesManager::Instance()->FindEntity(part);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetCalEntityMode(), 3);
    }
    // The union's own solid is drawn with its parts'.
    EXPECT_EQ(ShownHeights(), (std::vector<double>{10.0, 10.0, 30.0}));
    EXPECT_NE(Find("\n梁砼体积 计算结果：1(m3)\n"), std::string::npos) << Log();
}

TEST_F(SingleCheckTest, PickPassesOverHostedOpenings)
{
    const int beamId = Beam("KL1");
    const AcDbObjectId beam = Draw(beamId, 0, 1);
    int doorId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(601, "M1", 1, doorId), 1);
    PlanBoxKindOp doors{{601}};
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpDoor, &doors), 1);
    auto* ent = new CQnDbDoor();
    CustomEntPubFun::SetComId(ent, doorId);
    ent->SetHostEnt(1);
    const AcDbObjectId door = qntest::AppendToModelSpace(acdbCurDwg(), ent);
    ASSERT_FALSE(door.isNull());
    doors.boxes[door] = {20, 0, 40, 100};
    doors.comIds[door] = doorId;

    const struct {
        std::vector<std::string> picks;
        int comId, type;
        AcDbObjectId id;
    } cases[] = {
        {{Pick(door), Pick(beam)}, beamId, 101, beam},  // the door in the wall is picked over
        {{Pick(door), ""}, 0, 0, AcDbObjectId()},       // nothing else picked
    };
    for (const auto& c : cases) {
        Feed(c.picks);
        SComIndi record{7, 7, door};
        CProjectCal::Instance()->GetSelectedCadCom(record);
        EXPECT_EQ(record.m_nComID, c.comId);
        EXPECT_EQ(record.m_nComType, c.type);
        EXPECT_EQ(record.m_ObjId, c.id);
        EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
    }
    CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpDoor, &doors);
}

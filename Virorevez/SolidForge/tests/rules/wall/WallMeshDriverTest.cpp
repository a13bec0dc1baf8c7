// Rule 1050 of walls: the settings it needs, the neighbours its rules name,
// the faces it lays mesh on, and the count and keys of the bodies it adds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "PolylineFixture.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<11> {
    using Lists = CCalAlgMethodWall::MeshLists;
    static void Neighbours(CCalEntity* e, CCalItem* item, Lists& lists)
    {
        CCalAlgMethodWall::CollectMeshNeighbours(e, item, lists);
    }
    static std::vector<CGeBorder> Faces(CComProp* prop, int type)
    {
        std::vector<CGeBorder> faces;
        CCalAlgMethodWall::CollectMeshFaces(prop, type, faces);
        return faces;
    }
};

namespace sfwallmeshdriver_test {
namespace {

using Access = CCalAlgMethodWallTestAccess<11>;
using sfvalues::Bag;

const Bag kSettings = {{"钢丝网片宽度(mm)", CPropVariant("300")},
                       {"形成阴角短边宽度(mm)>", CPropVariant("50")},
                       {"计算阴角钢丝网片", CPropVariant("1")}};

class MeshDriverTest : public sftest::WallNeighbourTest {
protected:
    void SetUp() override
    {
        WallNeighbourTest::SetUp();
        m_left = sftest::Polyline({{0, 120, 0}, {6000, 120, 0}}, false);
        m_right = sftest::Polyline({{0, -120, 0}, {6000, -120, 0}}, false);
    }
    // The wall W3 of the run test: 304, (0,0)-(6000,0), 240 thick, 0-3000,
    // between the columns KA and KB, 400 x 400 centred on its ends' outside.
    CCalEntity* Scene(const Bag& more = {}, std::vector<AcDbEntity*> solids = {})
    {
        Bag bag = {{"d_dStartDibg", 0.0},
                   {"d_dEndDibg", 0.0},
                   {"d_BgOfStartPt", 3000.0},
                   {"d_BgOfEndPt", 3000.0},
                   {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
                   {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
                   {"LeftBxOfWall", CPropVariant(m_left.get())},
                   {"RightBxOfWall", CPropVariant(m_right.get())},
                   {"TSWNUMBER", 7}};
        bag.insert(bag.end(), more.begin(), more.end());
        CCalEntity* w = Add(304, bag, std::move(solids));
        Outline(w, 0, -120, 6000, 120);
        // The columns once: every entity added is related to them.
        for (double x : {-400.0, 6000.0}) {
            if (m_columns == 2) break;
            CCalEntity* c = Add(201, {{"d_dDibg", 0.0}, {"d_dDingbg", 3000.0}}, {});
            Outline(c, x, -200, x + 400, 200);
            ++m_columns;
        }
        return w;
    }
    CCalItem* MeshItem(CCalEntity* w, const Bag& attrs, const std::vector<int>& rules)
    {
        CCalItem* item = Item(w, 30405, "m2", {}, attrs);
        for (int id : rules) item->AddCalAlgRule(&m_rule, 3000000 + id);
        return item;
    }
    int Run(CCalEntity* w, CCalItem* item)
    {
        m_rule.InitValue();
        return m_rule.DoCal(w, item, 3001050);
    }
    static CPropVariant* Key(CCalEntity* w, const std::string& key)
    {
        CPropVariant* v = nullptr;
        return w->GetPropW()->GetPropW(key, v) ? v : nullptr;
    }
    static int Number(CCalEntity* w) { return Key(w, "TSWNUMBER")->GetAsInteger(); }
    // Lines drawn in the drawing, as the id list of a bag key.
    CPropVariant Drawn(const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines)
    {
        AcDbObjectIdArray ids;
        for (const auto& [a, b] : lines) {
            AcDbBlockTableRecord* space = nullptr;
            acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite);
            AcDbObjectId id;
            auto* line = new AcDbLine(a, b);
            space->appendAcDbEntity(id, line);
            line->close();
            space->close();
            ids.push_back(id);
        }
        return CPropVariant(ids);
    }
    AcDbDatabase m_db;
    int m_columns = 0;
    std::unique_ptr<AcDbPolyline> m_left, m_right;
    CCalAlgMethodWall m_rule;
};

TEST_F(MeshDriverTest, WallBetweenTwoColumnsGetsFourCornerStrips)
{
    CCalEntity* w = Scene();
    CCalItem* item = MeshItem(w, kSettings, {1050, 2052});
    EXPECT_EQ(Run(w, item), 1);
    // Each face meets a column at each end; the columns stand 80 beyond the
    // faces: corners, each strip 300 wide and 3000 high, both sides
    // counted: 4 x 2 x 300 x 3000.
    EXPECT_NEAR(m_rule.GetArea(), 4 * 2 * 300.0 * 3000, 1e-2);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(item->GetCalSolid().size(), 4u);
    EXPECT_EQ(Number(w), 4);
    for (int n = 1; n <= 4; ++n) {
        const CPropVariant* key = Key(w, "TSWWAY" + qncommon::SimpleStr(n, 3));
        ASSERT_NE(key, nullptr) << n;
        EXPECT_EQ(key->GetAsInteger(), 0) << n;
    }
}

TEST_F(MeshDriverTest, SlabStripsAreSweptAndKeyedAlongTheirPath)
{
    CCalEntity* w = Scene({}, {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    CCalEntity* slab = Add(401, {{"BANTYPE", 0}, {"TOPBG", 3000.0}, {"Width", CPropVariant("120")}},
                           {sftest::Box(-1000, -1000, 2880, 8000, 2000, 120)});
    Outline(slab, -1000, -1000, 7000, 1000);
    CCalItem* item = MeshItem(w, kSettings, {1050, 2052, 2056});
    EXPECT_EQ(Run(w, item), 1);
    // The column strips end at the underside 2880; each face then gets its
    // slab strip, 150 down and 150 out, 6000 long, after its two column
    // strips: bodies 3 and 6 are swept along their path.
    EXPECT_NEAR(m_rule.GetArea(), 4 * 2 * 300.0 * 2880 + 2 * 2 * 300.0 * 6000, 1e-1);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(Number(w), 6);
    for (int n = 1; n <= 6; ++n) {
        const CPropVariant* key = Key(w, "TSWWAY" + qncommon::SimpleStr(n, 3));
        ASSERT_NE(key, nullptr) << n;
        EXPECT_EQ(key->GetAsInteger(), n % 3 == 0 ? 1 : 0) << n;
    }
}

TEST_F(MeshDriverTest, MissingSettingEndsTheRuleUntouched)
{
    for (std::size_t drop = 0; drop < kSettings.size(); ++drop) {
        Bag attrs = kSettings;
        attrs.erase(attrs.begin() + static_cast<long>(drop));
        CCalEntity* w = Scene();
        CCalItem* item = MeshItem(w, attrs, {1050, 2052});
        EXPECT_EQ(Run(w, item), 0) << kSettings[drop].first;
        EXPECT_TRUE(item->GetCalSolid().empty()) << kSettings[drop].first;
        EXPECT_EQ(Number(w), 7) << kSettings[drop].first;
    }
    // The short side's name ends in ">": without it the name is another.
    Bag plain = kSettings;
    plain[1].first = "形成阴角短边宽度(mm)";
    CCalEntity* w = Scene();
    EXPECT_EQ(Run(w, MeshItem(w, plain, {1050, 2052})), 0);
}

TEST_F(MeshDriverTest, OuterOutlineRequiredForTheOuterPart)
{
    Bag outerOnly = kSettings;
    outerOnly.emplace_back("计算部位", CPropVariant("1"));
    CCalEntity* w = Scene();
    EXPECT_EQ(Run(w, MeshItem(w, outerOnly, {1050, 2052})), 0);
    EXPECT_EQ(Number(w), 7);
    // The part off an empty outline is the whole face.
    Bag offOnly = kSettings;
    offOnly.emplace_back("计算部位", CPropVariant("2"));
    EXPECT_EQ(Run(w, MeshItem(w, offOnly, {1050, 2052})), 1);
    EXPECT_EQ(Number(w), 4);
}

TEST_F(MeshDriverTest, PartOfEachFaceAgainstTheOuterOutline)
{
    // The faces run y = 120 and y = -120 from x 0 to 6000; KA stands at
    // the start, KB at the end, each strip 2 x 300 x 3000.
    const double strip = 2 * 300.0 * 3000;
    struct Case {
        const char* what;
        int part;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> outer;
        int result, strips;
    } cases[] = {
        // On the outline: of y = 120 both pieces on it, 0-1000 (KA's strip)
        // and 5000-6000 (KB's); y = -120 lies off it.
        {"on, every piece", 1, {{{0, 120, 0}, {1000, 120, 0}}, {{5000, 120, 0}, {6000, 120, 0}}}, 1, 2},
        {"on, no face on it", 1, {{{0, 5000, 0}, {6000, 5000, 0}}}, 1, 0},
        // Off the outline: of y = 120 both pieces off it, 0-2000 (KA's strip)
        // and 3000-6000 (KB's); y = -120 whole.
        {"off, every piece", 2, {{{2000, 120, 0}, {3000, 120, 0}}}, 1, 4},
        {"other value: whole faces", 3, {{{2000, 120, 0}, {3000, 120, 0}}}, 1, 4},
    };
    for (const Case& c : cases) {
        CCalEntity* w = Scene({{"idArr_WQWBX", Drawn(c.outer)}});
        Bag attrs = kSettings;
        attrs.emplace_back("计算部位", CPropVariant(std::to_string(c.part)));
        CCalItem* item = MeshItem(w, attrs, {1050, 2052});
        EXPECT_EQ(Run(w, item), c.result) << c.what;
        EXPECT_EQ(Number(w), c.strips) << c.what;
        EXPECT_EQ(item->GetCalSolid().size(), static_cast<std::size_t>(c.strips)) << c.what;
        EXPECT_NEAR(m_rule.GetArea(), c.strips * strip, 1e-2) << c.what;
    }
}

TEST_F(MeshDriverTest, FullCoverFacesAreCountedFirstWithoutAKey)
{
    Bag cover = kSettings;
    cover.emplace_back("外墙满铺钢丝网片", CPropVariant("1"));
    // A full-cover border along the wall's middle: one face 6000 x 3000,
    // then the four strips, numbered 2 to 5.
    CCalEntity* w = Scene({{"idArr_MANPU", Drawn({{{0, 0, 0}, {6000, 0, 0}}})}},
                          {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    CCalItem* item = MeshItem(w, cover, {1050, 2052});
    EXPECT_EQ(Run(w, item), 1);
    EXPECT_EQ(Number(w), 5);
    EXPECT_EQ(item->GetCalSolid().size(), 5u);
    EXPECT_NEAR(m_rule.GetArea(), 2 * 6000.0 * 3000 + 4 * 2 * 300.0 * 3000, 1e-1);
    EXPECT_EQ(Key(w, "TSWWAY" + qncommon::SimpleStr(1, 3)), nullptr);
    for (int n = 2; n <= 5; ++n) {
        const CPropVariant* key = Key(w, "TSWWAY" + qncommon::SimpleStr(n, 3));
        ASSERT_NE(key, nullptr) << n;
        EXPECT_EQ(key->GetAsInteger(), 0) << n;
    }
    // A wall without edge lines has no face: the count is the full cover's.
    CCalEntity* bare = Add(302,
                           {{"d_dStartDibg", 0.0},
                            {"d_dEndDibg", 0.0},
                            {"d_BgOfStartPt", 3000.0},
                            {"d_BgOfEndPt", 3000.0},
                            {"TSWNUMBER", 7},
                            {"idArr_MANPU", Drawn({{{0, 0, 0}, {6000, 0, 0}}})}},
                           {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    EXPECT_EQ(Run(bare, MeshItem(bare, cover, {1050})), 1);
    EXPECT_EQ(Number(bare), 1);
    // With the flag 0 the borders lay nothing.
    CCalEntity* off = Scene({{"idArr_MANPU", Drawn({{{0, 0, 0}, {6000, 0, 0}}})}},
                            {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    EXPECT_EQ(Run(off, MeshItem(off, kSettings, {1050, 2052})), 1);
    EXPECT_EQ(Number(off), 4);
}

// A full cover along the face that the corner strips stand on: the strips
// leave out what the cover holds, so the cover faces lose nothing when they
// give way to the strips afterwards and the area counted is what the item's
// solids hold.
TEST_F(MeshDriverTest, FullCoverAndStripsOnOneFaceCountNoAreaTwice)
{
    Bag cover = kSettings;
    cover.emplace_back("外墙满铺钢丝网片", CPropVariant("1"));
    CCalEntity* w = Scene({{"idArr_MANPU", Drawn({{{0, 120, 0}, {6000, 120, 0}}})}},
                          {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    CCalItem* item = MeshItem(w, cover, {1050, 2052});
    EXPECT_EQ(Run(w, item), 1);
    ASSERT_EQ(item->GetCalSolid().size(), 5u);
    double held = 0.0;
    for (const AcDbEntity* solid : item->GetCalSolid()) {
        double volume = 0.0, area = 0.0;
        CEntityFactory::Instance()->getMassProp(solid, volume, area);
        held += area;
    }
    EXPECT_NEAR(m_rule.GetArea(), held, 1.0);
}

// An infill wall standing on another wall: its strip along the joint does
// not leave out the full cover, so the cover face gives way to it afterwards
// and counts only the area it keeps.
TEST_F(MeshDriverTest, FullCoverOfAnInfillWallCountsWhatTheStripsLeaveIt)
{
    const Bag levels = {{"d_dStartDibg", 3000.0},
                        {"d_dEndDibg", 3000.0},
                        {"d_BgOfStartPt", 6000.0},
                        {"d_BgOfEndPt", 6000.0},
                        {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
                        {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
                        {"Width", CPropVariant("200")},
                        {"TSWNUMBER", 0}};
    CCalEntity* below = Add(302,
                            {{"d_dStartDibg", 0.0},
                             {"d_dEndDibg", 0.0},
                             {"d_BgOfStartPt", 3000.0},
                             {"d_BgOfEndPt", 3000.0},
                             {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
                             {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)}},
                            {});
    Outline(below, 0, -100, 6000, 100);
    auto run = [&](bool cover, CCalItem*& item) {
        Bag bag = levels;
        if (cover) bag.emplace_back("idArr_MANPU", Drawn({{{0, 100, 0}, {6000, 100, 0}}}));
        CCalEntity* infill = Add(306, bag, {sftest::Box(0, -100, 3000, 6000, 200, 3000)});
        Outline(infill, 0, -100, 6000, 100);
        Bag attrs = kSettings;
        attrs.emplace_back("外墙满铺钢丝网片", CPropVariant(cover ? "1" : "0"));
        item = MeshItem(infill, attrs, {1050, 2054});
        EXPECT_EQ(Run(infill, item), 1);
        return m_rule.GetArea();
    };
    CCalItem* plain = nullptr;
    CCalItem* covered = nullptr;
    const double strips = run(false, plain);
    ASSERT_GT(strips, 0.0);
    const double all = run(true, covered);
    ASSERT_EQ(covered->GetCalSolid().size(), plain->GetCalSolid().size() + 1);
    double volume = 0.0, kept = 0.0;
    CEntityFactory::Instance()->getMassProp(covered->GetCalSolid().front(), volume, kept);
    EXPECT_LT(kept, 2 * 6000.0 * 3000 - 1000.0);
    EXPECT_NEAR(all - strips, kept, 1.0);
}

// A column whose solid the solid service cannot trust is not cut out of the
// full cover: the face stays whole and the item gets an error line.
TEST_F(MeshDriverTest, FullCoverKeepsItsFaceWhereAColumnIsRefused)
{
    Bag cover = kSettings;
    cover.emplace_back("外墙满铺钢丝网片", CPropVariant("1"));
    CCalEntity* w = Scene({{"idArr_MANPU", Drawn({{{0, 0, 0}, {6000, 0, 0}}})}},
                          {sftest::Box(0, -120, 0, 6000, 240, 3000)});
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    Add(201, {{"d_dDibg", 0.0}, {"d_dDingbg", 3000.0}}, {bad});
    CCalItem* item = MeshItem(w, cover, {1050, 2052});
    CProjectCal::Instance()->ClearErrorIogInfo();
    EXPECT_EQ(Run(w, item), 1);
    ASSERT_FALSE(item->GetCalSolid().empty());
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(item->GetCalSolid().front(), volume, area);
    EXPECT_NEAR(area, 2 * 6000.0 * 3000, 1.0);
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

// A wall solid that the solid service cannot intersect with: the full cover
// is not trimmed to the wall, stays as built over its border and the item
// gets an error line.
TEST_F(MeshDriverTest, FullCoverKeepsItsFaceWhereTheWallIsRefused)
{
    Bag cover = kSettings;
    cover.emplace_back("外墙满铺钢丝网片", CPropVariant("1"));
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    CCalEntity* w = Scene({{"idArr_MANPU", Drawn({{{0, 0, 0}, {6000, 0, 0}}})}}, {bad});
    CCalItem* item = MeshItem(w, cover, {1050});
    CProjectCal::Instance()->ClearErrorIogInfo();
    EXPECT_EQ(Run(w, item), 1);
    ASSERT_FALSE(item->GetCalSolid().empty());
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(item->GetCalSolid().front(), volume, area);
    EXPECT_NEAR(area, 2 * 6000.0 * 3000, 1.0);
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(MeshDriverTest, RulesNameTheNeighbours)
{
    CCalEntity* w = Scene();
    CCalEntity* brick = Add(305, {}, {});
    CCalEntity* concrete = Add(302, {}, {});
    CCalEntity* beam = Add(101, {}, {});
    Access::Lists none;
    Access::Neighbours(w, MeshItem(w, kSettings, {1050}), none);
    EXPECT_TRUE(none.walls.empty() && none.columns.empty() && none.beams.empty() && none.slabs.empty());
    EXPECT_EQ(none.bricks, (std::vector<CCalEntity*>{brick}));  // 304 (not the wall itself), then 305

    Access::Lists named;
    Access::Neighbours(w, MeshItem(w, kSettings, {1050, 2054, 2055, 2052, 2052}), named);
    EXPECT_EQ(named.walls, (std::vector<CCalEntity*>{concrete}));
    EXPECT_EQ(named.beams, (std::vector<CCalEntity*>{beam}));
    EXPECT_EQ(named.columns.size(), 2u);  // the rule twice: each column once
    // So the rule named twice lays each column's strips once.
    CCalItem* twice = MeshItem(w, kSettings, {1050, 2052, 2052});
    EXPECT_EQ(Run(w, twice), 1);
    EXPECT_EQ(twice->GetCalSolid().size(), 4u);
    EXPECT_NEAR(m_rule.GetArea(), 4 * 2 * 300.0 * 3000, 1e-2);
    // Without a rule the run lays nothing and counts 0.
    EXPECT_EQ(Run(w, MeshItem(w, kSettings, {1050})), 1);
    EXPECT_EQ(Number(w), 0);
}

TEST_F(MeshDriverTest, FacesFromTheEdgeLinesOrTheInfillBand)
{
    struct Case {
        double length;
        std::size_t faces;
    } cases[] = {{1.0, 0}, {1.0000009, 0}, {1.00001, 1}};
    for (const Case& c : cases) {
        auto line = sftest::Polyline({{0, 0, 0}, {c.length, 0, 0}}, false);
        auto e = Entity(302, {{"RightBxOfWall", CPropVariant(line.get())}});
        EXPECT_EQ(Access::Faces(e->GetPropW(), 302).size(), c.faces) << c.length;
    }
    auto none = Entity(302, {});
    EXPECT_TRUE(Access::Faces(none->GetPropW(), 302).empty());
    CCalEntity* bare = Add(302, {{"TSWNUMBER", 7}}, {});
    EXPECT_EQ(Run(bare, MeshItem(bare, kSettings, {1050})), 1);
    EXPECT_EQ(Number(bare), 0);

    // An infill wall: the band's two long sides, the second from the end
    // back to the start.
    auto infill = Entity(306, {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
                               {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
                               {"Width", CPropVariant("200")}});
    const std::vector<CGeBorder> band = Access::Faces(infill->GetPropW(), 306);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_NEAR(band[0].GetPointBegin().x, 0.0, 1e-6);
    EXPECT_NEAR(band[0].GetPointEnd().x, 6000.0, 1e-6);
    EXPECT_NEAR(band[1].GetPointBegin().x, 6000.0, 1e-6);
    EXPECT_NEAR(band[1].GetPointEnd().x, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(band[0].GetPointBegin().y - band[1].GetPointBegin().y), 200.0, 1e-6);
}

}  // namespace
}  // namespace sfwallmeshdriver_test

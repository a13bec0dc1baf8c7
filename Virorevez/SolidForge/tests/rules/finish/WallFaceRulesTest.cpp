// Wall and column faces: the guard on the related wall, the face of each
// item kind, the deductions on the item's own faces, the band cuts and the
// side and pass-through deductions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProjectDb/CSLComponentManager.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbDatabase.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "BagEdit.h"
#include "FinishRuleFixture.h"

namespace sfwallfacetest {
namespace {

using namespace sffinishfixture;

// A column view with a fixed body and a fixed deduction solid.
class FixedPoleView : public CModelViewPole {
public:
    FixedPoleView(AcDbEntity* body, AcDbEntity* deduction) : m_body(body), m_deduction(deduction) {}
    ~FixedPoleView() override
    {
        delete m_body;
        delete m_deduction;
    }

protected:
    AcDbEntity* CreatePoleSolid() override { return CEntityFactory::Instance()->clone(m_body); }
    AcDbEntity* CreatePoleSubtractSolid() override { return CEntityFactory::Instance()->clone(m_deduction); }

private:
    AcDbEntity* m_body;
    AcDbEntity* m_deduction;
};


class WallFaceRulesTest : public FinishRuleTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        FinishRuleTest::TearDown();
    }
    // A wall face 3000 long along y = 0 from 0 to 3000, on a wall 200 thick
    // behind it (y -200..0) that is a neighbour.
    CCalEntity* FaceOnWall(const Bag& more = {}, int type = 704)
    {
        CCalEntity* face = Add(type, With(Line(0, 3000, 0, 0, 3000), more), {0, -0.015, 3000, 0.015});
        m_wall = Block(302, 0, -200, 3000, 0, 0, 3000);
        return face;
    }
    static sftest::Body Extents(CCalItem* item) { return sftest::MeasuredInPlace(item->GetCalSolid().at(0)); }

    CCalEntity* m_wall = nullptr;
};

TEST_F(WallFaceRulesTest, GuardOnTheRelatedWall)
{
    struct Case {
        const char* what;
        int type;
        bool relate;
        int wallType;  // 0: no stored wall
        int rule;
        int result;
        bool measured;
    } cases[] = {
        {"704 without a wall, base rule", 704, false, 0, 1087, 1, false},
        {"704 without a wall, a deduction", 704, false, 0, 3037, 1, false},
        {"704 without a wall, an addition", 704, false, 0, 2001, 1, false},
        {"705 on a zero wall", 705, true, 301, 1087, 1, false},
        {"704 on a curtain wall", 704, true, 309, 1087, 1, false},
        {"707 without a wall is measured", 707, false, 0, 1087, 1, true},
        {"704 on a wall not in the run", 704, true, 0, 1087, 1, true},
        {"704 on a concrete wall", 704, true, 302, 1087, 1, true},
        {"an addition answers 0", 704, true, 302, 2001, 0, false},
        {"an unrouted rule answers 0", 704, true, 302, 3999, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntitesManager::Release();
        Bag bag = Line(0, 3000, 0, 0, 3000);
        bag.pop_back();
        if (c.relate)
            bag.push_back({"id_RelateWall", c.wallType ? CPropVariant(StoredWall(c.wallType, {}))
                                                       : CPropVariant(AcDbObjectId().setFromOldId(4242))});
        CCalEntity* face = Add(c.type, bag);
        CCalItem* item = Item(face, c.type * 100 + 5, "m2");
        const Values v = Run(face, item, c.rule);
        EXPECT_EQ(v.result, c.result);
        if (c.measured)
            EXPECT_NEAR(v.area, 1.8e7, 1.0);
        else
            sfrules::ExpectNoValues(v, c.what);
    }
}

TEST_F(WallFaceRulesTest, FaceOfEachItemKind)
{
    const double slope = std::tan(M_PI / 6);  // 30° bottom over 3000
    const AcGeVector3d up30(-std::sin(M_PI / 6), 0, std::cos(M_PI / 6));
    struct Case {
        const char* what;
        int itemId;
        Bag props, attrs;
        double endBottom;  // the bottom at the end (start 0)
        double area;       // both sides
        double low, high;  // z extents
    } cases[] = {
        // 3000 x 3000 both sides.
        {"whole face", 70405, {}, {}, 0, 1.8e7, 0, 3000},
        {"general, own band", 70401, {}, Own(), 0, 1.8e7, 0, 3000},
        // 1200 to 2100: 900 x 3000 x 2.
        {"general 1200 + 900", 70401, {}, With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "900")), 0,
         5.4e6, 1200, 2100},
        // A number from the bottom with the height label keeps the top.
        {"general 1200, own height", 70401, {}, With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "装饰高度")),
         0, 1.08e7, 1200, 3000},
        {"skirting 150", 70404, Text("TJXHigh", "150"), {}, 0, 9e5, 0, 150},
        {"dado 1200", 70403, Text("QunHigh", "1200"), {}, 0, 7.2e6, 0, 1200},
        // Form 1 on a bottom sloped 30°: 150 / cos 30° = 173.2 upright all along.
        {"skirting on a sloped bottom", 70404, Text("TJXHigh", "150"), {}, 3000 * slope,
         150 / std::cos(M_PI / 6) * 3000 * 2, 0, 3000 * slope + 150 / std::cos(M_PI / 6)},
        // A band lower than 1 mm is kept 0.6 / cos 30° upright as well.
        {"low skirting on a sloped bottom", 70404, Text("TJXHigh", "0.6"), {}, 3000 * slope,
         0.6 / std::cos(M_PI / 6) * 3000 * 2, 0, 3000 * slope + 0.6 / std::cos(M_PI / 6)},
        // Form 0: level at the higher bottom + 150 over the sloped bottom:
        // (1732.05 + 150) x 3000 - 1732.05 x 3000 / 2, both sides.
        {"skirting form 0", 70404, Text("TJXHigh", "150"), Text("墙底变斜，踢脚顶部形式", "0"), 3000 * slope,
         ((3000 * slope + 150) * 3000 - 3000 * slope * 3000 / 2) * 2, 0, 3000 * slope + 150},
    };
    const AcDbObjectId slopedWall = StoredWall(302, {{"DownVector", CPropVariant(up30)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag bag = With(Line(0, 3000, 0, 0, 3000), c.props);
        for (auto& [name, value] : bag)
            if (name == "id_RelateWall" && c.endBottom > 0) value = CPropVariant(slopedWall);
        for (auto& [name, value] : bag)
            if (name == "d_dEndDibg") value = CPropVariant(c.endBottom);
        if (c.endBottom > 0)
            for (auto& [name, value] : bag)
                if (name == "d_dStartDingbg" || name == "d_dEndDingbg") value = CPropVariant(3000.0 + c.endBottom);
        CCalEntity* face = Add(704, bag);
        CCalItem* item = Item(face, c.itemId, "m2", c.attrs);
        const Values v = Run(face, item, 1087);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 2.0);
        EXPECT_NEAR(v.length, 3000, 1e-6);
        const sftest::Body b = Extents(item);
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 0.01);
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 0.01);
    }
}

TEST_F(WallFaceRulesTest, SkirtingBandStaysOnItsWall)
{
    // A face 0..3000 on a wall whose bottom is tilted 30°: a skirting of
    // -150 has no band (it once grew to 150 x 150 over the tilt); one of
    // 4000 stops at the face's top.
    const AcGeVector3d up30(-std::sin(M_PI / 6), 0, std::cos(M_PI / 6));
    const AcDbObjectId sloped = StoredWall(302, {{"DownVector", CPropVariant(up30)}});
    struct Case {
        const char* what;
        const char* height;
        bool onSlopedWall;
        int result;
        double high;
    } cases[] = {
        {"skirting -150 on a sloped bottom", "-150", true, 0, 0},
        {"skirting -150", "-150", false, 0, 0},
        {"skirting 4000 above the top", "4000", false, 1, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag bag = With(Line(0, 3000, 0, 0, 3000), Text("TJXHigh", c.height));
        if (c.onSlopedWall) sftest::SetValue(bag, "id_RelateWall", CPropVariant(sloped));
        CCalEntity* face = Add(704, bag);
        CCalItem* item = Item(face, 70404, "m2");
        EXPECT_EQ(Run(face, item, 1087).result, c.result);
        if (c.result == 1) {
            EXPECT_NEAR(Extents(item).ext.maxPoint().z, c.high, 0.01);
        } else {
            EXPECT_TRUE(item->GetCalSolid().empty());
        }
    }
}

TEST_F(WallFaceRulesTest, FormulaTopsAndWallPlanes)
{
    // The mean height and the length in metres.
    CCalEntity* face = Add(704, Line(0, 3000, 0, 0, 3000));
    EXPECT_EQ(Run(face, Item(face, 70405, "m2"), 1087).formula, "3*3");
    // A face line of no length builds no face and writes no formula.
    CCalEntity* point = Add(704, Line(0, 0, 0, 0, 3000));
    const Values unmeasured = Run(point, Item(point, 70405, "m2"), 1087);
    EXPECT_EQ(unmeasured.result, 0);
    EXPECT_EQ(unmeasured.formula, "");
    // Tops 3000 and 3600: a trapezoid, (3000 + 3600) / 2 x 3000 x 2.
    CCalEntity* trapezoid = Add(704, Line(0, 3000, 0, 0, 3000, 3600));
    const Values t = Run(trapezoid, Item(trapezoid, 70405, "m2"), 1087);
    EXPECT_NEAR(t.area, 1.98e7, 2.0);
    EXPECT_EQ(t.formula, "3.3*3");
    // Top not above the bottom: nothing.
    CCalEntity* flat = Add(704, Line(0, 3000, 0, 3000, 3000));
    CCalItem* none = Item(flat, 70405, "m2");
    EXPECT_EQ(Run(flat, none, 1087).result, 0);
    EXPECT_TRUE(none->GetCalSolid().empty());
    // A general item without "起算标高(mm)": nothing.
    EXPECT_EQ(Run(face, Item(face, 70401, "m2"), 1087).result, 0);

    // The wall's top falls from 3000 at x 0 to 2700 at x 3000 (normal down
    // into the wall); "jdbg" "$qzbwdingbg" with the own-top flag 0 cuts the
    // face by it: (3000 + 2700) / 2 x 3000 x 2.
    const AcGeVector3d down = AcGeVector3d(-0.1, 0, -1).normal();
    const AcDbObjectId wall = StoredWall(302, {{"TopVector", CPropVariant(down)}});
    int n = 0;
    for (const char* jdbg : {"$qzbwdingbg", "3000", ""}) {
        SCOPED_TRACE(jdbg);
        int comId = 0;
        ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(704, "M" + std::to_string(++n), 1, comId), 1);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'jdbg', 'jdbg', ?, 2)",
            {std::to_string(comId), jdbg});
        CSLComponentManager::Instance()->ResetCache();
        Bag bag = Line(0, 3000, 0, 0, 3000);
        bag.back() = {"id_RelateWall", CPropVariant(wall)};
        CCalEntity* e = Add(704, bag);
        e->SetComID(comId);
        const Values v = Run(e, Item(e, 70405, "m2"), 1087);
        EXPECT_NEAR(v.area, std::string(jdbg) == "$qzbwdingbg" ? 1.71e7 : 1.8e7, 2.0);
    }
}

TEST_F(WallFaceRulesTest, GeneralBandOnASlopedWallBottom)
{
    // A general band 1200 to 2100 reads its bottom from the item, so the
    // wall's sloped bottom (rising 30° from z 0 at x 0) cuts it; the same
    // band on a level wall keeps 900 x 3000.
    const AcGeVector3d up30(-std::sin(M_PI / 6), 0, std::cos(M_PI / 6));
    const Bag band = With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "900"));
    for (bool sloped : {true, false}) {
        SCOPED_TRACE(sloped);
        Bag bag = Line(0, 3000, 0, 0, 3000);
        bag.back() = {"id_RelateWall", CPropVariant(StoredWall(302, sloped ? Bag{{"DownVector", CPropVariant(up30)}}
                                                                           : Bag{}))};
        CCalEntity* e = Add(704, bag);
        const Values v = Run(e, Item(e, 70401, "m2", band), 1087);
        // The bottom plane z = x tan 30° meets 1200 at 2078.5 and 2100 at
        // 3637: what stays above it between 1200 and 2100 is 900 x 2078.5
        // plus the part from 2078.5 to 3000 above the plane.
        const double t = std::tan(M_PI / 6), x1 = 1200 / t;
        const double kept = 900 * x1 + (2100 * (3000 - x1) - t * (3000 * 3000 - x1 * x1) / 2);
        EXPECT_NEAR(v.area, sloped ? kept * 2 : 5.4e6, 5.0);
    }
}

TEST_F(WallFaceRulesTest, SlantedFaceTakesTheTiltOfTheNearerWallFace)
{
    // A tilt along the floor never rises: whatever is built is finite.
    {
        Bag flat = With(Line(0, 3000, 0, 0, 3000), {{"n_nIsXQiang", CPropVariant(1)}});
        flat.push_back({"vctDir", CPropVariant(AcGeVector3d(1, 0, 0))});
        CCalEntity* e = Add(704, flat);
        const Values v = Run(e, Item(e, 70405, "m2"), 1087);
        EXPECT_TRUE(std::isfinite(v.area) && std::isfinite(v.volume)) << v.area;
    }
    // The wall's right edge runs along y = 0 (where the line starts), its
    // left edge along y = -200: the line lies nearer the right edge and
    // takes "vctRight".
    const AcGeVector3d right = AcGeVector3d(0, 1, 10).normal(), left = AcGeVector3d(0, -1, 10).normal();
    auto edge = [](double y) { return CPropVariant(sftest::Polyline({{0, y, 0}, {3000, y, 0}}, false).get()); };
    const AcDbObjectId wall = StoredWall(302, {{"LeftBxOfWall", edge(-200)}, {"RightBxOfWall", edge(0)}});
    Bag bag = Line(0, 3000, 0, 0, 3000);
    bag.back() = {"id_RelateWall", CPropVariant(wall)};
    bag.push_back({"n_nIsXQiang", CPropVariant(1)});
    bag.push_back({"vctDir", CPropVariant(AcGeVector3d(0, 0, 1))});
    bag.push_back({"vctLeft", CPropVariant(left)});
    bag.push_back({"vctRight", CPropVariant(right)});
    CCalEntity* e = Add(704, bag);
    CCalItem* item = Item(e, 70405, "m2");
    ASSERT_EQ(Run(e, item, 1087).result, 1);
    // Leaning towards +y by 3000 / 10 at the top.
    const sftest::Body b = Extents(item);
    EXPECT_NEAR(b.ext.maxPoint().y, 300, 1.0);
    EXPECT_NEAR(b.ext.minPoint().y, 0, 1.0);
}

TEST_F(WallFaceRulesTest, DeductionsCutTheItemsFacesAndPutThemBack)
{
    // A door 900 wide, 2100 high through the wall and the face.
    CCalEntity* face = FaceOnWall(Text("TJXHigh", "150"));
    Block(601, 1000, -200, 1900, 100, 0, 2100);
    struct Case {
        const char* unit;
        double length;
    } cases[] = {{"m2", 0}, {"m", 900 * 2100 / 3000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        CCalItem* item = Built(face, 70405, c.unit);
        const Values v = Run(face, item, 3037);
        EXPECT_EQ(v.result, 1);
        // 900 x 2100 both sides.
        EXPECT_NEAR(v.area, 3.78e6, 2.0);
        EXPECT_NEAR(v.length, c.length, 1e-3);
        EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 1.8e7 - 3.78e6, 2.0);
        // The face went back to the line after the shift towards the wall.
        const sftest::Body b = Extents(item);
        EXPECT_NEAR((b.ext.minPoint().y + b.ext.maxPoint().y) / 2, 0.0, 1e-6);
    }
    // No faces: 1 and nothing.
    CCalEntity* plain = Add(704, Line(0, 3000, 0, 0, 3000));
    CCalItem* empty = Item(plain, 70405, "m2");
    const Values none = Run(plain, empty, 3037);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "no faces");
}

TEST_F(WallFaceRulesTest, DeductionsTestTheFaceWhereTheirRuleMovesIt)
{
    // A face along y = 0 facing +y with the move vector (0, 50): rule 3037
    // tests and cuts it 0.03 and then 10 towards its wall, an offset face
    // 0.03 and 50 (the move vector). A door 900 x 2100 whose solid spans
    // the band of y given inside the wall is taken only where the face so
    // moved lies in it; the door's solid and the face stay where they were,
    // and a second face takes the same.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE37=扣门窗洞口\nComType37=601\n");
    struct Case {
        const char* what;
        int offset;
        double y0, y1;
        bool cut;
    } cases[] = {
        {"10 behind, not offset", 0, -20, -5, true},
        {"10 behind, offset", 1, -20, -5, false},
        {"50 behind, not offset", 0, -60, -40, false},
        {"50 behind, offset", 1, -60, -40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        const Bag moved{{"b_bIsGG", CPropVariant(c.offset)},
                        {"vDir_vMoveVector", CPropVariant(AcGeVector3d(0, 50, 0))}};
        CCalEntity* face = Add(704, With(Line(0, 3000, 0, 0, 3000), moved));
        CCalEntity* door = Block(601, 1000, c.y0, 1900, c.y1, 0, 2100);
        AcDbEntity* doorSolid = door->GetModelView()->GetSolidEntity().at(0);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            CCalItem* item = Item(face, 70405, "m2");
            item->AddCalSolid(CEntityFactory::Instance()->CreateFaceBody_extrude(
                {AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0)}, {0.0}, AcGeVector3d(0, 0, 1), 3000));
            const Values v = Run(face, item, 3037);
            EXPECT_EQ(v.result, 1);
            EXPECT_NEAR(v.area, c.cut ? 3.78e6 : 0.0, 2.0);
            const sftest::Body f = Extents(item);
            EXPECT_NEAR(f.ext.minPoint().y, 0.0, 1e-9);
            EXPECT_NEAR(f.ext.maxPoint().y, 0.0, 1e-9);
            const sftest::Body d = sftest::MeasuredInPlace(doorSolid);
            EXPECT_NEAR(d.ext.minPoint().y, c.y0, 1e-9);
            EXPECT_NEAR(d.ext.maxPoint().y, c.y1, 1e-9);
        }
    }
}

TEST_F(WallFaceRulesTest, LengthItemsLoseTheLengthOfTheirBand)
{
    // A door 900 x 2100 through a face 3000 high: the length an item in
    // "m" loses is the area it lost over its own band's height.
    struct Case {
        const char* what;
        int itemId;
        Bag props, attrs;
        double length;
    } cases[] = {
        // 900 x 2100 of a band 3000 high, whatever the skirting's height.
        {"whole face", 70405, Text("TJXHigh", "150"), {}, 900 * 2100 / 3000.0},
        {"whole face, no skirting height", 70405, {}, {}, 900 * 2100 / 3000.0},
        {"skirting 150", 70404, Text("TJXHigh", "150"), {}, 900},
        {"dado 1200", 70403, Text("QunHigh", "1200"), {}, 900},
        {"general 1000 from 0", 70401, Text("TJXHigh", "150"),
         With(Text("起算标高(mm)", "0"), Text("计算高度(mm)", "1000")), 900},
        // From 1200 up to the top: 900 x 900 of a band 1800 high.
        {"general from 1200, own height", 70401, {}, With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "装饰高度")),
         900 * 900 / 1800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* face = FaceOnWall(c.props);
        Block(601, 1000, -200, 1900, 100, 0, 2100);
        const Values v = Run(face, Built(face, c.itemId, "m", c.attrs), 3037);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, c.length, 1e-3);
    }
    // 3073 on a whole face: a beam 300 wide, 500 deep under the top, of a
    // band 3000 high.
    Fresh();
    CCalEntity* face = FaceOnWall(Text("TJXHigh", "150"));
    Block(102, 1000, -200, 1300, 300, 2500, 3000);
    EXPECT_NEAR(Run(face, Built(face, 70405, "m"), 3073).length, 300 * 500 / 3000.0, 1e-3);
    // A skirting of no height has no band: its length is 0, not 0 / 0.
    Fresh();
    face = FaceOnWall(Text("TJXHigh", "0"));
    EXPECT_EQ(Run(face, Item(face, 70404, "m"), 3073).length, 0.0);
}

TEST_F(WallFaceRulesTest, SkirtingCutAndRule3073)
{
    CCalEntity* face = FaceOnWall(Text("TJXHigh", "150"));
    CCalItem* general = Built(face, 70401, "m2", Own());
    // No skirting item yet: 1, nothing.
    Values v = Run(face, general, 3063);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 0.0);
    // With a skirting item the general face loses its part below 150:
    // 3000 x 150 both sides.
    Item(face, 70404, "m");
    v = Run(face, general, 3063);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 9e5, 2.0);
    EXPECT_EQ(v.length, 0.0);
    EXPECT_NEAR(Extents(general).ext.minPoint().z, 150, 0.01);

    // 3073: a beam crossing the face is deducted, the wall the face stands
    // on is not. The beam 300 wide, 500 deep under the top, through the
    // wall and 300 into the room.
    Block(102, 1000, -200, 1300, 300, 2500, 3000);
    CCalItem* whole = Built(face, 70405, "m2");
    v = Run(face, whole, 3073);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 300 * 500 * 2, 2.0);
    // The removed length of the whole face's band, 3000 high.
    EXPECT_NEAR(v.length, 300 * 500 / 3000.0, 1e-3);
    // The wall the face stands on is never deducted, even when the rule
    // names its type.
    {
        sfrules::RuleDescScope rules("[KouJ]\nTYPE73=扣相交梁\nComType73=102,302\n");
        EXPECT_NEAR(Run(face, Built(face, 70405, "m2"), 3073).area, 300 * 500 * 2, 2.0);
    }
    // No faces: zeros and 1.
    const Values none = Run(face, Item(face, 70405, "m2"), 3073);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "no faces");
    // Not described: 0, nothing written.
    {
        sfrules::RuleDescScope rules("[KouJ]\nTYPE37=扣门窗洞口\nComType37=601\n");
        const Values n = Run(face, Built(face, 70405, "m2"), 3073);
        EXPECT_EQ(n.result, 0);
        sfrules::ExpectNoValues(n, "not described");
    }
}

TEST_F(WallFaceRulesTest, PassThroughDeduction)
{
    // A face along x = 0 (facing +x), walls ending at it or passing through,
    // a beam crossing it: 3082 takes beams and slabs, 3030 walls.
    Bag bag = {{"Pt_startPt", CPropVariant(AcGePoint3d(0, 0, 0))},
               {"Pt_endPt", CPropVariant(AcGePoint3d(0, 3000, 0))},
               {"vDir_Dir", CPropVariant(AcGeVector3d(1, 0, 0))},
               {"d_dStartDingbg", CPropVariant(3000.0)},
               {"d_dEndDingbg", CPropVariant(3000.0)},
               {"id_RelateWall", CPropVariant(AcDbObjectId().setFromOldId(9999))}};
    CCalEntity* face = Add(704, bag);
    Block(302, 0, 500, 2000, 700, 0, 3000);     // ends at the face
    Block(302, -500, 1500, 500, 1700, 0, 3000);  // passes through
    Block(101, -1000, 2400, 1000, 2700, 2500, 3000);
    CCalItem* item = Built(face, 70405, "m2");
    Values v = Run(face, item, 3030);
    EXPECT_EQ(v.result, 1);
    // 200 x 3000 both sides: only the wall passing through.
    EXPECT_NEAR(v.area, 1.2e6, 2.0);
    EXPECT_EQ(v.length, 0.0);
    // The beam's outline does not run along the line: kept.
    v = Run(face, item, 3082);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 0.0, 1e-6);
}

TEST_F(WallFaceRulesTest, ArcFaceLosesEveryNeighbourItMeets)
{
    // A quarter arc of radius 3000 about the origin from (3000, 0) to
    // (0, 3000) (bulge tan(22.5°)); a wall ending at it is taken all the
    // same: only the straight face has the shifted tests.
    Bag bag = {{"Pt_startPt", CPropVariant(AcGePoint3d(3000, 0, 0))},
               {"Pt_endPt", CPropVariant(AcGePoint3d(0, 3000, 0))},
               {"d_dBugle", CPropVariant(std::tan(M_PI / 8))},
               {"d_dStartDingbg", CPropVariant(3000.0)},
               {"d_dEndDingbg", CPropVariant(3000.0)},
               {"id_RelateWall", CPropVariant(AcDbObjectId().setFromOldId(9999))}};
    CCalEntity* face = Add(704, bag);
    const double c = 3000 * std::cos(M_PI / 4);
    Block(302, c - 100, c - 100, c + 100, c + 100, 0, 3000);
    CCalItem* item = Built(face, 70405, "m2");
    const Values v = Run(face, item, 3030);
    EXPECT_EQ(v.result, 1);
    EXPECT_GT(v.area, 1e6);
}

TEST_F(WallFaceRulesTest, SideRulesDivideColumnsByTheirSide)
{
    // Face along y = 0 facing +y. A column standing out in front of the
    // wall (y -200..400) and one inside the wall (y -400..5), 400 wide each;
    // one whose plan outline lies far from the line.
    struct Case {
        const char* what;
        std::array<double, 4> plan;
        double y0, y1;
        double front, back;  // area removed by 3016 and 3017
    } cases[] = {
        {"in front", {1000, -200, 1400, 400}, -200, 400, 400 * 3000 * 2, 0},
        {"inside the wall", {1000, -400, 1400, 5}, -400, 5, 0, 400 * 3000 * 2},
        {"outline off the line", {1000, 5000, 1400, 5400}, -200, 400, 0, 0},
        {"no plan outline", {0, 0, 0, 0}, -200, 400, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int rule : {3016, 3017}) {
            Fresh();
            CCalEntity* face = Add(704, Line(0, 3000, 0, 0, 3000));
            Add(201, {}, c.plan, {},
                new FixedPoleView(sftest::Box(1000, c.y0, 0, 400, c.y1 - c.y0, 3000),
                                  sftest::Box(1000, c.y0, 0, 400, c.y1 - c.y0, 3000)));
            CCalItem* item = Built(face, 70405, "m2");
            const Values v = Run(face, item, rule);
            EXPECT_EQ(v.result, 1);
            EXPECT_NEAR(v.area, rule == 3016 ? c.front : c.back, 2.0) << rule;
            EXPECT_NEAR(v.length, v.area / 2, 1e-6);
        }
        // A skirting height of 0 divides nothing: the length of a band 1 high.
        Fresh();
        CCalEntity* zero = Add(704, With(Line(0, 3000, 0, 0, 3000), Text("TJXHigh", "0")));
        Add(201, {}, c.plan, {},
            new FixedPoleView(sftest::Box(1000, c.y0, 0, 400, c.y1 - c.y0, 3000),
                              sftest::Box(1000, c.y0, 0, 400, c.y1 - c.y0, 3000)));
        const Values z = Run(zero, Built(zero, 70405, "m2"), 3016);
        EXPECT_NEAR(z.length, z.area / 2, 1e-6);
    }
}

TEST_F(WallFaceRulesTest, SideRulesOffsetFaceAndColumnBody)
{
    // An offset face built 50 off its line: tested and cut on the line, left
    // where it was.
    Bag offset = With(Line(0, 3000, 0, 0, 3000), {{"b_bIsGG", CPropVariant(1)},
                                                  {"vDir_vMoveVector", CPropVariant(AcGeVector3d(0, 50, 0))},
                                                  {"TJXHigh", CPropVariant(std::string("150"))}});
    CCalEntity* face = Add(704, offset);
    Add(201, {}, {1000, -200, 1400, 400}, {},
        new FixedPoleView(sftest::Box(1000, -200, 0, 400, 600, 3000), sftest::Box(1000, -200, 0, 400, 600, 3000)));
    CCalItem* item = Item(face, 70405, "m2");
    item->AddCalSolid(CEntityFactory::Instance()->CreateFaceBody_extrude({AcGePoint3d(0, 50, 0), AcGePoint3d(3000, 50, 0)},
                                                                         {0.0}, AcGeVector3d(0, 0, 1), 3000));
    const Values v = Run(face, item, 3016);
    EXPECT_NEAR(v.area, 400 * 3000 * 2, 2.0);
    EXPECT_NEAR(v.length, 400 * 3000 / 150.0, 1e-3);
    EXPECT_NEAR(Extents(item).ext.minPoint().y, 50, 1e-6);

    // A column face (705) on floor 1 deducts the column's body under 3016,
    // not its deduction solid (here 1000 high only).
    Fresh();
    CCalEntity* column = Add(705, Line(0, 3000, 0, 0, 3000));
    Add(201, {}, {1000, -200, 1400, 400}, {},
        new FixedPoleView(sftest::Box(1000, -200, 0, 400, 600, 3000), sftest::Box(1000, -200, 0, 400, 600, 1000)));
    EXPECT_NEAR(Run(column, Built(column, 70505, "m2"), 3016).area, 400 * 3000 * 2, 2.0);
    CCalEntity* wallFace = Add(704, Line(0, 3000, 0, 0, 3000));
    EXPECT_NEAR(Run(wallFace, Built(wallFace, 70405, "m2"), 3016).area, 400 * 1000 * 2, 2.0);
}

TEST_F(WallFaceRulesTest, VolumeVariantTakesTheNeighbourDisplacedByTheThickness)
{
    // A layer 20 thick in front of y = 0 (y 0..20) and a column body from
    // y -200 to 10, found behind the layer only (moved 20 along "vDir_Dir"
    // the layer no longer meets it): the back rule takes it, displaced by
    // the thickness to y -180..30, so the whole thickness over its width
    // goes, 400 x 20 x 3000; the front rule leaves it.
    for (int rule : {3017, 3016}) {
        SCOPED_TRACE(rule);
        Fresh();
        CCalEntity* layer = Add(712, With(Line(0, 3000, 0, 0, 3000), Text("hd", "20")));
        Add(201, {}, {1000, -200, 1400, 10}, {},
            new FixedPoleView(sftest::Box(1000, -200, 0, 400, 210, 3000), sftest::Box(1000, -200, 0, 400, 210, 3000)));
        CCalItem* item = Item(layer, 71201, "m3");
        item->AddCalSolid(sftest::Box(0, 0, 0, 3000, 20, 3000));
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_KTCM_BWC_Volume(layer, layer->GetPropW(), item, 712, rule), 1);
        EXPECT_NEAR(m_rule.GetVolume(), rule == 3017 ? 400 * 20 * 3000 : 0, 1.0);
        // The column went back where it was.
        auto* view = dynamic_cast<CModelViewPole*>(m_entities.back()->GetModelView());
        EXPECT_NEAR(sftest::MeasuredInPlace(view->GetPoleSolid()).ext.maxPoint().y, 10, 1e-6);
    }
}

// The first face of the item put in a drawing and closed: the solid service
// can measure and test it but cannot change it, so a subtraction fails.
// The drawing keeps the face; the item lets go of it.
class HeldInDrawing {
public:
    explicit HeldInDrawing(CCalItem* item) : m_slot(item->GetCalSolidSlots().at(0))
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, m_slot), Acad::eOk);
        m_slot->close();
        space->close();
    }
    ~HeldInDrawing() { m_slot = nullptr; }
    HeldInDrawing(const HeldInDrawing&) = delete;
    HeldInDrawing& operator=(const HeldInDrawing&) = delete;

private:
    AcDbDatabase m_db;
    AcDbEntity*& m_slot;
};

std::string Message(const CPropException& e)
{
    std::string text;
    e.GetErrorMessage(text);
    return text;
}

TEST_F(WallFaceRulesTest, FailedSubtractionsThrow)
{
    // A wall through the face (3030), a column in front of it (3016) and a
    // beam crossing it (3073): each is found, and its subtraction fails.
    struct Case {
        const char* what;
        int rule;
    } cases[] = {{"pass-through", 3030}, {"by side", 3016}, {"except the host", 3073}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* face = FaceOnWall();
        Block(302, 1500, -500, 1700, 500, 0, 3000);
        Add(201, {}, {1000, -200, 1400, 400}, {},
            new FixedPoleView(sftest::Box(1000, -200, 0, 400, 600, 3000), sftest::Box(1000, -200, 0, 400, 600, 3000)));
        Block(102, 2000, -200, 2300, 300, 2500, 3000);
        CCalItem* item = Built(face, 70405, "m2");
        const HeldInDrawing held(item);
        CComProp* props = face->GetPropW();
        try {
            if (c.rule == 3030)
                m_rule.AlgRuleSubtract_KCDBX_Metope_Cylinder(face, props, item, 704, c.rule);
            else if (c.rule == 3016)
                m_rule.AlgRuleSubtract_KTCM_Metope_Cylinder(face, props, item, 704, c.rule);
            else
                m_rule.AlgRuleSubtract_ExceptHost_Metope(face, props, item, 704, c.rule);
            ADD_FAILURE() << "no exception";
        } catch (const CPropException& e) {
            EXPECT_EQ(Message(e), "\nBOOL操作失败，导致实体被清空。");
        }
    }
}

TEST_F(WallFaceRulesTest, Rule3073KeepsTheOwnType)
{
    // Another wall face's body crossing this face: the rule names only the
    // own type, and it is deducted all the same.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE73=扣相交\nComType73=704\n");
    CCalEntity* face = FaceOnWall();
    Block(704, 1000, -200, 1300, 300, 2500, 3000);
    const Values v = Run(face, Built(face, 70405, "m2"), 3073);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 300 * 500 * 2, 2.0);
}

TEST_F(WallFaceRulesTest, OffsetArcFaceIsNeverMoved)
{
    // An offset quarter arc of radius 3000 whose move vector is far larger
    // than the face: moved by it (as a straight offset face is under 3039)
    // the face would meet nothing. A wall 200 wide standing across the arc
    // at 45° takes its width out of the face where it stands.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE39=扣墙\nComType39=302\n");
    Bag bag = {{"Pt_startPt", CPropVariant(AcGePoint3d(3000, 0, 0))},
               {"Pt_endPt", CPropVariant(AcGePoint3d(0, 3000, 0))},
               {"d_dBugle", CPropVariant(std::tan(M_PI / 8))},
               {"b_bIsGG", CPropVariant(1)},
               {"vDir_Dir", CPropVariant(AcGeVector3d(-1, -1, 0).normal())},
               {"vDir_vMoveVector", CPropVariant(AcGeVector3d(-5000, -5000, 0))},
               {"d_dStartDingbg", CPropVariant(3000.0)},
               {"d_dEndDingbg", CPropVariant(3000.0)},
               {"id_RelateWall", CPropVariant(AcDbObjectId().setFromOldId(9999))}};
    CCalEntity* face = Add(704, bag);
    const double c = 3000 * std::cos(M_PI / 4);
    Block(302, c - 100, c - 100, c + 100, c + 100, 0, 3000);
    CCalItem* item = Built(face, 70405, "m2");
    const sftest::Body before = Extents(item);
    const Values v = Run(face, item, 3039);
    EXPECT_EQ(v.result, 1);
    EXPECT_GT(v.area, 1e6);
    const sftest::Body after = Extents(item);
    EXPECT_NEAR(after.ext.minPoint().x, before.ext.minPoint().x, 1e-6);
    EXPECT_NEAR(after.ext.maxPoint().y, before.ext.maxPoint().y, 1e-6);
}

TEST_F(WallFaceRulesTest, GeneralBandAboveTheTopGivesNothing)
{
    // From 3500 up to the finish's own top 3000: no band, no face.
    CCalEntity* face = Add(704, Line(0, 3000, 0, 0, 3000));
    CCalItem* item = Item(face, 70401, "m2", With(Text("起算标高(mm)", "3500"), Text("计算高度(mm)", "装饰高度")));
    EXPECT_EQ(Run(face, item, 1087).result, 0);
    EXPECT_TRUE(item->GetCalSolid().empty());
}

}  // namespace
}  // namespace sfwallfacetest

// Strip foundation bodies: the displayed body and its path choice, the body
// the rules measure, the walls solid and the strip-top solid. The strip is
// the 600 x 400 section along x from 0 to 10,000, its bottom at -1500.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbEntity.h"
#include "SolidMeasure.h"

namespace modelviewbasestrip_test {
namespace {

using sffoundation::Bag;
using sffoundation::FoundationTest;
using sffoundation::Path;
using sffoundation::StripBag;

// The part keys ("Extend<part>...") of the strip's start and section points
// over the path from x0 to x1 along y 0.
Bag Part(const std::string& part, double x0, double x1)
{
    const std::string key = "Extend" + part;
    return {{key + "Path", Path(x0, 0, x1, 0)},
            {key + "Startpoint", CPropVariant(AcGePoint3d(x0, 0, 0))},
            {key + "JMLeftPoint", CPropVariant(AcGePoint3d(x0, 300, -1500))},
            {key + "JMRightPoint", CPropVariant(AcGePoint3d(x0, -300, -1500))}};
}

class StripViewTest : public FoundationTest {
protected:
    // A strip of the 600 x 400 component with the extra keys, its view
    // reading its bag.
    CCalEntity* Strip(const Bag& more = {}, int type = 501)
    {
        if (!m_comId) m_comId = StripComponent(600, 400);
        Bag bag = StripBag(0, 0, 10000, 0);
        bag.insert(bag.end(), more.begin(), more.end());
        CCalEntity* e = Add(type, bag, m_comId);
        View(e)->SetComProp(e->GetPropW());
        View(e)->SetComID(m_comId);
        return e;
    }
    static CModelViewBase* View(CCalEntity* e) { return static_cast<CModelViewBase*>(e->GetModelView()); }
    static CCalItem* Ruled(CCalEntity* e, int id, const std::vector<int>& rules, const Bag& attrs = {})
    {
        CCalItem* item = Item(e, id, "m3", attrs);
        for (int rule : rules) item->AddCalAlgRule(nullptr, rule);
        return item;
    }
    // Cushion layers 100 thick at position 0 and 150 thick at position 1.
    static void TwoLayers(CCalEntity* e)
    {
        Item(e, 50103, "m3", {{"垫层厚度(mm)", CPropVariant("100")}, {"垫层相对位置", CPropVariant("0")}});
        Item(e, 50103, "m3", {{"垫层厚度(mm)", CPropVariant("150")}, {"垫层相对位置", CPropVariant("1")}});
    }
    void FloorHeight(const std::string& text) { Sql("UPDATE Floor SET cg = ? WHERE id = 1", {text}); }
    // A component whose section is the outline of the point texts (x across
    // to the left, y up).
    static int ShapeComponent(const std::string& name, int shapeId,
                              const std::vector<std::pair<std::string, std::string>>& outline)
    {
        using Bian = CQNVectorEntityInfo_Bian;
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(501, name, 1, comId), 1);
        CQNVectorBianArray edges;
        for (const auto& [x, y] : outline) edges.push_back(Bian(Bian::Line, CQNVectorEntityInfo_Pt(x, y, "0")));
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(edges));
        sftest::StoreShape(comId, shapeId, name, shape);
        return comId;
    }
    // A component whose 600 x 400 section lies wholly to one side of the
    // insertion point, so that a mirrored section shows.
    static int OneSidedComponent()
    {
        return ShapeComponent("TJ9", 50199, {{"0", "0"}, {"600", "0"}, {"600", "400"}, {"0", "400"}});
    }
    int m_comId = 0;
};

TEST_F(StripViewTest, DisplayedBodyFollowsTheOwnPathOnlyUnderRule1024)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int>> items;  // body items' rules, in order
        bool own;
    } cases[] = {
        {"no body item", {}, false},
        {"first rule 1024", {{1024}}, true},
        {"1024 not first", {{1021, 1024}}, false},
        {"the later item decides: not 1024", {{1024}, {1021}}, false},
        {"the later item decides: 1024", {{1021}, {1024}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The beam part runs from 2000 to 8000.
        CCalEntity* e = Strip(Part("LiangSolid", 2000, 8000));
        for (const auto& rules : c.items) Ruled(e, 50101, rules);
        ASSERT_EQ(View(e)->CreateTTJ_BodySolid(m_comId, 501), 1);
        const std::vector<AcDbEntity*> solids = View(e)->GetSolidEntity();
        ASSERT_EQ(solids.size(), 1u);
        const sftest::Body body = sftest::MeasuredInPlace(solids[0]);
        EXPECT_NEAR(body.volume, 600.0 * 400 * (c.own ? 10000 : 6000), 1);
        EXPECT_NEAR(body.ext.minPoint().x, c.own ? 0 : 2000, 1e-6);
        // The start point's own z gives way to the bottom.
        EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, -1100, 1e-6);
        EXPECT_EQ(solids[0]->colorIndex(), 0);
        EXPECT_EQ(solids[0]->visibility(), AcDb::kVisible);
    }
}

TEST_F(StripViewTest, GenerationPreparesThePathsAndAddsTheBody)
{
    for (int mirrored : {0, 1}) {
        SCOPED_TRACE(mirrored);
        CCalEntity* e = Strip({{"n_nPxSet", CPropVariant(mirrored)}});
        Ruled(e, 50101, {1024});
        const std::vector<AcDbEntity*> solids = View(e)->GetSolidEntity();
        EXPECT_EQ(Int(e, "HasNewPolyLine"), 1);
        ASSERT_EQ(solids.size(), 1u);
        // 0.6 x 0.4 x 10 m from -1500; a mirrored section still runs along
        // the start direction.
        const sftest::Body body = sftest::MeasuredInPlace(solids[0]);
        EXPECT_NEAR(body.volume, 2.4e9, 1);
        EXPECT_NEAR(body.ext.minPoint().x, 0, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().x, 10000, 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
    }
    // Without a path there is no body, and the view stays without one.
    CCalEntity* bare = Strip();
    bare->GetPropW()->GetProps()->Remove("Pl_Path");
    EXPECT_EQ(View(bare)->CreateTTJ_BodySolid(m_comId, 501), 0);
    EXPECT_EQ(View(bare)->IsGenViewCreate(), 0);
}

TEST_F(StripViewTest, MirroredSectionShowsOnlyInTheDisplayedBody)
{
    const int oneSided = OneSidedComponent();
    struct Sides {
        double displayed, plain;
    } sides[2];
    for (int mirrored : {0, 1}) {
        SCOPED_TRACE(mirrored);
        m_comId = oneSided;
        CCalEntity* e = Strip({{"n_nPxSet", CPropVariant(mirrored)}});
        e->SetComID(oneSided);
        Ruled(e, 50101, {1024});
        ASSERT_EQ(View(e)->CreateTTJ_BodySolid(oneSided, 501), 1);
        const sftest::Body shown = sftest::MeasuredInPlace(View(e)->GetSolidEntity()[0]);
        const sftest::Body plain = sftest::Measured(View(e)->CreateTTJ_NormalSolid(e, 0));
        // Both run along the start direction over the whole path.
        EXPECT_NEAR(shown.volume, 2.4e9, 1);
        EXPECT_NEAR(shown.ext.maxPoint().x, 10000, 1e-6);
        EXPECT_NEAR(plain.volume, 2.4e9, 1);
        sides[mirrored] = {shown.ext.minPoint().y + shown.ext.maxPoint().y,
                           plain.ext.minPoint().y + plain.ext.maxPoint().y};
    }
    // The displayed body's section turns to the other side; the plain body
    // keeps the unmirrored one.
    EXPECT_NEAR(std::fabs(sides[0].displayed), 600, 1e-6);
    EXPECT_NEAR(sides[1].displayed, -sides[0].displayed, 1e-6);
    EXPECT_NEAR(sides[1].plain, sides[0].plain, 1e-6);
    EXPECT_NEAR(sides[0].plain, sides[0].displayed, 1e-6);
}

TEST_F(StripViewTest, PlainBodyTakesTheOwnOrTheBeamPath)
{
    CCalEntity* e = Strip(Part("LiangSolid", 2000, 8000));
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        AcDbEntity* solid = View(e)->CreateTTJ_NormalSolid(e, mode);
        ASSERT_TRUE(solid);
        EXPECT_EQ(solid->colorIndex(), 0);
        EXPECT_EQ(solid->visibility(), AcDb::kVisible);
        const sftest::Body body = sftest::Measured(solid);
        EXPECT_NEAR(body.volume, 600.0 * 400 * (mode == 1 ? 6000 : 10000), 1);
        EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
    }
    CCalEntity* off = Strip();
    off->SetFloorID(7);  // a floor the project does not know
    EXPECT_EQ(View(off)->CreateTTJ_NormalSolid(off, 0), nullptr);
}

TEST_F(StripViewTest, WallsSolidIsTheWidestWallUpToTheFloorHeight)
{
    FloorHeight("2900");
    CCalEntity* e = Strip(Part("WallSolid", 0, 10000));
    e->GetPropW()->GetProps()->AddValue("dArr_WidthOfWallOnMe", CPropVariant(AcGeDoubleArray{240, 370}));
    TwoLayers(e);
    AcDbEntity* walls = View(e)->CreateTTJ_WallSolid(e);
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->visibility(), AcDb::kInvisible);
    EXPECT_EQ(walls->colorIndex(), 0);
    // 370 wide, centred, from the cushion's bottom (-1750) to 2900.
    const sftest::Body body = sftest::Measured(walls);
    EXPECT_NEAR(body.volume, 370.0 * 4650 * 10000, 10);
    EXPECT_NEAR(body.ext.minPoint().y, -185, 1e-6);
    EXPECT_NEAR(body.ext.maxPoint().y, 185, 1e-6);
    EXPECT_NEAR(body.ext.minPoint().z, -1750, 1e-6);
    EXPECT_NEAR(body.ext.maxPoint().z, 2900, 1e-6);

    for (const char* text : {"", "0"}) {
        SCOPED_TRACE(text);
        FloorHeight(text);
        const sftest::Body top = sftest::Measured(View(e)->CreateTTJ_WallSolid(e));
        EXPECT_NEAR(top.ext.maxPoint().z, 3000, 1e-6);
    }

    struct Case {
        const char* what;
        bool given;
        AcGeDoubleArray widths;
    } none[] = {{"too narrow", true, {0.02}}, {"only negative", true, {-240, -370}}, {"no widths", false, {}}};
    for (const Case& c : none) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip(Part("WallSolid", 0, 10000));
        if (c.given) s->GetPropW()->GetProps()->AddValue("dArr_WidthOfWallOnMe", CPropVariant(c.widths));
        EXPECT_EQ(View(s)->CreateTTJ_WallSolid(s), nullptr);
    }
    // Edge points that coincide give the section no direction across.
    Bag same = Part("WallSolid", 0, 10000);
    same.emplace_back("ExtendWallSolidJMRightPoint", CPropVariant(AcGePoint3d(0, 300, -1500)));
    same.erase(same.begin() + 3);
    CCalEntity* across = Strip(same);
    across->GetPropW()->GetProps()->AddValue("dArr_WidthOfWallOnMe", CPropVariant(AcGeDoubleArray{240}));
    EXPECT_EQ(View(across)->CreateTTJ_WallSolid(across), nullptr);
}

TEST_F(StripViewTest, StripTopSolidIsAsWideAsTheSectionsTop)
{
    CCalEntity* e = Strip(Part("Solid", 0, 10000));
    AcDbEntity* top = View(e)->CreateTTJ_LiangSolid(e);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->visibility(), AcDb::kInvisible);
    EXPECT_EQ(top->colorIndex(), 0);
    // 600 wide from the bottom -1500 (no cushion) to the floor height 3000.
    const sftest::Body body = sftest::Measured(top);
    EXPECT_NEAR(body.volume, 600.0 * 4500 * 10000, 10);
    EXPECT_NEAR(body.ext.minPoint().y, -300, 1e-6);
    EXPECT_NEAR(body.ext.maxPoint().y, 300, 1e-6);
    EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
    EXPECT_NEAR(body.ext.maxPoint().z, 3000, 1e-6);
    // Top corners apart by less than the tolerance are both at the top.
    CCalEntity* uneven = Strip(Part("Solid", 0, 10000));
    const int unevenCom =
        ShapeComponent("TJ8", 50198, {{"300", "0"}, {"-300", "0"}, {"-300", "400"}, {"300", "400.000000001"}});
    uneven->SetComID(unevenCom);
    View(uneven)->SetComID(unevenCom);
    const sftest::Body level = sftest::Measured(View(uneven)->CreateTTJ_LiangSolid(uneven));
    ASSERT_TRUE(level.built);
    EXPECT_NEAR(level.ext.minPoint().y, -300, 1e-6);
    EXPECT_NEAR(level.ext.maxPoint().y, 300, 1e-6);
    // An outline drawn from the middle of its top edge spans the whole edge.
    CCalEntity* fromMiddle = Strip(Part("Solid", 0, 10000));
    const int middleCom = ShapeComponent(
        "TJ6", 50196, {{"0", "400"}, {"300", "400"}, {"300", "0"}, {"-300", "0"}, {"-300", "400"}});
    fromMiddle->SetComID(middleCom);
    View(fromMiddle)->SetComID(middleCom);
    const sftest::Body whole = sftest::Measured(View(fromMiddle)->CreateTTJ_LiangSolid(fromMiddle));
    ASSERT_TRUE(whole.built);
    EXPECT_NEAR(whole.ext.minPoint().y, -300, 1e-6);
    EXPECT_NEAR(whole.ext.maxPoint().y, 300, 1e-6);
    // A pointed top (one highest point) has no width: no solid.
    CCalEntity* pointed = Strip(Part("Solid", 0, 10000));
    const int pointedCom = ShapeComponent("TJ7", 50197, {{"300", "0"}, {"-300", "0"}, {"0", "400"}});
    pointed->SetComID(pointedCom);
    View(pointed)->SetComID(pointedCom);
    EXPECT_EQ(View(pointed)->CreateTTJ_LiangSolid(pointed), nullptr);
    // A component without a shape gives none.
    CCalEntity* shapeless = Strip(Part("Solid", 0, 10000));
    shapeless->SetComID(0);
    EXPECT_EQ(View(shapeless)->CreateTTJ_LiangSolid(shapeless), nullptr);
}

}  // namespace
}  // namespace modelviewbasestrip_test

// Trimming between stored planes, the wedge over a sloped polygon, mirrors,
// placement matrices and the neighbour-list filter of the common engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CTransportProp.h"
#include "Host/AcDbExtents.h"
#include "Host/AcGeMatrix3d.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropWall.h"
#include "SolidMaker/EntityFactory.h"
#include "TestKit/TestKit.h"
#include "ValuesFixture.h"

namespace sftrim_test {
namespace {

using sfvalues::ValuesTest;

double Volume(const AcDbEntity* e)
{
    double v = 0, a = 0;
    CEntityFactory::Instance()->getMassProp(e, v, a);
    return v;
}

// The check is a non-fatal one because a fatal assertion cannot be used in a function that returns
// a value; after a failure the extents come back as they are.
AcDbExtents Extents(const AcDbEntity* e)
{
    AcDbExtents ext;
    EXPECT_EQ(CEntityFactory::Instance()->GetExtents(e, ext), 1);
    return ext;
}

void ExpectPoint(const AcGePoint3d& p, const AcGePoint3d& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-6);
    EXPECT_NEAR(p.y, q.y, 1e-6);
    EXPECT_NEAR(p.z, q.z, 1e-6);
}

// The wall transporter hands a centre line from (0, 0) to (1000, 0) with the
// case's top and bottom elevations at its two ends.
class WallTransport : public CTransportProp {
public:
    // Level defaults of a 3600 high wall; a test overwrites them before it lets a bag load from
    // this transporter.
    double tops[2] = {3600, 3600}, bottoms[2] = {0, 0};
    int GetComProps(const AcDbObjectId&, CPropVariants& props) override
    {
        props.AddValue("Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0)));
        props.AddValue("Pt_EndPtOfZx", CPropVariant(AcGePoint3d(1000, 0, 0)));
        props.AddValue("d_BgOfStartPt", CPropVariant(tops[0]));
        props.AddValue("d_BgOfEndPt", CPropVariant(tops[1]));
        props.AddValue("d_dStartDibg", CPropVariant(bottoms[0]));
        props.AddValue("d_dEndDibg", CPropVariant(bottoms[1]));
        return 1;
    }
};

class TrimTest : public ValuesTest {
protected:
    void TearDown() override
    {
        // The registered transporter is a local of the test body and is gone by now, so the
        // manager must not carry its pointer into the next test.
        CDataTransportManager::Release();
        ValuesTest::TearDown();
    }
};

// The box measures 1000 * 240 * 3600 = 8.64e8. A plane rising by 600 over the length cuts off a
// wedge of 600 * 1000 / 2 * 240 = 7.2e7, which leaves 7.92e8; with top and bottom sloped two
// wedges go and 7.2e8 is left.
TEST_F(TrimTest, WallIsSlicedByTheVectorsItsLoaderStores)
{
    WallTransport transport;
    CDataTransportManager::Instance()->RegisterTreeProps(CDataTransportManager::MODULE_WALLCOM, &transport);
    struct Case {
        const char* what;
        double tops[2], bottoms[2];
        double volume;
    } cases[] = {
        // The top plane runs from 3000 over the start to 3600 over the end.
        {"rising top", {3000, 3600}, {0, 0}, 7.92e8},
        {"rising bottom", {3600, 3600}, {0, 600}, 7.92e8},
        {"both", {3000, 3600}, {0, 600}, 7.2e8},
        {"neither vector", {3600, 3600}, {0, 0}, 8.64e8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport.tops[0] = c.tops[0], transport.tops[1] = c.tops[1];
        transport.bottoms[0] = c.bottoms[0], transport.bottoms[1] = c.bottoms[1];
        CComPropWall wall;
        // Loads the bag through the registered transporter, so the case's elevations have to be in
        // place before this call.
        wall.InitProp(AcDbObjectId(), 0, 302);
        AcDbEntity* solid = CEntityFactory::Instance()->createBox(AcGePoint3d(0, -120, 0), 1000, 240, 3600);
        // The point's z of 1234 is a decoy. The planes have to start at the two elevations passed
        // last, or the volumes below would not come out.
        CCalAlg_Common::SliceByTopDownVector(solid, &wall, AcGePoint3d(0, 0, 1234), c.bottoms[0], c.tops[0]);
        EXPECT_NEAR(Volume(solid), c.volume, 1);
        delete solid;
    }

    // A null solid or bag is passed over.
    AcDbEntity* none = nullptr;
    CCalAlg_Common::SliceByTopDownVector(none, nullptr, AcGePoint3d(), 0, 0);
    EXPECT_EQ(none, nullptr);
    std::unique_ptr<AcDbEntity> box(CEntityFactory::Instance()->createBox(AcGePoint3d(), 10, 10, 10));
    // The solid goes in through a pointer variable of its own, and comparing it with the owner
    // afterwards shows that it was not exchanged for another object.
    AcDbEntity* solid = box.get();
    CCalAlg_Common::SliceByTopDownVector(solid, nullptr, AcGePoint3d(), 0, 5);
    EXPECT_EQ(solid, box.get());
    EXPECT_NEAR(Volume(solid), 1000, 1e-6);
}

// The key TopVector is present but its vector has no length and so defines no plane; slicing with
// it must leave the 10 x 10 x 10 box at 1000.
TEST_F(TrimTest, ZeroVectorLeavesTheSolidWhole)
{
    CComProp bag;
    bag.GetProps()->AddValue("TopVector", CPropVariant(AcGeVector3d(0, 0, 0)));
    AcDbEntity* solid = CEntityFactory::Instance()->createBox(AcGePoint3d(), 10, 10, 10);
    CCalAlg_Common::SliceByTopDownVector(solid, &bag, AcGePoint3d(), 0, 5);
    EXPECT_NEAR(Volume(solid), 1000, 1e-6);
    delete solid;
}

// Raised by 600, the sloped square holds 1000 * 1000 * 600 = 6e8. The part under z = y / 2 has a
// mean height of 250 and takes 2.5e8, which leaves 3.5e8. The level polygon lies in its own plane,
// so nothing is trimmed and the full 6e8 stays.
TEST_F(TrimTest, ExtrudeDownKeepsThePartAboveThePolygonsPlane)
{
    const std::vector<AcGePoint3d> sloped = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 500}, {0, 1000, 500}};
    const std::vector<AcGePoint3d> level = {{0, 0, 200}, {1000, 0, 200}, {1000, 1000, 200}, {0, 1000, 200}};
    struct Case {
        const char* what;
        std::vector<AcGePoint3d> points;
        double depth;
        double volume;  // < 0: null
    } cases[] = {
        // Upward from z 0 by 600, less the part under z = y / 2.
        {"negative depth rises", sloped, -600, 3.5e8},
        // Downward from z 0: nothing lies above the plane.
        {"positive depth sinks", sloped, 600, -1},
        {"level polygon, rising", level, -600, 6e8},
        {"zero depth", sloped, 0, -1},
        {"depth not a number", sloped, std::nan(""), -1},
        {"no points", {}, -600, -1},
        {"collinear points", {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}, -600, -1},
        {"two points give no plane", {{0, 0, 0}, {1000, 0, 0}}, -600, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The returned solid belongs to the caller. Null stands for input without a usable solid
        // as well as for a solid that the trimming used up.
        std::unique_ptr<AcDbEntity> solid(CCalAlg_Common::ExtrudeDownFromPolygon(c.points, c.depth));
        if (c.volume < 0) {
            EXPECT_EQ(solid, nullptr);
            continue;
        }
        ASSERT_NE(solid, nullptr);
        EXPECT_NEAR(Volume(solid.get()), c.volume, 1);
    }
}

TEST_F(TrimTest, MirrorsAboutTheGroundOrThePointsOwnLevel)
{
    CEntityFactory* f = CEntityFactory::Instance();
    const AcGePoint3d at(0, 0, 5000);
    const AcGeVector3d up(0, 0, 1);

    // The single form drops the point's z: the plane is z = 0.
    AcDbEntity* one = f->createBox(AcGePoint3d(0, 0, 1000), 100, 100, 100);
    CCalAlg_Common::MirrorEntity(at, up, 1, &one);
    EXPECT_NEAR(Extents(one).minPoint().z, -1100, 1e-6);
    EXPECT_NEAR(Extents(one).maxPoint().z, -1000, 1e-6);
    // Flag 0 and a normal without length leave it.
    CCalAlg_Common::MirrorEntity(at, up, 0, &one);
    CCalAlg_Common::MirrorEntity(at, AcGeVector3d(), 1, &one);
    EXPECT_NEAR(Extents(one).maxPoint().z, -1000, 1e-6);
    CCalAlg_Common::MirrorEntity(at, up, 1, nullptr);

    // The list form keeps the point's z: the plane is z = 5000.
    AcDbEntity* two = f->createBox(AcGePoint3d(0, 0, 1000), 100, 100, 100);
    // The null entry in the middle is passed over and the box after it is still mirrored. Box one
    // lies at -1100 to -1000 by now, so about z = 5000 it goes to 11000 to 11100; box two goes
    // from 1000 to 1100 to 8900 to 9000.
    CCalAlg_Common::MirrorEntities(at, up, 1, {one, nullptr, two});
    EXPECT_NEAR(Extents(one).minPoint().z, 11000, 1e-6);
    EXPECT_NEAR(Extents(two).minPoint().z, 8900, 1e-6);
    CCalAlg_Common::MirrorEntities(at, up, 0, {two});
    EXPECT_NEAR(Extents(two).minPoint().z, 8900, 1e-6);
    delete one;
    delete two;
}

// The two matrices are separate. The move takes base to target, a shift of (400, 500, 0) that
// brings the probe to (600, 500, 0) in each case. The turn keeps base in place. An axis value of 1
// or -1 fixes the axis as +Z or -Z; with 0 the cross product of the two directions decides, as (1,
// 0, 0) to (0, -1, 0) turns about -Z.
TEST_F(TrimTest, RotationTurnsThroughTheBaseAndMoveGoesToTheTarget)
{
    const AcGePoint3d base(100, 0, 0), target(500, 500, 0), probe(200, 0, 0);
    struct Case {
        const char* what;
        AcGeVector3d from, to;
        double axisValue;
        AcGePoint3d turned;  // where the turn takes the probe
    } cases[] = {
        {"opposite, about -Z", {1, 0, 0}, {-1, 0, 0}, -1, {0, 0, 0}},
        {"quarter about +Z", {1, 0, 0}, {0, 1, 0}, 1, {100, 100, 0}},
        {"quarter about -Z", {1, 0, 0}, {0, 1, 0}, -1, {100, -100, 0}},
        {"cross product", {1, 0, 0}, {0, -1, 0}, 0, {100, -100, 0}},
        // No cross product: the half turn still happens, in plan.
        {"opposite, no axis", {1, 0, 0}, {-1, 0, 0}, 0.5, {0, 0, 0}},
        {"same direction", {0, 1, 0}, {0, 1, 0}, 0, {200, 0, 0}},
        {"no direction", {0, 0, 0}, {0, 1, 0}, 0, {200, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcGeMatrix3d move, turn;
        // Both matrices start with a scaling by 3, so a matrix that the call did not set would
        // miss the expected points.
        move.setToScaling(3);
        turn.setToScaling(3);
        EXPECT_EQ(CCalAlg_Common::GetRotationMatrix(base, c.from, target, c.to, c.axisValue, move, turn), 1);
        // transformBy changes the point it is called on, so each matrix gets its own copy of the
        // probe.
        AcGePoint3d p = probe, q = probe;
        ExpectPoint(p.transformBy(turn), c.turned);
        ExpectPoint(q.transformBy(move), AcGePoint3d(600, 500, 0));
        ExpectPoint(AcGePoint3d(base).transformBy(turn), base);
        // Directions that are equal, opposite or without length give no usable cross product, and
        // normalising it would bring in values that are not numbers.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(turn(i, j)));
    }
}

// A missing key and an empty array differ: without the key the whole list stays, with an empty
// array nothing does. The order is that of the list and not of the links, so links 4, 2, 9 keep 2,
// 4, and the 9 that is not in the list adds nothing.
TEST_F(TrimTest, GJRelationKeepsOnlyTheLinkedEntitiesInOrder)
{
    // store owns the entities and all only points at them, so entries dropped by the filter are
    // not lost.
    std::vector<std::unique_ptr<CCalEntity>> store;
    std::vector<CCalEntity*> all;
    for (int i = 1; i <= 4; ++i) {
        store.push_back(Entity(302, {}));
        store.back()->SetAcdbID(AcDbObjectId().setFromOldId(i));
        all.push_back(store.back().get());
    }
    auto id = [](int i) { return AcDbObjectId().setFromOldId(i); };
    struct Case {
        const char* what;
        bool hasKey;
        AcDbObjectIdArray linked;
        std::vector<int> kept;  // old ids
    } cases[] = {
        {"no key", false, {}, {1, 2, 3, 4}},
        {"empty array", true, {}, {}},
        {"two linked", true, {id(4), id(2), id(9)}, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> owner = Entity(101, {});
        if (c.hasKey) owner->GetPropW()->GetProps()->AddValue("GJRelation", CPropVariant(c.linked));
        std::vector<CCalEntity*> list = all;
        EXPECT_EQ(CCalAlg_Common::FilterByGJRelation(owner.get(), list), 1);
        std::vector<int> kept;
        for (CCalEntity* e : list) kept.push_back(static_cast<int>(e->GetAcdbID().asOldId()));
        EXPECT_EQ(kept, c.kept);
    }
    std::vector<CCalEntity*> list = all;
    EXPECT_EQ(CCalAlg_Common::FilterByGJRelation(nullptr, list), 1);
    EXPECT_EQ(list.size(), 4u);
}

TEST_F(TrimTest, RuleRelatedEntitiesComeTypeByTypeAndAreAppended)
{
    // Rule 3005 works against 303 and the asking type; the installed file
    // comes back afterwards.
    struct Descriptions {
        std::filesystem::path file = qntest::DataHome() / "计算默认规则" / "RuleDesc.ini";
        // Read while the members are initialised, in their order of declaration, so the installed
        // text is saved before the constructor body overwrites the file.
        std::string installed = qntest::ReadFile(file);
        Descriptions()
        {
            qntest::WriteFile(file, "[KouJ]\r\nTYPE5=扣五\r\nComType5=303,0\r\n");
            // Drops the loaded descriptions so that the next use of the manager reads the file
            // just written.
            CRuleDesc_Manager::Release();
        }
        // Runs also when a fatal assertion leaves the test early, so the test data home gets its
        // own file back either way.
        ~Descriptions()
        {
            qntest::WriteFile(file, installed);
            CRuleDesc_Manager::Release();
        }
    } descriptions;

    CCalEntitesManager* store = CCalEntitesManager::Instance();
    auto id = [](int i) { return AcDbObjectId().setFromOldId(i); };
    CCalEntity* entities[4] = {};
    const int types[4] = {302, 303, 302, 303};
    for (int i = 0; i < 4; ++i) {
        entities[i] = new CCalEntity();
        entities[i]->SetComType(types[i]);
        entities[i]->SetAcdbID(id(30 + i));
        ASSERT_EQ(store->AddCalEntity(entities[i], types[i]), 1);
    }
    // The wall at 30 is related to 31, 32 and (always) itself; 33 is not
    // related.
    CCalEntity* wall = entities[0];
    wall->SetGJRelation(static_cast<const SComIndi*>(nullptr), {SComIndi{9, 303, id(31)}, SComIndi{9, 302, id(32)}});

    // Starts with the unrelated entity to show that the call appends. The rule lists 303 before
    // the own type, so 31 comes first and the 302 entities 30 and 32 follow, the asking wall among
    // them although its relation does not name it.
    std::vector<CCalEntity*> out{entities[3]};
    EXPECT_EQ(CCalAlg_Common::GetRuleRelatedEntities(wall, 3005, out), 1);
    EXPECT_EQ(out, (std::vector<CCalEntity*>{entities[3], entities[1], entities[0], entities[2]}));

    // Rule 3006 has no entry in the written file, so it returns 0 like the missing entity does,
    // and out keeps what it held.
    out = {entities[3]};
    EXPECT_EQ(CCalAlg_Common::GetRuleRelatedEntities(wall, 3006, out), 0);
    EXPECT_EQ(CCalAlg_Common::GetRuleRelatedEntities(nullptr, 3005, out), 0);
    EXPECT_EQ(out, (std::vector<CCalEntity*>{entities[3]}));
}

}  // namespace
}  // namespace sftrim_test

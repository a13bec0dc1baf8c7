// Neighbour search margins of foundations, beams, columns, walls, pits and
// finishes, and both passes of the kernel over a small floor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Host/AcDbLine.h"
#include "PartOps/CRegistOpSingle.h"
#include "SolidForge/EntityModeBase.h"
#include "SolidForge/EntityModeSTJSJ.h"
#include "SolidForge/EntityModeWall.h"
#include "SolidForge/ZoomSelectBase.h"
#include "SolidForge/ZoomSelectDecorate.h"
#include "SolidForge/ZoomSelectGirder.h"
#include "SolidForge/ZoomSelectPole.h"
#include "SolidForge/ZoomSelectSTJSJ.h"
#include "SolidForge/ZoomSelectWall.h"
#include "SolidForge/ZoomSelectYTYPZS.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ValuesFixture.h"
#include "../../QuantCore/tests/PlanBoxOp.h"

namespace sfvalues {
namespace {

// One row of the margin table: `make` builds the search object, the remaining inputs describe the
// entity handed to it, and `margin` is the answer expected from GetZoomInfo. Rows are plain data,
// so a new case needs no new code, only values that can be worked out by hand.
struct MarginCase {
    const char* what;
    std::function<CZoomSelect*()> make;
    int type;
    Bag props;
    std::vector<ItemCase> items;
    double margin;
    // Cleared for rows that test an entity with no property bag at all, which is a different case
    // from an empty bag: a foundation answers 2500 without a bag but 100 with a bag and no items.
    bool hasBag = true;
    // Floor 1 suits nearly every row. The row with floor 99 uses a floor that has no ground
    // elevation, where even a foundation with a 300 cushion gets 0.
    int floor = 1;
};

// Returns a factory instead of an object, so the table can be built without creating any search
// object. Each call of the factory makes a new one, which the caller must delete.
template <class T>
std::function<CZoomSelect*()> ZoomOf()
{
    return [] { return new T(); };
}

// A direction leaning `a` radians from the Z axis.
AcGeVector3d Leaning(double a) { return AcGeVector3d(std::sin(a), 0, std::cos(a)); }

// The sideways reach of an axis leaning 0.1 radians over a height of 3000. Column and wall rows
// share it, because the wall rows with ends at 2000 and 3000 must use the higher end.
const double kLean = 3000 * std::tan(0.1);  // about 301.0

class MarginTest : public ValuesTest {
protected:
    // Takes ownership of `zoom` and deletes it on return, so callers can pass a bare `new`
    // expression. The entity is only borrowed and can be measured again, as the pit in the floor
    // test is.
    double Margin(CZoomSelect* zoom, CCalEntity* e)
    {
        std::unique_ptr<CZoomSelect> owned(zoom);
        // Starts at 0, so a search object that leaves the output untouched is read as a margin of
        // 0.
        double margin = 0;
        owned->GetZoomInfo(e, margin);
        return margin;
    }
};

// Foundation rows add up outward: cushion, working face, then slope factor times depth. With the
// base at -1400 and a cushion 100 thick the depth is 1500, so 300 + 300 + 0.33 × 1500 = 1095. For
// the raft, the thickness of 500 lies below the -1000 base, so the reach is 0.5 × 1500 = 750.
TEST_F(MarginTest, EachKindWidensByWhatReachesBeyondItsOutline)
{
    // Shared by two rows that differ in floor and slope item, so the 0 expected on floor 99 cannot
    // be put down to a different cushion.
    const Bag cushion300 = {{"垫层外伸宽度(mm)", "300"}, {"垫层厚度(mm)", "100"}};
    // For beams the depth comes from the Z of `startpoint`: 200 + 300 + 0.5 × (1000 + 100) = 1050
    // for type 104. Without that point type 104 falls back to 2500 while 101 gives 0. In the two
    // cushion rows for foundations the item order matters: the first one met decides, and later
    // ones are neither added nor compared. Finishes start from 10, to which a wall finish adds the
    // length of its move, 10 + 50 = 60, while the column finish stays at 10 despite its move of 5.
    const MarginCase cases[] = {
        {"foundation: cushion then slope", ZoomOf<CZoomSelectBase>(), 501, {{"d_jdbg", -1400.0}},
         {{50103, cushion300}, {50105, {{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.33"}}}}, 1095},
        {"foundation without items", ZoomOf<CZoomSelectBase>(), 501, {{"d_jdbg", -1400.0}}, {}, 100},
        {"foundation without a bag", ZoomOf<CZoomSelectBase>(), 501, {}, {}, 2500, false},
        {"foundation on a floor without ground elevation", ZoomOf<CZoomSelectBase>(), 501, {{"d_jdbg", -1400.0}},
         {{50103, cushion300}}, 0, true, 99},
        {"foundation: only the first second-set cushion", ZoomOf<CZoomSelectBase>(), 501, {},
         {{50104, {{"垫层外伸宽度(mm)", "200"}}}, {50203, {{"垫层外伸宽度(mm)", "400"}}}}, 200},
        {"foundation: a first-set cushion first hides the second set", ZoomOf<CZoomSelectBase>(), 501, {},
         {{50103, {{"垫层外伸宽度(mm)", "300"}}}, {50104, {{"垫层外伸宽度(mm)", "500"}}}}, 300},
        {"raft base below its thickness", ZoomOf<CZoomSelectBase>(), 507, {{"d_jdbg", -1000.0}, {"hd", "500"}},
         {{50705, {{"土方放坡系数", "0.5"}}}}, 750},
        {"beam 104 without startpoint", ZoomOf<CZoomSelectGirder>(), 104, {{"JMHeight", 300.0}}, {}, 2500},
        {"beam 101 without startpoint", ZoomOf<CZoomSelectGirder>(), 101, {{"JMHeight", 300.0}}, {}, 0},
        {"beam 107 without a bag", ZoomOf<CZoomSelectGirder>(), 107, {}, {}, 2500, false},
        {"foundation beam: cushion then slope", ZoomOf<CZoomSelectGirder>(), 104,
         {{"startpoint", AcGePoint3d(0, 0, -1000)}},
         {{10403, {{"垫层外伸宽度(mm)", "200"}, {"垫层厚度(mm)", "100"}}},
          {10405, {{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}}}},
         1050},
        {"beam slope of another kind is not taken", ZoomOf<CZoomSelectGirder>(), 107,
         {{"startpoint", AcGePoint3d(0, 0, -1000)}},
         {{10703, {{"垫层外伸宽度(mm)", "200"}}}, {10705, {{"土方工作面宽度(mm)", "300"}}}}, 200},
        {"upright column", ZoomOf<CZoomSelectPole>(), 201, {{"n_nIsXZhu", 0}, {"MostHighBG", 3000.0}}, {}, 0},
        {"leaning column", ZoomOf<CZoomSelectPole>(), 201,
         {{"n_nIsXZhu", 1}, {"MostHighBG", 3000.0}, {"vctDir", Leaning(0.1)}}, {}, kLean},
        {"leaning column without a direction length", ZoomOf<CZoomSelectPole>(), 201,
         {{"n_nIsXZhu", 1}, {"MostHighBG", 3000.0}, {"vctDir", AcGeVector3d(0, 0, 0)}}, {}, 0},
        {"column lying flat", ZoomOf<CZoomSelectPole>(), 201,
         {{"n_nIsXZhu", 1}, {"MostHighBG", 3000.0}, {"vctDir", AcGeVector3d(1, 0, 0)}}, {}, 0},
        // The lean is a distance: a top below 0 or an axis given downward
        // reaches as far.
        {"leaning column below 0", ZoomOf<CZoomSelectPole>(), 201,
         {{"n_nIsXZhu", 1}, {"MostHighBG", -3000.0}, {"vctDir", Leaning(0.1)}}, {}, kLean},
        {"leaning column, axis given downward", ZoomOf<CZoomSelectPole>(), 201,
         {{"n_nIsXZhu", 1}, {"MostHighBG", 3000.0}, {"vctDir", -Leaning(0.1)}}, {}, kLean},
        {"leaning wall, axis given downward", ZoomOf<CZoomSelectWall>(), 302,
         {{"n_nIsXQiang", 1}, {"d_BgOfStartPt", 2000.0}, {"d_BgOfEndPt", 3000.0}, {"vctDir", -Leaning(0.1)}}, {},
         kLean},
        {"leaning wall, higher end", ZoomOf<CZoomSelectWall>(), 302,
         {{"n_nIsXQiang", 1}, {"d_BgOfStartPt", 2000.0}, {"d_BgOfEndPt", 3000.0}, {"vctDir", Leaning(0.1)}}, {},
         kLean},
        {"upright wall", ZoomOf<CZoomSelectWall>(), 302, {{"n_nIsXQiang", 0}, {"d_BgOfEndPt", 3000.0}}, {}, 0},
        {"column finish", ZoomOf<CZoomSelectDecorate>(), 707, {{"b_bIsGG", 1}, {"vDir_vMoveVector", AcGeVector3d(3, 4, 0)}},
         {}, 10},
        {"moved wall finish", ZoomOf<CZoomSelectDecorate>(), 704,
         {{"b_bIsGG", 1}, {"vDir_vMoveVector", AcGeVector3d(30, 40, 0)}}, {}, 60},
        {"finish without a bag", ZoomOf<CZoomSelectDecorate>(), 705, {}, {}, 10, false},
        {"shrinking kind", ZoomOf<CZoomSelectYTYPZS>(), 815, {}, {}, -2},
        {"pit without a bag", ZoomOf<CZoomSelectSTJSJ>(), 511, {}, {}, 2500, false},
        {"pit without wells", ZoomOf<CZoomSelectSTJSJ>(), 511, {{"i_SingleJSJNum", 0}}, {}, 100},
    };
    // The rows are independent: each builds its own entity and search object, so rows can be added
    // or reordered freely.
    for (const MarginCase& c : cases) {
        // Puts the row's description into any failure message, since all rows fail at the same
        // source line.
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> e = Entity(c.type, c.props, c.hasBag, c.floor, c.items);
        EXPECT_NEAR(Margin(c.make(), e.get()), c.margin, 1e-9);
    }
    // Pins the constant to a literal, because the rows above compare against a value computed with
    // the same tangent formula.
    EXPECT_NEAR(kLean, 301.0, 0.1);
}

// A pit's reach is the depth of its well below the raft's base divided by the tangent of the
// side's pitch. The flattest usable pitch decides, as it reaches furthest: over 1200, a pitch of
// 0.8 gives about 1165.5 and 1.2 only about 466.5.
TEST_F(MarginTest, PitSidesSlopeDownFromTheirRaftsBase)
{
    // Two rafts with bases at -1000 and -1400; the first is found by handle,
    // the second only through the pit's relations.
    const AcDbObjectId raftA = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // The drawn lines only supply object ids and handles. The base elevations come from the raft
    // entities registered under those ids below.
    const AcDbObjectId raftB = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    for (auto [id, base] : {std::pair{raftA, -1000.0}, std::pair{raftB, -1400.0}}) {
        std::unique_ptr<CCalEntity> raft = Entity(507, {{"d_jdbg", base}});
        // The id has to be set before the entity is handed over, because the pit knows its raft
        // only by handle or object id.
        raft->SetAcdbID(id);
        // `release` gives the raft up to the manager, so the test must not delete it afterwards.
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(raft.release(), 507), 1);
    }
    // Two different pitches, so that a result taken from the steeper side would show up as a wrong
    // number.
    const AcGeDoubleArray pitches{0.8, 1.2};
    struct Case {
        const char* what;
        double depth;
        AcGeDoubleArray pitches;
        // "FFFFF" stands for a handle that finds no raft, which forces the search on to the
        // relations.
        std::string handle;
        double margin;
    } cases[] = {
        {"1200 below the raft", -2200, pitches, raftA.handle().text(), 1200 / std::tan(0.8)},
        {"above the raft's base", -900, pitches, raftA.handle().text(), 100},
        {"pitches of 0 or less are ignored", -2200, {0.0, -1.0, 0.8}, raftA.handle().text(), 1200 / std::tan(0.8)},
        {"raft through the relations", -2600, pitches, "FFFFF", 1200 / std::tan(0.8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every pit also lists raftB in its relations. A handle that resolves must win over it: at
        // -2200 raftA gives a depth of 1200, while raftB would give only 800 and a reach of about
        // 777. With "FFFFF" the depth is 2600 - 1400 = 1200 again.
        std::unique_ptr<CCalEntity> pit = Entity(511, {{"i_SingleJSJNum", 1},
                                                       {"Pitches0", c.pitches},
                                                       {"d_Depth0", c.depth},
                                                       {"str_mj_hdl0", c.handle},
                                                       {"GJRelation", AcDbObjectIdArray{raftB}}});
        EXPECT_NEAR(Margin(new CZoomSelectSTJSJ(), pit.get()), c.margin, 1e-9);
    }
    // Checks the expected formula itself against a literal, as the cases use that same formula.
    EXPECT_NEAR(1200 / std::tan(0.8), 1165.5, 0.05);
}

// Follows a finish to its wall through `id_RelateWall`. A straight wall gives the component's
// width, a slanted one its lean plus its thicker face, and a move is added on top. The walls are
// set up in different states of loading, to show which source each part is taken from.
TEST_F(MarginTest, WallFinishReachesAsFarAsItsWallIsWide)
{
    int wallCom = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "Q200", 1, wallCom), 1);
    // The value is stored with leading blanks on purpose: the margin must still read it as 200.
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'Width', 'Width', '  200', 2)",
        {std::to_string(wallCom)});
    // The row was inserted by SQL and not through the component manager, so its cache has to be
    // dropped before the width is looked up.
    CSLComponentManager::Instance()->ResetCache();
    auto* wall = new CQnDbWall();
    wall->SetComId(wallCom);
    const AcDbObjectId wallId = Append(wall);
    // An ordinary entity that is erased further down, which leaves an id that no longer leads to a
    // wall.
    const AcDbObjectId gone = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Two slanted walls of the same component; the first is loaded for the
    // calculation with its tops, axis and thicknesses.
    auto slantedWall = [&] {
        auto* w = new CQnDbWall();
        w->SetComId(wallCom);
        w->SetXQiang(1);
        return Append(w);
    };
    // Both walls are drawn alike. Only slantedId gets a calculation entity below, so any
    // difference in their margins comes from the loaded properties.
    const AcDbObjectId slantedId = slantedWall(), unloadedId = slantedWall();
    // Two slanted walls drawn 300 thick: one loaded as the built-in transport
    // loads it (tops and axis, no thicknesses), one not loaded with its own
    // top.
    int toppedCom = 0;
    // This component is given a top but no width, so the 300 expected for its wall must come from
    // the drawn band.
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "Q300", 1, toppedCom), 1);
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'dingbg', 'dingbg', '3000', 2)",
        {std::to_string(toppedCom)});
    CSLComponentManager::Instance()->ResetCache();
    auto drawnWall = [&](bool ownTop, int comId = 0) {
        auto* w = new CQnDbWall();
        // The drawn thickness of 300 differs from the component width of 200, so the result tells
        // which of the two was used.
        w->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0), 0.0, 300, 150);
        w->SetComId(comId ? comId : wallCom);
        w->SetXQiang(1);
        // The cast is unchecked and relies on a wall's elevation data being a CBGLine_JD.
        static_cast<CBGLine_JD*>(w->GetBGData())->SetDingBG(3300);
        // Only the wall with this mode counts 3300 as its own top. The others keep the number in
        // their data without the mode.
        if (ownTop) w->GetBGData()->AppendBGMode(CBGData::kOwnTop);
        return Append(w);
    };
    const AcDbObjectId drawnId = drawnWall(false), ownTopId = drawnWall(true), defaultTopId = drawnWall(false, toppedCom);
    // Deliberately has neither `QH` nor `d_dTopQH`, so the thickness must be filled in from the
    // drawing while top and axis come from here.
    std::unique_ptr<CCalEntity> transported = Entity(302, {{"n_nIsXQiang", 1},
                                                           {"d_BgOfStartPt", 3000.0},
                                                           {"d_BgOfEndPt", 3600.0},
                                                           {"vctDir", Leaning(0.1)}});
    transported->SetAcdbID(drawnId);
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(transported.release(), 302), 1);
    // Each pair of values differs, so that the larger has to be chosen: 3600 over 3000 for the top
    // and 300 over 240 for the thickness. The axis points downward and must still lean outward by
    // about 361.2.
    std::unique_ptr<CCalEntity> loaded = Entity(302, {{"n_nIsXQiang", 1},
                                                      {"d_BgOfStartPt", 3000.0},
                                                      {"d_BgOfEndPt", 3600.0},
                                                      {"vctDir", -Leaning(0.1)},
                                                      {"QH", 240.0},
                                                      {"d_dTopQH", 300.0}});
    loaded->SetAcdbID(slantedId);
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(loaded.release(), 302), 1);
    AcDbEntity* ent = nullptr;
    // The wall must be opened for writing to be erased, and closed again before the finishes are
    // measured. The finish that names it then falls back to the plain 10.
    ASSERT_EQ(acdbOpenObject(ent, gone, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();

    // The moved rows shift by (30, 40), a length of 50: 200 + 50 = 250 on the straight wall and
    // about 661.2 + 50 = 711.2 on the slanted one. With the flag at 0 the same vector adds
    // nothing.
    const struct {
        const char* what;
        int type;
        Bag props;
        double margin;
    } cases[] = {
        {"on its wall", 705, {{"id_RelateWall", wallId}}, 200},
        {"on its wall, moved", 712, {{"id_RelateWall", wallId}, {"b_bIsGG", 1}, {"vDir_vMoveVector", AcGeVector3d(30, 40, 0)}},
         250},
        {"move flag off", 704, {{"id_RelateWall", wallId}, {"b_bIsGG", 0}, {"vDir_vMoveVector", AcGeVector3d(30, 40, 0)}},
         200},
        {"wall erased", 704, {{"id_RelateWall", gone}}, 10},
        // A slanted wall: its lean at the higher top and its thicker face in
        // place of the width, 3600 × tan 0.1 + 300 (about 661.2).
        {"on a slanted wall", 705, {{"id_RelateWall", slantedId}}, 3600 * std::tan(0.1) + 300},
        {"on a slanted wall, moved", 705,
         {{"id_RelateWall", slantedId}, {"b_bIsGG", 1}, {"vDir_vMoveVector", AcGeVector3d(30, 40, 0)}},
         3600 * std::tan(0.1) + 300 + 50},
        // Without the wall's own properties there is no lean to take: the
        // width stays.
        {"on a slanted wall not loaded", 705, {{"id_RelateWall", unloadedId}}, 200},
        // What the loaded wall lacks comes from its drawing: the band's 300
        // beside the loaded lean; unloaded, the drawn wall's upright axis
        // leans nothing and its band reaches 300.
        {"on a slanted wall loaded without thicknesses", 705, {{"id_RelateWall", drawnId}}, 3600 * std::tan(0.1) + 300},
        {"on a slanted wall not loaded, its own top", 705, {{"id_RelateWall", ownTopId}}, 300},
        {"on a slanted wall not loaded, its component's top", 705, {{"id_RelateWall", defaultTopId}}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> finish = Entity(c.type, c.props);
        EXPECT_NEAR(Margin(new CZoomSelectDecorate(), finish.get()), c.margin, 1e-9);
    }
}

// A lean or slope that is almost level has a nearly endless reach, so the margin is capped at the
// diagonal of the floor's extent. The cap exists only between InitGJZoomSelect and
// ReleaseGJZoomSelect.
TEST_F(MarginTest, LeanNeverReachesBeyondTheFloor)
{
    // A floor of two plan boxes spanning 0...6000 by 0...1000: nothing on it
    // lies further than its diagonal from anything else.
    PlanBoxOp op{{201}};
    // The operation is a local handed over by address, and its boxes are filled in after
    // registration. It must therefore outlive its use, which is why the registrations are cleared
    // at the end of the test.
    CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(70), &op);
    std::vector<SComIndi> floor;
    for (const std::array<double, 4>& box : {std::array<double, 4>{0, 0, 1000, 200}, {5000, 0, 6000, 1000}}) {
        const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(box[0], box[1], 0), AcGePoint3d(box[2], box[3], 0)));
        op.boxes[id] = box;
        // Component ids count up from 1, as the size is read before the new element is added.
        floor.push_back({static_cast<int>(floor.size()) + 1, 201, id});
    }
    CZoomSelectManager* zooms = CZoomSelectManager::Instance();
    // Must follow the filling of `op.boxes`, since the floor's extent is worked out from them
    // here.
    ASSERT_EQ(zooms->InitGJZoomSelect(floor), 1);
    const double diagonal = std::hypot(6000.0, 1000.0);  // about 6082.8
    // The first two directions are level but for 1e-12, and the second has both the axis and the
    // top reversed. The last leans about 301, well under the diagonal, and must come through
    // unchanged.
    const struct {
        const char* what;
        AcGeVector3d dir;
        double top, margin;
    } cases[] = {
        // 3000 × tan(pi/2 - 1e-12) is about 3.0e15 without the cap.
        {"axis all but level", {1, 0, 1e-12}, 3000, diagonal},
        {"axis all but level, top below 0", {1, 0, -1e-12}, -3000, diagonal},
        {"within the floor", Leaning(0.1), 3000, kLean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> column =
            Entity(201, {{"n_nIsXZhu", 1}, {"MostHighBG", c.top}, {"vctDir", c.dir}});
        // The tolerance is wider than in the other tests because the capped result goes through
        // the floor's computed extent.
        EXPECT_NEAR(Margin(new CZoomSelectPole(), column.get()), c.margin, 1e-6);
    }
    // A pit side all but level: 1200 / tan 1e-9 is about 1.2e12 without the
    // cap (no raft found: its base counts as 0).
    std::unique_ptr<CCalEntity> pit = Entity(511, {{"i_SingleJSJNum", 1},
                                                   {"Pitches0", AcGeDoubleArray{1e-9}},
                                                   {"d_Depth0", -1200.0},
                                                   {"str_mj_hdl0", std::string("FFFFF")}});
    EXPECT_NEAR(Margin(new CZoomSelectSTJSJ(), pit.get()), diagonal, 1e-6);
    // Drops the floor's extent, and with it the cap, so the same pit now answers with its full
    // reach of about 1.2e12. That size is why the last comparison allows a difference of 1000.
    zooms->ReleaseGJZoomSelect();
    // Without the floor's search the pit keeps its slope's reach.
    EXPECT_NEAR(Margin(new CZoomSelectSTJSJ(), pit.get()), 1200 / std::tan(1e-9), 1e3);
    CRegistOpSingle::DeleteAllInstance();
}

// Runs the elevation pass and then the margin pass over four components. The first yields the
// highest top and lowest bottom of the floor, the second a search box for each component widened
// by its margin.
TEST_F(MarginTest, KernelPassesOverAFloorTakeTheseAnswers)
{
    PlanBoxOp op{{302, 501, 511}};
    CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(70), &op);
    CEntityModeManager* modes = CEntityModeManager::Instance();
    // The registries create their objects from these runtime classes, so all three types must be
    // registered in both managers before either pass starts.
    modes->RegisterEntityMode(302, RUNTIME_CLASS(CEntityModeWall));
    modes->RegisterEntityMode(501, RUNTIME_CLASS(CEntityModeBase));
    modes->RegisterEntityMode(511, RUNTIME_CLASS(CEntityModeSTJSJ));
    CZoomSelectManager* zooms = CZoomSelectManager::Instance();
    zooms->RegisterZoomSelect(302, RUNTIME_CLASS(CZoomSelectWall));
    zooms->RegisterZoomSelect(501, RUNTIME_CLASS(CZoomSelectBase));
    zooms->RegisterZoomSelect(511, RUNTIME_CLASS(CZoomSelectSTJSJ));

    std::vector<SComIndi> floor;
    std::vector<CCalEntity*> entities;
    // Keeps drawing, plan box, floor list and entity in step for one component. The order added is
    // the index used by `expected` below.
    auto add = [&](int comId, std::unique_ptr<CCalEntity> e, std::array<double, 4> box) {
        const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(box[0], box[1], 0), AcGePoint3d(box[2], box[3], 0)));
        op.boxes[id] = box;
        e->SetComID(comId);
        e->SetAcdbID(id);
        // Marks the entity as initialised, which the elevation pass requires before it counts it.
        e->SetFinishInit();
        floor.push_back({comId, e->GetComType(), id});
        // The raw pointer is noted before `release` on the next statement. From then on the
        // manager holds the entity and this list only refers to it.
        entities.push_back(e.get());
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e.release(), floor.back().m_nComType), 1);
    };
    add(102, Entity(302, {{"d_BgOfStartPt", 3000.0}, {"d_BgOfEndPt", 3600.0}, {"n_nIsXQiang", 1},
                          {"vctDir", Leaning(0.1)}}),
        {0, 0, 1000, 200});
    std::unique_ptr<CCalEntity> footing = Entity(501, {{"d_jdbg", -1400.0}, {"JMHeight", 300.0}});
    AddItem(*footing, 50103, {{"垫层外伸宽度(mm)", "300"}, {"垫层厚度(mm)", "100"}});
    AddItem(*footing, 50105, {{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.33"}});
    add(103, std::move(footing), {2000, 0, 3000, 1000});
    // Has no pitches, so its margin is the plain 100. Its cushion still lowers the bottom: -2600 -
    // 100 = -2700, below the footing's -1400 - 100 = -1500.
    std::unique_ptr<CCalEntity> pit = Entity(511, {{"i_SingleJSJNum", 1}, {"d_Depth0", -2600.0}});
    AddItem(*pit, 51105, {{"垫层厚度(mm)", "100"}});
    add(104, std::move(pit), {5000, 0, 6000, 1000});
    // Its top of 9000 would replace 3600 as the highest if it were counted.
    std::unique_ptr<CCalEntity> waiting = Entity(302, {{"d_BgOfStartPt", 9000.0}, {"d_BgOfEndPt", 9000.0}});
    add(105, std::move(waiting), {8000, 0, 9000, 200});
    // Has to come after `add`, which marks each entity as initialised.
    entities.back()->SetCalIngMode();  // not initialised: not counted

    // Clears earlier extremes, so the top and bottom read below stem from this floor alone.
    modes->ReSetValueInfo();
    EXPECT_EQ(modes->CalEntityTop_BottomBG(), 1);
    double top = 0, bottom = 0;
    modes->GetEntityMostBG(top, bottom);
    EXPECT_DOUBLE_EQ(top, 3600);      // the wall's higher end
    EXPECT_DOUBLE_EQ(bottom, -2700);  // the pit's well less its cushion

    ASSERT_EQ(zooms->InitGJZoomSelect(floor), 1);
    // The margin pass also takes the entity that the elevation pass left out, so all four have a
    // record to check.
    for (CCalEntity* e : entities) EXPECT_EQ(zooms->ReSetZoomSelect(e), 1);
    const double lean = 3600 * std::tan(0.1);
    // Cushion 300, slope 0.33 × (1400 + 100) = 495 and working face 300, together 1095.
    const double footingMargin = 300 + 0.33 * 1500 + 300;
    const struct {
        // Position in both `floor` and `entities`. The last wall has no slant flag, so its margin
        // is 0 and its box stays as drawn.
        int index;
        double margin;
    } expected[] = {{0, lean}, {1, footingMargin}, {2, 100}, {3, 0}};
    for (const auto& x : expected) {
        SCOPED_TRACE(x.index);
        const auto* rec = zooms->GetZoomSelectInfo(floor[x.index].m_ObjId);
        ASSERT_NE(rec, nullptr);
        const auto& box = op.boxes[floor[x.index].m_ObjId];
        // The margin is applied on all four sides. The footing's box of 2000...3000 by 0...1000
        // becomes 905...4095 by -1095...2095.
        EXPECT_NEAR(rec->m_ptMin.x, box[0] - x.margin, 1e-6);
        EXPECT_NEAR(rec->m_ptMin.y, box[1] - x.margin, 1e-6);
        EXPECT_NEAR(rec->m_ptMax.x, box[2] + x.margin, 1e-6);
        EXPECT_NEAR(rec->m_ptMax.y, box[3] + x.margin, 1e-6);
    }
    // Both calls undo state held by singletons, which would otherwise carry over into later tests.
    // The second also has to run while `op` is still alive.
    zooms->ReleaseGJZoomSelect();
    CRegistOpSingle::DeleteAllInstance();
}

}  // namespace
}  // namespace sfvalues

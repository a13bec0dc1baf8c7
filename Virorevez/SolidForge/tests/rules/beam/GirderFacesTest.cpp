// Beam formwork and plaster faces: the edges the edge attribute text marks,
// the faces swept along the path and their formula, the shortened faces of
// type 106, the vertical faces, and the bands of parallel walls that rule
// 1099 removes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

template <>
struct CCalAlgMethodGirderTestAccess<4> {
    static void SectionEdge(const AcDbPolyline* section, const AcGeVector3d& winding, unsigned int index,
                            AcGePoint3d& p, AcGePoint3d& q, double& bulge)
    {
        CCalAlgMethodGirder::SectionEdge(section, winding, index, p, q, bulge);
    }
    static int CreateWallBand(CCalAlgMethodGirder& rule, CCalEntity* beam, CCalEntity* wall, AcDbEntity*& band)
    {
        return rule.CreateWallBand(beam, wall, band);
    }
};

namespace sfgirderfaces_test {
namespace {

using sfvalues::Bag;
using sfvalues::ItemCase;
using sftest::DropValue;
using sftest::SetValue;
using Access = CCalAlgMethodGirderTestAccess<4>;

// A beam along +x from the origin: its top, plan length, section and the
// bulge of its path.
struct Beam {
    double length = 6000;
    double bulge = 0;
    double width = 250, height = 500, top = 3000;
};

// The closed outline of the plane points (across, up) put in the plane
// through the origin with the normal `dir` (horizontal): across runs along
// Z x dir, up along +Z.
CPropVariant Section(const AcGePoint3d& origin, const AcGeVector3d& dir, const std::vector<sftest::Vertex>& points)
{
    auto outline = sftest::Polyline(points, true);
    const AcGeVector3d up(0, 0, 1);
    const AcGeVector3d n = dir.normal();
    AcGeMatrix3d place;
    place.setCoordSystem(origin, up.crossProduct(n), up, n);
    outline->transformBy(place);
    return CPropVariant(*outline);
}

// The section of the beam, hanging from the top: edge 0 the bottom, edge 1
// one side, edge 2 the top, edge 3 the other side.
std::vector<sftest::Vertex> Rectangle(const Beam& b)
{
    const double u = b.width / 2;
    return {{u, -b.height, 0}, {-u, -b.height, 0}, {-u, 0, 0}, {u, 0, 0}};
}

// The beam's direction at its start: its chord turned back by half the
// arc's sweep.
AcGeVector3d StartDir(const Beam& b)
{
    const double turn = -2 * std::atan(b.bulge);
    return AcGeVector3d(std::cos(turn), std::sin(turn), 0);
}

Bag BeamBag(const Beam& b, const std::vector<sftest::Vertex>& section)
{
    auto path = sftest::Polyline({{0, 0, b.bulge}, {b.length, 0, 0}}, false);
    path->setElevation(b.top);
    const AcGePoint3d start(0, 0, b.top), end(b.length, 0, b.top);
    const AcGeVector3d dir = StartDir(b);
    return {{"path", CPropVariant(*path)},
            {"ExtendSolidPath", CPropVariant(*path)},
            {"startpoint", start},
            {"endpoint", end},
            {"ExtendsolidStartpoint", start},
            {"ExtendSolidEndpoint", end},
            {"JMPath", Section(start, dir, section)},
            {"JMDir", dir},
            {"JMWidth", b.width},
            {"JMHeight", b.height},
            {"MostHighBG", b.top},
            {"MostLowBG", b.top - b.height}};
}
Bag BeamBag(const Beam& b = {}) { return BeamBag(b, Rectangle(b)); }

// The length of the arc of the beam's path.
double ArcLength(const Beam& b)
{
    if (b.bulge == 0) return b.length;
    const double sweep = 4 * std::atan(std::fabs(b.bulge));
    return b.length / (2 * std::sin(sweep / 2)) * sweep;
}

// What one run of the face builder leaves.
struct Outcome {
    int result = 0;
    std::vector<sftest::Body> faces;  // one per entry, not built for null
    std::vector<int> colours;         // of the built faces
    double volume = 0, area = 0;
    std::string formula;
};

class GirderFacesTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entities.clear();
        CCalEntitesManager::Release();
        ValuesTest::TearDown();
    }

    // A beam entity of the type with the edge attribute text, the bag and
    // the item; its view holds `solids` when given.
    CCalEntity* Add(int type, const std::string& edges, const Bag& bag, const ItemCase& item,
                    std::vector<AcDbEntity*> solids = {})
    {
        const int comId = EdgedComponent(type, "L" + std::to_string(m_lastId), edges);
        auto e = Entity(type, bag, true, 1, {item});
        e->SetComID(comId);
        return Keep(std::move(e), std::move(solids));
    }

    // An entity that joins the relations of the first one kept.
    CCalEntity* Keep(std::unique_ptr<CCalEntity> e, std::vector<AcDbEntity*> solids)
    {
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        auto* view = new CModelView();
        view->SetCalEntity(e.get());
        for (AcDbEntity* s : solids) view->AddSolid(s);
        e->SetModelView(view);
        CCalEntity* raw = e.get();
        m_entities.push_back(std::move(e));
        m_entities.front()->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        return raw;
    }

    // A wall of type 302 on the centre line, of the width (as text), whose
    // view holds the solid.
    CCalEntity* Wall(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, AcDbEntity* solid)
    {
        Bag bag = {{"Pt_StartPtOfZx", from}, {"Pt_EndPtOfZx", to}, {"d_ZxBugle", bulge}, {"Width", "240"}};
        return Keep(Entity(302, bag), solid ? std::vector<AcDbEntity*>{solid} : std::vector<AcDbEntity*>{});
    }

    Outcome Faces(CCalEntity* beam, int rule)
    {
        Outcome run;
        m_rule.InitValue();
        std::vector<AcDbEntity*> faces;
        run.result = m_rule.CalMoBanFaces(beam, beam->GetCalItems()->front(), rule, faces);
        for (AcDbEntity* face : faces) {
            if (face) run.colours.push_back(face->colorIndex());
            run.faces.push_back(sftest::Measured(face));
        }
        run.volume = m_rule.GetVolume();
        run.area = m_rule.GetArea();
        run.formula = m_rule.GetCalFormula();
        return run;
    }
    Outcome Faces(int type, const std::string& edges, const Bag& bag, int rule = 1013,
              const ItemCase& item = {10102, {}})
    {
        return Faces(Add(type, edges, bag, item), rule);
    }

    static std::vector<std::string> Messages() { return SentTexts(1000); }

    CCalAlgMethodGirder m_rule;
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::int64_t m_lastId = 0;
};

TEST_F(GirderFacesTest, EdgesMarkedForTheItemGetFacesAlongThePath)
{
    const double side = 500.0 * 6000, bottom = 250.0 * 6000;
    struct Case {
        const char* name;
        int type, rule;
        ItemCase item;
        const char* edges;
        std::vector<bool> built;  // per section edge
        double area;              // one side of the faces, mm2
        const char* formula;
    } cases[] = {
        {"bottom and sides", 101, 1013, {10102, {}}, "2|2|0|2", {1, 1, 0, 1}, bottom + 2 * side, "1.25*6"},
        {"any other flag counts", 101, 1013, {10102, {}}, "3|0|1|0", {1, 0, 0, 0}, bottom, "0.25*6"},
        {"no edge counts", 101, 1013, {10102, {}}, "1|1|0|0", {0, 0, 0, 0}, 0, "0*6"},
        {"1018 on a beam", 101, 1018, {10102, {}}, "2|2|0|2", {1, 1, 0, 1}, bottom + 2 * side, "1.25*6"},
        {"1018 on a foundation beam", 104, 1018, {10402, {}}, "2|3|0|2", {0, 1, 0, 0}, side, "0.5*6"},
        {"codes: flags still count", 101, 1013, {10102, {}}, "2$1|0$2|0$1|2$2", {1, 0, 0, 1}, bottom + side,
         "0.75*6"},
        {"plaster by code, default 1", 101, 1013, {10103, {}}, "0$1|2$2|2$1|0$1", {1, 0, 1, 1},
         2 * bottom + side, "1*6"},
        {"plaster by the item's code", 101, 1013, {10103, {{"粉刷做法", "2"}}}, "0$1|2$2|2$1|0$1",
         {0, 1, 0, 0}, side, "0.5*6"},
        {"plaster without codes", 101, 1013, {10103, {}}, "2|2|2|2", {0, 0, 0, 0}, 0, "0*6"},
        {"plaster passes over code 5", 101, 1013, {10103, {{"粉刷做法", "\x05"}}}, "0$\x05|2$2|2$1|0$1",
         {0, 0, 0, 0}, 0, "0*6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SL_UIFunction::ClearSentErrorMsgs();
        const Outcome run = Faces(c.type, c.edges, BeamBag(), c.rule, c.item);
        EXPECT_EQ(run.result, 1);
        ASSERT_EQ(run.faces.size(), c.built.size());
        for (size_t i = 0; i < c.built.size(); ++i) EXPECT_EQ(run.faces[i].built, c.built[i]) << "edge " << i;
        EXPECT_NEAR(run.area, 2 * c.area, 10.0);  // both sides of each face
        EXPECT_NEAR(run.volume, 0.0, 1e-6);
        EXPECT_EQ(run.formula, c.formula);
        for (int colour : run.colours) EXPECT_EQ(colour, 1);
        EXPECT_TRUE(Messages().empty());
    }

    // The bottom face lies under the beam along the whole path.
    const Outcome run = Faces(101, "2|0|0|0", BeamBag());
    sftest::ExpectExtents(run.faces[0], {0, -125, 2500}, {6000, 125, 2500}, 0.1);
}

TEST_F(GirderFacesTest, TheBaseRuleKeepsEachFaceInItsEdgesSlot)
{
    // The deductions after the base rule pair solid j with edge j (its flag
    // and its normal): an edge without a face keeps its slot, empty.
    CCalEntity* beam = Add(101, "0|2|0|2", BeamBag(), {10102, {}});
    CCalItem* item = beam->GetCalItems()->front();
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(beam, item, 1001013), 1);
    const std::vector<AcDbEntity*> solids = item->GetCalSolid();
    ASSERT_EQ(solids.size(), 4u);
    EXPECT_EQ(solids[0], nullptr);
    EXPECT_NE(solids[1], nullptr);
    EXPECT_EQ(solids[2], nullptr);
    EXPECT_NE(solids[3], nullptr);
    // A body item holds its body alone.
    CCalEntity* body = Add(101, "2|2|2|2", BeamBag(), {10101, {}});
    EXPECT_EQ(m_rule.DoCal(body, body->GetCalItems()->front(), 1001012), 1);
    EXPECT_EQ(body->GetCalItems()->front()->GetCalSolid().size(), 1u);
}

TEST_F(GirderFacesTest, ShortEdgesAndArcPaths)
{
    // An edge of 0.02 in the bottom leaves an empty slot and no perimeter.
    Beam beam;
    std::vector<sftest::Vertex> section = Rectangle(beam);
    section.insert(section.begin() + 1, {125 - 0.02, -500, 0});
    const Outcome shortEdge = Faces(101, "2|2|2|0|2", BeamBag(beam, section));
    ASSERT_EQ(shortEdge.faces.size(), 5u);
    EXPECT_FALSE(shortEdge.faces[0].built);
    EXPECT_EQ(shortEdge.formula, "1.25*6");

    // On an arc the faces follow the path; no formula, whichever way it turns.
    for (double bulge : {0.05, -0.05}) {
        SCOPED_TRACE(bulge);
        beam.bulge = bulge;
        const Outcome run = Faces(101, "2|2|0|2", BeamBag(beam));
        EXPECT_EQ(run.result, 1);
        // The sides lie 125 either side of the path: their mean is its length.
        EXPECT_NEAR(run.area, 2 * 1250 * ArcLength(beam), 20.0);
        EXPECT_EQ(run.formula, "");
    }
    // Just straight enough for a formula.
    beam.bulge = 0.029;
    EXPECT_NE(Faces(101, "2|2|0|2", BeamBag(beam)).formula, "");
}

TEST_F(GirderFacesTest, MissingOrMismatchedDataGivesNoFaces)
{
    struct Case {
        const char* name;
        const char* edges;
        std::vector<const char*> drop;
        std::vector<std::string> messages;
    } cases[] = {
        {"one flag short", "2|2|0", {}, {"截面PolyLine与数据库不同步4,3"}},
        {"one flag over", "2|2|0|2|2", {}, {"截面PolyLine与数据库不同步4,5"}},
        {"no edge text", "", {}, {"模板边信息获取出错!"}},
        {"no section", "2|2|0|2", {"JMPath"}, {"截面PolyLine与数据库不同步0,4"}},
        {"no start", "2|2|0|2", {"ExtendsolidStartpoint"}, {"起点数据获取出错!"}},
        {"no end", "2|2|0|2", {"ExtendSolidEndpoint"}, {"终点数据获取出错!"}},
        {"no path", "2|2|0|2", {"ExtendSolidPath"}, {"绘制路径获取出错!"}},
        {"no section direction", "2|2|0|2", {"JMDir"}, {"截面绘制路径获取出错!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SL_UIFunction::ClearSentErrorMsgs();
        Bag bag = BeamBag();
        for (const char* key : c.drop) DropValue(bag, key);
        const Outcome run = Faces(101, c.edges, bag);
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.faces.empty());
        EXPECT_EQ(run.area, 0.0);
        EXPECT_EQ(run.formula, "");
        EXPECT_EQ(Messages(), c.messages);
    }

    // A floor without a ground elevation: 0 and no message.
    SL_UIFunction::ClearSentErrorMsgs();
    CCalEntity* beam = Add(101, "2|2|0|2", BeamBag(), {10102, {}});
    beam->SetFloorID(7);
    const Outcome run = Faces(beam, 1013);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.faces.empty());
    EXPECT_TRUE(Messages().empty());

    // An edge text whose codes break off stops the rule.
    std::vector<AcDbEntity*> faces;
    CCalEntity* broken = Add(101, "2$1|2|0$1|2$1", BeamBag(), {10103, {}});
    EXPECT_THROW(m_rule.CalMoBanFaces(broken, broken->GetCalItems()->front(), 1013, faces), std::invalid_argument);
    EXPECT_TRUE(faces.empty());
}

TEST_F(GirderFacesTest, FailingHaunchStepFreesItsFaces)
{
    // The faces are swept, then the haunch step finds no body in the beam's
    // view and fails: nothing is measured or handed on, and every face is
    // freed (the sanitizer build reports one left behind).
    Bag bag = BeamBag();
    SetValue(bag, "XTFS", CPropVariant(3));
    SetValue(bag, "LeftXTheight", CPropVariant(200.0));
    SetValue(bag, "RightXTheight", CPropVariant(200.0));
    SetValue(bag, "LeftXTpoint", CPropVariant(AcGePoint3d(1000, 0, 3000)));
    SetValue(bag, "RightXTpoint", CPropVariant(AcGePoint3d(5000, 0, 3000)));
    SetValue(bag, "HasNewPolyLine", CPropVariant(1));
    CCalEntity* beam = Add(101, "2|2|0|2", bag, {10102, {}});
    const Outcome run = Faces(beam, 1013);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.faces.empty());
    EXPECT_EQ(run.area, 0.0);
    EXPECT_EQ(run.formula, "");
    // The same through the dispatcher: the item gets no solid.
    CCalItem* item = beam->GetCalItems()->front();
    item->SetUnit("m2");
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(beam, item, 1013), 0);
    EXPECT_TRUE(item->GetCalSolid().empty());
    EXPECT_EQ(m_rule.GetArea(), 0.0);
}

TEST_F(GirderFacesTest, EdgeTextSplitsIntoFlagsAndCodes)
{
    struct Case {
        const char* text;
        int result;
        std::vector<std::string> flags, codes;
    } cases[] = {
        {"2|2|0|2", 1, {"2", "2", "0", "2"}, {}},
        {"2$1|0$3|1$4", 1, {"2", "0", "1"}, {"1", "3", "4"}},
        {"2|0$1", 1, {"2", "0"}, {}},
        {"2|0|", 1, {"2", "0"}, {}},
        {"", 0, {"kept"}, {"kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> flags = {"kept"}, codes = {"kept"};
        EXPECT_EQ(CCalAlgMethodGirder::SplitAttributeText(nullptr, c.text, flags, codes), c.result);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(codes, c.codes);
    }
    for (const char* text : {"2$1|0", "|", "2||0"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> flags, codes;
        EXPECT_THROW(CCalAlgMethodGirder::SplitAttributeText(nullptr, text, flags, codes), std::invalid_argument);
    }
}

TEST_F(GirderFacesTest, WindingBelowOneReversesEachEdge)
{
    auto section = sftest::Polyline({{0, 0, 0.5}, {100, 0, 0}, {100, 50, 0}}, true);
    struct Case {
        AcGeVector3d winding;
        AcGePoint3d p, q;
        double bulge;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 0}, {100, 0, 0}, 0.5},
        {{0, 0, -1}, {100, 0, 0}, {0, 0, 0}, -0.5},
        {{1, 0, 0}, {100, 0, 0}, {0, 0, 0}, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winding.z);
        AcGePoint3d p, q;
        double bulge = 0;
        Access::SectionEdge(section.get(), c.winding, 0, p, q, bulge);
        EXPECT_EQ(p, c.p);
        EXPECT_EQ(q, c.q);
        EXPECT_EQ(bulge, c.bulge);
    }
    // The last edge closes the outline.
    AcGePoint3d p, q;
    double bulge = 1;
    Access::SectionEdge(section.get(), AcGeVector3d(0, 0, 1), 2, p, q, bulge);
    EXPECT_EQ(p, AcGePoint3d(100, 50, 0));
    EXPECT_EQ(q, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(bulge, 0);

    // Reversed edges make the same faces: the beam section runs clockwise.
    std::vector<sftest::Vertex> reversed = Rectangle(Beam());
    std::swap(reversed[1], reversed[3]);  // now counter-clockwise, flags follow the edges
    const Outcome run = Faces(101, "2|0|0|2", BeamBag(Beam(), reversed));
    EXPECT_NEAR(run.area, 2 * (500.0 + 250.0) * 6000, 10.0);
    EXPECT_EQ(run.formula, "0.75*6");
}

TEST_F(GirderFacesTest, Type106LeavesOutItsSupportLengthsOnFlagTwo)
{
    Beam beam;
    beam.length = 3000;
    Bag bag = BeamBag(beam);
    SetValue(bag, "GL_StartGZ", 240.0);
    SetValue(bag, "GL_EndGZ", 240.0);
    // Edge 1 is flagged 3: it runs the whole length.
    Outcome run = Faces(106, "2|3|0|2", bag);
    EXPECT_EQ(run.result, 1);
    ASSERT_EQ(run.faces.size(), 4u);
    sftest::ExpectExtents(run.faces[0], {240, -125, 2500}, {2760, 125, 2500}, 0.1);
    sftest::ExpectExtents(run.faces[1], {0, -125, 2500}, {3000, -125, 3000}, 0.1);
    sftest::ExpectExtents(run.faces[3], {240, 125, 2500}, {2760, 125, 3000}, 0.1);
    EXPECT_NEAR(run.area, 2 * (250.0 * 2520 + 500.0 * 3000 + 500.0 * 2520), 10.0);
    // The whole path, less 480 times the widths of the shortened edges.
    EXPECT_EQ(run.formula, "1.25*3-0.36");

    // Supports that take the whole path, or more, leave no face on those
    // edges, and the formula leaves them out whole.
    for (double support : {1500.0, 1600.0, 3000.0}) {
        SCOPED_TRACE(support);
        SetValue(bag, "GL_StartGZ", support);
        SetValue(bag, "GL_EndGZ", support);
        run = Faces(106, "2|3|0|2", bag);
        EXPECT_EQ(run.result, 1);
        ASSERT_EQ(run.faces.size(), 4u);
        EXPECT_FALSE(run.faces[0].built);
        EXPECT_FALSE(run.faces[3].built);
        EXPECT_NEAR(run.area, 2 * 500.0 * 3000, 10.0);
        EXPECT_EQ(run.formula, "1.25*3-2.25");
    }

    // Without support lengths nothing is left out.
    DropValue(bag, "GL_StartGZ");
    DropValue(bag, "GL_EndGZ");
    run = Faces(106, "2|3|0|2", bag);
    EXPECT_NEAR(run.area, 2 * 1250.0 * 3000, 10.0);
    EXPECT_EQ(run.formula, "1.25*3");

    // On an arc the faces are cut across the arc at both support lengths.
    for (double bulge : {0.1, -0.1}) {
        SCOPED_TRACE(bulge);
        beam.bulge = bulge;
        Bag arc = BeamBag(beam);
        SetValue(arc, "GL_StartGZ", 240.0);
        SetValue(arc, "GL_EndGZ", 240.0);
        run = Faces(106, "2|2|0|2", arc);
        EXPECT_EQ(run.result, 1);
        EXPECT_NEAR(run.area, 2 * 1250.0 * (ArcLength(beam) - 480), 20.0);
        EXPECT_EQ(run.formula, "");
    }
}

TEST_F(GirderFacesTest, VerticalFaceUnderThePlanLine)
{
    struct Case {
        const char* name;
        int rule;
        double high, sectionHeight, bulge;
        bool built;
        double area;  // one side
        const char* formula;
    } cases[] = {
        {"to the highest elevation", 1014, 3000, 500, 0, true, 3000.0 * 6000, "(3*6)"},
        {"less the section height", 1015, 3000, 500, 0, true, 2500.0 * 6000, "(2.5*6)"},
        {"along the arc", 1014, 3000, 500, 0.05, true, 0, "(3*6.01)"},
        {"0.1 left", 1015, 500, 499.9, 0, true, 0.1 * 6000, "(0*6)"},
        {"0.03 left", 1015, 500, 499.97, 0, false, 0, ""},
        {"nothing left", 1015, 500, 600, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beam beam;
        beam.bulge = c.bulge;
        Bag bag = BeamBag(beam);
        SetValue(bag, "MostHighBG", c.high);
        SetValue(bag, "JMHeight", c.sectionHeight);
        CCalEntity* e = Add(101, "2|2|0|2", bag, {10104, {}});
        m_rule.InitValue();
        AcDbEntity* face = nullptr;
        EXPECT_EQ(m_rule.CalVerticalFace(e, e->GetCalItems()->front(), c.rule, face), c.built ? 1 : 0);
        ASSERT_EQ(face != nullptr, c.built);
        if (!c.built) {
            EXPECT_EQ(m_rule.GetArea(), 0.0);
            continue;
        }
        EXPECT_EQ(face->colorIndex(), 1);
        const sftest::Body body = sftest::Measured(face);
        const double H = c.rule == 1015 ? c.high - c.sectionHeight : c.high;
        const double area = c.bulge != 0 ? H * ArcLength(beam) : c.area;
        EXPECT_NEAR(body.ext.minPoint().z, 0, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, H, 1e-6);
        EXPECT_NEAR(body.area, 2 * area, 10.0);
        EXPECT_NEAR(m_rule.GetArea(), 2 * area, 10.0);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
    }

    // A path whose plane is not the plan keeps its bulge out: a straight face.
    Beam beam;
    beam.bulge = 0.05;
    auto path = sftest::Polyline({{0, 0, beam.bulge}, {beam.length, 0, 0}}, false);
    path->setNormal(AcGeVector3d(0, 0, -1));
    Bag bag = BeamBag(beam);
    SetValue(bag, "ExtendSolidPath", CPropVariant(*path));
    CCalEntity* e = Add(101, "2|2|0|2", bag, {10104, {}});
    m_rule.InitValue();
    AcDbEntity* face = nullptr;
    ASSERT_EQ(m_rule.CalVerticalFace(e, e->GetCalItems()->front(), 1014, face), 1);
    EXPECT_NEAR(sftest::Measured(face).area, 2 * 3000.0 * 6000, 10.0);
    EXPECT_EQ(m_rule.GetCalFormula(), "(3*6)");
}

TEST_F(GirderFacesTest, ParallelWallsCutIntoTheBeamTakeTheirBandOut)
{
    struct Case {
        const char* name;
        int rule;
        bool beamSolid;
        double wallTop;  // 0: no wall solid
        const char* formula;
    } cases[] = {
        // The faces over the wall (x 0 to 2000) go: the rest is 4 long.
        {"wall cuts into the beam", 1099, true, 2600, "1.25*4"},
        {"another rule keeps them", 1013, true, 2600, "1.25*6"},
        {"wall only touches", 1099, true, 2500, "1.25*6"},
        {"wall without a solid", 1099, true, 0, "1.25*6"},
        {"beam without a solid", 1099, false, 2600, "1.25*6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_entities.clear();
        std::vector<AcDbEntity*> beamSolids;
        if (c.beamSolid) beamSolids.push_back(sftest::Box(0, -125, 2500, 6000, 250, 500));
        CCalEntity* beam = Add(101, "2|2|0|2", BeamBag(), {10102, {}}, beamSolids);
        Wall({0, 0, 0}, {2000, 0, 0}, 0, c.wallTop > 0 ? sftest::Box(0, -120, 0, 2000, 240, c.wallTop) : nullptr);
        const Outcome run = Faces(beam, c.rule);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(run.formula, c.formula);
        const double length = std::string(c.formula) == "1.25*4" ? 4000 : 6000;
        EXPECT_NEAR(run.area, 2 * 1250 * length, 10.0);
    }
}

TEST_F(GirderFacesTest, WallBandOnlyForParallelWalls)
{
    struct Case {
        const char* name;
        double beamBulge;
        AcGePoint3d from, to;
        double wallBulge;
        int band;
    } cases[] = {
        {"in line", 0, {1000, 0, 0}, {4000, 0, 0}, 0, 1},
        {"drawn back", 0, {4000, 0, 0}, {1000, 0, 0}, 0, 1},
        {"at 5 degrees", 0, {0, 0, 0}, {3000 * std::cos(M_PI / 36), 3000 * std::sin(M_PI / 36), 0}, 0, 1},
        {"at 6 degrees", 0, {0, 0, 0}, {3000 * std::cos(M_PI / 30), 3000 * std::sin(M_PI / 30), 0}, 0, 0},
        {"at 175 degrees", 0, {0, 0, 0}, {-3000 * std::cos(M_PI / 36), 3000 * std::sin(M_PI / 36), 0}, 0, 1},
        {"across", 0, {3000, -1000, 0}, {3000, 1000, 0}, 0, 0},
        {"wall without length", 0, {3000, 0, 0}, {3000, 0, 0}, 0, 0},
        {"arc about the same centre", 0.1, {0, 0, 0}, {6000, 0, 0}, 0.1, 1},
        {"arc centre 1.5 away", 0.1, {1.5, 0, 0}, {6001.5, 0, 0}, 0.1, 1},
        {"arc centre 3 away", 0.1, {3, 0, 0}, {6003, 0, 0}, 0.1, 0},
        {"arc wall by a straight beam", 0, {0, 0, 0}, {6000, 0, 0}, 0.1, 0},
        // A straight beam has no centre, not even the middle of its chord.
        {"half-circle wall about a straight beam's middle", 0, {0, 0, 0}, {6000, 0, 0}, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_entities.clear();
        Beam beam;
        beam.bulge = c.beamBulge;
        CCalEntity* e = Add(101, "2|2|0|2", BeamBag(beam), {10102, {}});
        CCalEntity* wall = Wall(c.from, c.to, c.wallBulge, nullptr);
        AcDbEntity* band = nullptr;
        EXPECT_EQ(Access::CreateWallBand(m_rule, e, wall, band), c.band);
        ASSERT_EQ(band != nullptr, c.band == 1);
        const sftest::Body body = sftest::Measured(band);
        if (!body.built) continue;
        // From 100 below the beam's bottom to its top.
        EXPECT_NEAR(body.ext.minPoint().z, 2400, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, 3000, 1e-6);
        if (std::string(c.name) == "in line")
            sftest::ExpectExtents(body, {1000, -294, 2400}, {4000, 294, 3000}, 0.1);
    }
}

}  // namespace
}  // namespace sfgirderfaces_test


// The beam view: the body from the drawn or the extended names, its haunch
// cuts, the lintel, the display hand-over of the companions and the release
// of everything the view holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "GirderFixture.h"

namespace modelviewgrider_test {
namespace {

using sfgirderfixture::Path;
using sfgirderfixture::Section;
using sfvalues::Bag;
using sftest::DropValue;
using sftest::SetValue;

// A beam view that lets the test put solids into its caches.
class OpenBeamView : public CModelViewGrider {
public:
    void Store(const std::string& key, AcDbEntity* solid)
    {
        (CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes())[key] = solid;
    }
    void Trash(AcDbEntity* solid) { m_trash.push_back(solid); }
    size_t Held() const
    {
        return m_trash.size() + const_cast<OpenBeamView*>(this)->m_companions.Mode1().size() +
               const_cast<OpenBeamView*>(this)->m_companions.OtherModes().size();
    }
};

// A beam along +x from the origin, `length` long, whose section 300 wide
// and 600 deep stands on the path (z 0 to 600). The drawn names and the
// extended ones ("Extend...") both describe it, the extended path
// `extended` long; the path extension counts as done.
Bag BeamBag(double length = 6000, double extended = 6000)
{
    const AcGePoint3d L(0, 150, 0), R(0, -150, 0);
    return {{"HasNewPolyLine", CPropVariant(1)},
            {"startpoint", AcGePoint3d(0, 0, 0)},
            {"endpoint", AcGePoint3d(length, 0, 0)},
            {"path", Path(0, 0, length, 0)},
            {"JMLeftPoint", L},
            {"JMRightPoint", R},
            {"JMPath", Section(300, 0, 600)},
            {"ExtendsolidStartpoint", AcGePoint3d(0, 0, 0)},
            {"ExtendSolidEndpoint", AcGePoint3d(extended, 0, 0)},
            {"ExtendSolidPath", Path(0, 0, extended, 0)},
            {"ExtendSolidJMLeftPoint", L},
            {"ExtendSolidJMRightPoint", R},
            {"ExtendSolidJMPath", Section(300, 0, 600)},
            {"JMDir", AcGeVector3d(1, 0, 0)},
            {"JMWidth", 300.0},
            {"JMHeight", 600.0}};
}

class ModelViewGriderTest : public sfgirderfixture::GirderTest {
protected:
    // A beam of the type in the run's store whose view reads its bag.
    OpenBeamView* Beam(int type, const Bag& bag, CCalEntity** entity = nullptr)
    {
        auto* view = new OpenBeamView;
        CCalEntity* e = Add(type, bag, {}, view);
        view->SetComProp(e->GetPropW());
        if (entity) *entity = e;
        return view;
    }
    static int Build(CModelView* view)
    {
        return view->DoGenModelView(AcDbObjectId(), view->GetComID(), view->GetCalEntity()->GetComType());
    }
    // The body of the current mode, measured in place (null: not built).
    static sftest::Body Body(CModelView* view)
    {
        const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
        EXPECT_LE(solids.size(), 1u);
        return sftest::MeasuredInPlace(solids.empty() ? nullptr : solids.front());
    }
};

TEST_F(ModelViewGriderTest, BodyReadsTheDrawnOrTheExtendedNames)
{
    struct Case {
        int type;
        double volume;
    } cases[] = {
        {106, 300.0 * 600 * 6000},  // the drawn path
        {101, 300.0 * 600 * 4000},  // the extended one
        {104, 300.0 * 600 * 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        OpenBeamView* view = Beam(c.type, BeamBag(6000, 4000));
        EXPECT_EQ(Build(view), 1);
        const sftest::Body body = Body(view);
        EXPECT_NEAR(body.volume, c.volume, 1.0);
        EXPECT_EQ(view->GetSolidEntity().front()->colorIndex(), 0);
    }

    // Without the extension done, the view runs it: the lone beam's extended
    // names follow its own path.
    Bag bag = BeamBag();
    SetValue(bag, "HasNewPolyLine", CPropVariant(0));
    for (const char* extended : {"ExtendsolidStartpoint", "ExtendSolidEndpoint", "ExtendSolidPath",
                                 "ExtendSolidJMLeftPoint", "ExtendSolidJMRightPoint", "ExtendSolidJMPath"})
        DropValue(bag, extended);
    CCalEntity* e = nullptr;
    OpenBeamView* view = Beam(101, bag, &e);
    EXPECT_NEAR(Body(view).volume, 1.08e9, 1.0);
    CPropVariant* mark = nullptr;
    ASSERT_EQ(e->GetPropW()->GetPropW("HasNewPolyLine", mark), 1);
    EXPECT_EQ(mark->GetAsInteger(), 1);
}

TEST_F(ModelViewGriderTest, MissingInputsGiveNoBody)
{
    struct Case {
        const char* what;
        int type;
        std::vector<const char*> drop;
        bool shortBeam = false;
    } cases[] = {
        {"ends 0.02 apart", 106, {}, true},
        {"no path", 106, {"path"}},
        {"no section", 106, {"JMPath"}},
        {"no direction", 106, {"JMDir"}},
        {"no extended path", 101, {"ExtendSolidPath"}},
        {"no extended section", 101, {"ExtendSolidJMPath"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = BeamBag();
        for (const char* key : c.drop) DropValue(bag, key);
        if (c.shortBeam) SetValue(bag, "endpoint", AcGePoint3d(0.02, 0, 0));
        OpenBeamView* view = Beam(c.type, bag);
        EXPECT_EQ(Build(view), 0);
        EXPECT_EQ(view->IsGenViewCreate(), 0);
    }

    // A floor without a ground elevation.
    CCalEntity* e = nullptr;
    OpenBeamView* view = Beam(106, BeamBag(), &e);
    e->SetFloorID(7);
    EXPECT_EQ(Build(view), 0);
}

TEST_F(ModelViewGriderTest, HaunchModesCutTheirEnds)
{
    // Haunches 300 high reaching 1000 in from each end: each cut takes a
    // wedge of 1000 x 300 / 2 x 300 off the bottom corner of an ordinary
    // beam (hung from its top line at z 600), off the top corner of a
    // foundation beam (standing on its bottom line at z 0).
    const double wedge = 1000.0 * 300 / 2 * 300;
    struct Case {
        int type, mode;
        bool startCut, endCut;
    } cases[] = {
        {101, 0, false, false}, {101, 1, true, false}, {101, 2, false, true}, {101, 3, true, true},
        {104, 1, true, false},  {104, 2, false, true}, {104, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " mode " << c.mode);
        const bool foundation = c.type == 104;
        const double line = foundation ? 0 : 600;  // the ends' height
        Bag bag = BeamBag();
        SetValue(bag, "ExtendsolidStartpoint", AcGePoint3d(0, 0, line));
        SetValue(bag, "ExtendSolidEndpoint", AcGePoint3d(6000, 0, line));
        SetValue(bag, "XTFS", CPropVariant(c.mode));
        SetValue(bag, "LeftXTheight", 300.0);
        SetValue(bag, "RightXTheight", 300.0);
        SetValue(bag, "LeftXTpoint", AcGePoint3d(1000, 0, line));
        SetValue(bag, "RightXTpoint", AcGePoint3d(5000, 0, line));
        OpenBeamView* view = Beam(c.type, bag);
        ASSERT_EQ(Build(view), 1);
        const AcDbEntity* body = view->GetSolidEntity().front();
        const int cuts = int(c.startCut) + int(c.endCut);
        EXPECT_NEAR(sftest::Volume(body), 1.08e9 - cuts * wedge, 10.0);
        // The corner on the haunch side at each end, 1 mm in.
        const double z = foundation ? 598 : 1;
        EXPECT_EQ(sftest::Touches(body, {1, -1, z}), c.startCut ? 0 : 1);
        EXPECT_EQ(sftest::Touches(body, {5998, -1, z}), c.endCut ? 0 : 1);
    }
}

TEST_F(ModelViewGriderTest, LintelTakesTheWidestParallelBeamOrItsSection)
{
    // The lintel 200 high on a beam whose own section is 300 x 600; its type
    // (108) is none of those it takes the width from, so only the others
    // count.
    Bag own = BeamBag();
    SetValue(own, "JMHeight", 200.0);
    struct Case {
        const char* what;
        int shape;                 // 0: no shape code
        std::vector<double> parallel;  // widths of the parallel beams
        double volume;             // 0: no lintel
    } cases[] = {
        {"10601, widest parallel beam", 10601, {240, 200}, 240.0 * 200 * 6000},
        {"10611 alike", 10611, {180}, 180.0 * 200 * 6000},
        {"10601 without a parallel beam", 10601, {}, 0},
        {"any other shape: the own section", 10501, {}, 300.0 * 600 * 6000},
        {"no shape code", 0, {240}, 300.0 * 600 * 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = own;
        if (c.shape) SetValue(bag, "VectorID", std::to_string(c.shape));
        CCalEntity* e = nullptr;
        OpenBeamView* view = Beam(108, bag, &e);
        std::vector<CCalEntity*> related;
        for (double w : c.parallel) related.push_back(Add(102, {{"path", Path(0, 500, 3000, 500)}, {"JMWidth", w}}));
        // A wider beam across it does not count.
        related.push_back(Add(101, {{"path", Path(0, 0, 0, 3000)}, {"JMWidth", 500.0}}));
        Relate(e, related);

        const AcDbEntity* lintel = view->GetLintelSolid(nullptr);
        if (c.volume == 0) {
            EXPECT_EQ(lintel, nullptr);
            continue;
        }
        const sftest::Body b = sftest::MeasuredInPlace(lintel);
        EXPECT_NEAR(b.volume, c.volume, 1.0);
        if (c.shape == 10601) sftest::ExpectExtents(b, {0, -120, 0}, {6000, 120, 200}, 0.1);
        EXPECT_EQ(view->GetLintelSolid(nullptr), lintel);  // kept
    }
}

TEST_F(ModelViewGriderTest, LintelIsKeptPerModeNullIncluded)
{
    Bag bag = BeamBag();
    SetValue(bag, "VectorID", "10601");
    CCalEntity* e = nullptr;
    OpenBeamView* view = Beam(108, bag, &e);
    EXPECT_EQ(view->GetLintelSolid(nullptr), nullptr);
    // A parallel beam that turns up later does not build it again in this
    // mode; the other mode builds its own.
    Relate(e, {Add(102, {{"path", Path(0, 500, 3000, 500)}, {"JMWidth", 240.0}})});
    EXPECT_EQ(view->GetLintelSolid(nullptr), nullptr);
    {
        CEntityCreateModeCtl mode(1);
        EXPECT_NEAR(sftest::Volume(view->GetLintelSolid(nullptr)), 240.0 * 600 * 6000, 1.0);
    }
    // Emptied caches build again.
    view->ReleaseSolids();
    EXPECT_NE(view->GetLintelSolid(nullptr), nullptr);

    // No floor elevation: no lintel.
    OpenBeamView* off = Beam(101, BeamBag(), &e);
    e->SetFloorID(7);
    EXPECT_EQ(off->GetLintelSolid(nullptr), nullptr);
}

TEST_F(ModelViewGriderTest, DisplayRunHandsOverTheCompanionsOnlyWithAShowMode)
{
    OpenBeamView* view = Beam(106, BeamBag());
    AcDbEntity* hidden = sftest::Box(0, 0, 0, 10, 10, 10);
    hidden->setVisibility(AcDb::kInvisible, true);
    view->Store("挖土方", sftest::Box(0, 0, 0, 1, 1, 1));
    view->Store("empty", nullptr);
    view->Trash(sftest::Box(0, 0, 0, 2, 2, 2));
    {
        CEntityCreateModeCtl mode(1);
        view->Store("垫层实体", hidden);
    }
    ASSERT_EQ(view->GetSolidEntity().size(), 1u);

    std::vector<AcDbEntity*> out;
    EXPECT_EQ(view->GetNeedShowIDArr(out), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(view->Held(), 4u);

    view->SetModelViewShowMode(1);
    EXPECT_EQ(view->GetNeedShowIDArr(out), 1);
    // The body, then the trash list, then the other-mode map (the mode-1
    // map's one solid was invisible and is gone).
    ASSERT_EQ(out.size(), 3u);
    const std::vector<double> volumes = {1.08e9, 8, 1};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(sftest::Volume(out[i]), volumes[i], 1.0);
        EXPECT_EQ(out[i]->colorIndex(), 0);
        EXPECT_EQ(std::string(out[i]->layer()), std::string(out[0]->layer()));
    }
    EXPECT_EQ(view->Held(), 0u);
    EXPECT_TRUE(view->GetSolidEntity().size() == 1u);  // the body is built again
    for (AcDbEntity* s : out) delete s;
}

TEST_F(ModelViewGriderTest, MultiFloorMovesTheBodyNotTheCompanions)
{
    OpenBeamView* view = Beam(106, BeamBag());
    AcDbEntity* companion = sftest::Box(0, 0, 0, 1, 1, 1);
    view->Store("挖土方", companion);
    view->GetSolidEntity();
    EXPECT_EQ(view->SetMultiFloor(3000), 1);
    sftest::ExpectExtents(Body(view), {0, -150, 3000}, {6000, 150, 3600}, 0.01);
    sftest::ExpectExtents(sftest::MeasuredInPlace(companion), {0, 0, 0}, {1, 1, 1}, 0.01);
}

TEST_F(ModelViewGriderTest, DestructionFreesWhatBothModesBuilt)
{
    Bag bag = BeamBag();
    auto e = Entity(106, bag);
    {
        OpenBeamView view;
        view.SetCalEntity(e.get());
        view.SetComProp(e->GetPropW());
        for (int m : {0, 1}) {
            CEntityCreateModeCtl mode(m);
            EXPECT_EQ(view.GetSolidEntity().size(), 1u);
            EXPECT_NE(view.GetLintelSolid(nullptr), nullptr);
            view.Trash(sftest::Box(0, 0, 0, 1, 1, 1));
        }
    }  // ASan reports a solid freed twice or left behind
}

}  // namespace
}  // namespace modelviewgrider_test

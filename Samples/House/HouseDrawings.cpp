// The three floor drawings of House: a 6000 x 4000 plan between wall axes,
// origin at the south-west axis crossing, x east, y north (mm).
#include "HouseDrawings.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "SampleWriter.h"
#include "ShapeKinds/ShapeKinds.h"

namespace {

constexpr double kLength = 6000.0;  // east-west, between axes
constexpr double kDepth = 4000.0;   // north-south, between axes

struct Corner {
    double x, y;
};
const Corner kCorners[] = {{0, 0}, {kLength, 0}, {kLength, kDepth}, {0, kDepth}};

using samplewriter::Rect;

// The house's repeated parts, on one drawing.
class Drawing : public samplewriter::Drawing {
 public:
    // A 400 x 400 column centred on each axis crossing.
    void Columns(int comId)
    {
        for (const Corner& c : kCorners)
            Polyline<QnAcDbPole>(comId, "KZ-1", Rect(c.x - 200, c.y - 200, c.x + 200, c.y + 200));
    }

    // Beams 250 wide on the south and north axes, between the column faces;
    // and the slab over the plan, axis to axis.
    void BeamsAndSlab(int beamId, int slabId)
    {
        for (double y : {0.0, kDepth}) Append(Outlined<CQnDbLiang>(beamId, "KL-1", Rect(200, y - 125, kLength - 200, y + 125)));
        Append(Outlined<CQnDbBan>(slabId, "B-1", Rect(0, 0, kLength, kDepth)));
    }

    // A wall finish drawn as its face line from (x0, y) to (x1, y), its top
    // its own.
    void WallFace(int comId, const char* name, double x0, double x1, double y, double top)
    {
        Line<QnAcDbWallDerocate>(comId, name, x0, x1, y, top);
    }

    // A line-type finish of the kind (a wall face, an insulation layer)
    // from (x0, y) to (x1, y), its top its own.
    template <class Kind>
    void Line(int comId, const char* name, double x0, double x1, double y, double top)
    {
        auto* face = new Kind();
        face->addVertexAt(0, AcGePoint2d(x0, y));
        face->addVertexAt(1, AcGePoint2d(x1, y));
        static_cast<CBGLine*>(face->GetBGData())->SetDingBG(top, top);
        face->GetBGData()->AppendBGMode(CBGData::kOwnTop);
        Note(face->SetComId(comId) == 1 && face->SetGjName(name) == 1);
        Append(face);
    }

    bool Save(const std::filesystem::path& path) { return samplewriter::Drawing::Save(path.string()); }
};

AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

// The id of the foundation floor's component of the name and type (0 when
// there is none), so that the drawing follows the components' order.
int ComponentId(const char* name, int type)
{
    int id = 0;
    CAccessProject_ComponentsTable().FindComponent_ComName(name, type, id, 0);
    return id;
}

bool Foundation(const std::filesystem::path& path)
{
    Drawing d;
    // 109 TJ-1: 1200 wide under every wall axis, closed round the plan.
    for (int i = 0; i < 4; ++i) {
        const Corner& a = kCorners[i];
        const Corner& b = kCorners[(i + 1) % 4];
        d.CentreLine<CQnDbTiaoJi>(109, "TJ-1", P(a.x, a.y), P(b.x, b.y), 1200);
    }
    // 125 FL-1: a foundation beam 400 wide on y 2000 between the strips' faces.
    d.Append(d.Outlined<CQnDbLiang>(125, "FL-1", Rect(600, 1800, kLength - 600, 2200)));
    // --- footing, pile and raft ---
    // East of the house, clear of its trench: DJ-1 centred on (10500, 2000),
    // ZH-1 on (13000, 2000), MJ-1 from (16000, -2000) to (22000, 6000).
    d.Polyline<QnAcDbPole>(ComponentId("DJ-1", 503), "DJ-1", Rect(10000, 1500, 11000, 2500));
    d.Polyline<QnAcDbPole>(ComponentId("ZH-1", 506), "ZH-1", Rect(12800, 1800, 13200, 2200));
    d.Append(d.Outlined<CQnDbMTJC>(ComponentId("MJ-1", 507), "MJ-1", Rect(16000, -2000, 22000, 6000)));
    // --- end of footing, pile and raft ---
    // --- pit PK-1 ---
    // PK-1 inside MJ-1, the square (18500, 1500)-(19500, 2500).
    d.Polyline<CQnDbPitOfWell>(ComponentId("PK-1", 510), "PK-1", Rect(18500, 1500, 19500, 2500));
    // --- end of pit PK-1 ---
    return d.Save(path);
}

bool GroundFloor(const std::filesystem::path& path)
{
    Drawing d;
    // 102 Q-1 (200) on the south and east axes, 103 ZQ-1 (240) on the north
    // and west axes, each from corner to corner, anticlockwise.
    d.CentreLine<CQnDbWall>(102, "Q-1", P(0, 0), P(kLength, 0), 200);
    d.CentreLine<CQnDbWall>(102, "Q-1", P(kLength, 0), P(kLength, kDepth), 200);
    d.CentreLine<CQnDbWall>(103, "ZQ-1", P(kLength, kDepth), P(0, kDepth), 240);
    d.CentreLine<CQnDbWall>(103, "ZQ-1", P(0, kDepth), P(0, 0), 240);
    d.Columns(104);
    d.BeamsAndSlab(105, 106);
    // 107 M-1: 900 wide in the south wall, x 1000 to 1900, through its 200.
    auto* door = d.Outlined<CQnDbDoor>(107, "M-1", Rect(1000, -100, 1900, 100));
    door->SetHostEnt(1);
    d.Append(door);
    // 108 C-1: 1500 wide in the north wall, x 3000 to 4500, through its 240.
    auto* window = d.Outlined<CQnDbWindow>(108, "C-1", Rect(3000, kDepth - 120, 4500, kDepth + 120));
    window->SetHostEnt(1);
    d.Append(window);
    // 110 DM-1: the room inside the wall faces.
    d.Polyline<QnAcDbFloor>(110, "DM-1", Rect(120, 100, kLength - 100, kDepth - 120));
    // 115 LT-1: a stair run 1200 wide in the room's east part, x 4500 to
    // 5700, its foot on y 3040, running 2340 south to y 700; drawn from its
    // base corner across its width, then along the run.
    d.Append(d.Outlined<CQnDbBan>(115, "LT-1", {{4500, 3040}, {5700, 3040}, {5700, 700}, {4500, 700}}));
    // 116 SS-1: an apron along the south side, from x 2200 (east of the
    // step) to the south-east column's outer corner at x 6200, drawn on the
    // columns' outer face y -200; it runs east, its 800 lying south of the
    // line.
    auto* apron = new CQnDbSS();
    apron->addVertexAt(0, AcGePoint2d(2200, -200));
    apron->addVertexAt(1, AcGePoint2d(kLength + 200, -200));
    d.Note(apron->SetComId(116) == 1 && apron->SetGjName("SS-1") == 1);
    d.Append(apron);
    // 117 ST-1: a step outside the door M-1, 1100 wide (x 900 to 2000) and
    // 1000 deep from the wall's outer face (y -100 to -1100); drawn from
    // its base corner on the wall along its width, then out to the south,
    // where it is approached from.
    d.Polyline<CQnDbStep>(117, "ST-1", {{900, -100}, {2000, -100}, {2000, -1100}, {900, -1100}});
    // 118 NQM-1: the plaster on the south wall's room face (y 100) between
    // the columns' faces, x 200 to 5800, up to the beams' underside 2800.
    d.WallFace(118, "NQM-1", 200, 5800, 100, 2800);
    // --- bay window P-1 ---
    // 119 P-1: 1500 wide in the east wall, y 1250 to 2750, through its 200;
    // it projects east from the wall's outer face x 6100.
    auto* bay = d.Outlined<CQnDbPC>(119, "P-1", Rect(kLength - 100, 1250, kLength + 100, 2750));
    bay->SetHostEnt(1);
    d.Append(bay);
    // --- end of bay window P-1 ---
    // 120 TP-1: the ceiling over the room DM-1, at the beams' underside.
    d.Polyline<QnAcDbCeiling>(120, "TP-1", Rect(120, 100, kLength - 100, kDepth - 120));
    // 121 BW-1: insulation on the south wall's outer face (y -100) between
    // the columns, x 200 to 5800, up to 2800.
    d.Line<QnAcDbBwc>(121, "BW-1", 200, 5800, -100, 2800);
    // --- drain PSG-1 and balcony YT-1 ---
    // 140 PSG-1: a drain 2000 south of the south axis, from x 0 to 6000,
    // running east.
    auto* drain = new CQnDbPSG();
    drain->setClosed(false);
    drain->addVertexAt(0, AcGePoint2d(0, -2000));
    drain->addVertexAt(1, AcGePoint2d(kLength, -2000));
    d.Note(drain->SetComId(140) == 1 && drain->SetGjName("PSG-1") == 1);
    d.Append(drain);
    // 141 YT-1: a balcony 3000 x 1200 against the north wall's outer face
    // (y 4120), x 1500 to 4500; its edges from the wall side round east.
    d.Polyline<CQnDbOuterCom>(141, "YT-1", Rect(1500, kDepth + 120, 4500, kDepth + 1320));
    // --- end of drain PSG-1 and balcony YT-1 ---
    // --- building area JZMJ-1 ---
    // 150 JZMJ-1: over the walls' outer faces, x -120 (the west wall's) to
    // 6100 (the east wall's), y -100 (the south wall's) to 4120 (the north
    // wall's).
    d.Polyline<CQnDbBuildArea>(150, "JZMJ-1", Rect(-120, -100, kLength + 100, kDepth + 120));
    // --- end of building area JZMJ-1 ---
    return d.Save(path);
}

bool UpperFloor(const std::filesystem::path& path)
{
    Drawing d;
    d.Columns(111);
    d.BeamsAndSlab(112, 113);
    // 122 WM-1: the roof finish over the slab, axis to axis, at its top.
    d.Polyline<QnAcDbRoof>(122, "WM-1", Rect(0, 0, kLength, kDepth));
    return d.Save(path);
}

}  // namespace

int DrawHouse(const std::string& folder, std::string& error)
{
    QnShapeKindsRegisterClasses();
    const std::filesystem::path dir = std::filesystem::u8path(folder);
    struct Floor {
        const char* file;
        bool (*draw)(const std::filesystem::path&);
    };
    const Floor floors[] = {{"基础层.dwg", Foundation}, {"1层.dwg", GroundFloor}, {"2层.dwg", UpperFloor}};
    for (const Floor& f : floors) {
        if (!f.draw(dir / std::filesystem::u8path(f.file))) {
            error = std::string("the drawing ") + f.file + ": " + acdbLastDrawingError();
            return 0;
        }
    }
    return 1;
}

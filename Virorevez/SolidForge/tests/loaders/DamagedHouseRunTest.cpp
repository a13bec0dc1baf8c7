// Copies of the sample House with one entity or one table damaged: a wall
// of no length, walls whose component is dangling, negative or a column's,
// a deleted component, component types of 0 and -1, a column outline of one
// vertex or of no area, a slab of no vertices, beams of no length, the
// section tables emptied. The run names each damaged entity (floor,
// handle, component) in an error line and writes no row for it; the rest
// of the House gets the rows it gets with the damaged entities erased.
// Wall faces and insulation on a wall the run refuses are named too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "CalRunFixture.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/QnComEntity.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace damagedhouse_test {

namespace fs = std::filesystem;

// The ground floor drawing and the handles of the House's entities on it.
constexpr const char* kGround = "1层.dwg";
constexpr const char* kSouthWall = "15";  // Q-1, from (0,0) to (6000,0)
constexpr const char* kFace = "26";       // NQM-1 on the south wall
constexpr const char* kInsulation = "29"; // BW-1 on the south wall
constexpr const char* kDoor = "20";       // M-1 in the south wall

// The Result rows of the copy as "floor|handle|component|item|quantity|
// formula" texts, sorted.
std::vector<std::string> Rows(const fs::path& folder)
{
    CConnect_sqlite db;
    EXPECT_EQ(db.Open((folder / "project.qndb").string(), 0), 1) << folder;
    std::string text;
    db.QueryText("SELECT COALESCE(group_concat(line, char(10)), '') FROM (SELECT f.lcmc || '|' || r.cadhandle || "
                 "'|' || c.comname || '|' || r.qddeid || '|' || printf('%.6f', r.quantity) || '|' || "
                 "COALESCE(r.transformula, '') AS line FROM Result r JOIN Components c ON c.id = r.comid "
                 "JOIN Floor f ON f.id = c.floorid)",
                 {}, text);
    std::vector<std::string> rows;
    for (std::size_t at = 0; !text.empty() && at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows of the entity of the handle on the floor.
std::vector<std::string> RowsOf(const std::vector<std::string>& rows, const std::string& floor, const std::string& handle)
{
    std::vector<std::string> of;
    for (const std::string& r : rows)
        if (r.rfind(floor + "|" + handle + "|", 0) == 0) of.push_back(r);
    return of;
}

std::string Joined(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

// The rows of `a` (sorted) that `b` (sorted) lacks.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// The rows of the undamaged House, run once.
const std::vector<std::string>& HouseRows()
{
    static const std::vector<std::string> rows = [] {
        const fs::path folder = calrun::CopyHouse("damaged-none");
        const qntest::RunResult r = calrun::RunCalculation(folder);
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        return Rows(folder);
    }();
    return rows;
}

AcDbObjectId Entity(AcDbDatabase& db, const char* handle)
{
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << handle;
    return id;
}

// Opens the ground floor entity of the handle for write and hands it over.
void EditEntity(const fs::path& folder, const char* handle, const std::function<void(AcDbEntity&)>& edit)
{
    calrun::EditDrawing(folder, kGround, [&](AcDbDatabase& db, const std::vector<AcDbObjectId>&) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, Entity(db, handle), AcDb::kForWrite), Acad::eOk) << handle;
        edit(*ent);
        ent->close();
    });
}

void EraseEntities(const fs::path& folder, const std::vector<const char*>& handles)
{
    for (const char* handle : handles) EditEntity(folder, handle, [](AcDbEntity& ent) { ent.erase(); });
}

void SetComId(const fs::path& folder, const char* handle, int comId)
{
    EditEntity(folder, handle, [comId](AcDbEntity& ent) {
        QnComEntity* com = QnComEntity::Of(&ent);
        ASSERT_NE(com, nullptr);
        com->SetComIdValue(comId);
    });
}

// The outline of a column (a polyline) or of a slab.
void Reshape(const fs::path& folder, const char* handle, const std::vector<AcGePoint2d>& points)
{
    EditEntity(folder, handle, [&](AcDbEntity& ent) {
        if (auto* pl = dynamic_cast<AcDbPolyline*>(&ent)) {
            pl->reset(false, 0);
            for (unsigned i = 0; i < points.size(); ++i) pl->addVertexAt(i, points[i]);
        } else if (auto* com = dynamic_cast<QnAcDbComEnt*>(&ent)) {
            com->SetOutline(points, std::vector<double>(points.size(), 0.0), true);
        } else {
            ADD_FAILURE() << handle << " has no outline";
        }
    });
}

// The south wall's centre line ends where it starts, its outline drawn on
// the start: a wall of no length. Its entity's setters refuse this form, so
// the drawing file's fields are changed (the last two points of the centre
// line are its start and end).
void ZeroLengthSouthWall(const fs::path& folder)
{
    calrun::EditDrawingFields(folder, kGround, kSouthWall, [](nlohmann::json& fields) {
        std::vector<nlohmann::json*> line;
        for (nlohmann::json& f : fields)
            if (f[0] == "p3") line.push_back(&f);
        ASSERT_GE(line.size(), 2u);
        (*line.back())[1] = (*line[line.size() - 2])[1];
        for (nlohmann::json& f : fields)
            if (f[0] == "p2") f[1][0] = 0.0;
    });
}

struct DamagedForm {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // The error lines' texts (each a whole line of the run's output).
    std::vector<std::string> lines;
    // The ground floor entities that write no row; the control copy has
    // them erased.
    std::vector<const char*> refused;
    // The ground floor entities that write the rows of the undamaged House
    // where the control writes none: an opening in a wall the floor set-up
    // leaves out keeps its own size's row, where one in no wall at all is
    // refused.
    std::vector<const char*> kept = {};
};

std::string Refusal(const char* handle, int comId, const char* name, const std::string& why)
{
    return fmt::format("[2001] 楼层:1 构件句柄:{} 构件ID:{} 构件名称:{} {} 该构件不计算，不写结果", handle, comId, name, why);
}

std::vector<DamagedForm> Forms()
{
    return {
        {"zerowall", ZeroLengthSouthWall,
         {Refusal("15", 102, "Q-1", "参数值无效:Pt_EndPtOfZx(终点)=(0,0,3300)与起点重合")},
         {kSouthWall}},
        {"danglingwall", [](const fs::path& f) { SetComId(f, kSouthWall, 9999); },
         {Refusal("15", 9999, "Q-1", "不是本工程的构件")},
         {kSouthWall},
         {kDoor}},
        {"negativewall", [](const fs::path& f) { SetComId(f, kSouthWall, -5); },
         {Refusal("15", -5, "Q-1", "不是本工程的构件")},
         {kSouthWall},
         {kDoor}},
        {"columnwall", [](const fs::path& f) { SetComId(f, kSouthWall, 104); },
         {Refusal("15", 104, "Q-1", "构件类型201与图元的构件类型301不符")},
         {kSouthWall},
         {kDoor}},
        {"deletedcomponent", [](const fs::path& f) { calrun::ExecuteSql(f, "DELETE FROM Components WHERE id = 103"); },
         {Refusal("17", 103, "ZQ-1", "不是本工程的构件"), Refusal("18", 103, "ZQ-1", "不是本工程的构件")},
         {"17", "18"},
         {"21"}},  // C-1 in the ZQ-1 wall
        {"type0", [](const fs::path& f) { calrun::ExecuteSql(f, "UPDATE Components SET comtype = 0 WHERE id = 105"); },
         {Refusal("1D", 105, "KL-1", "构件类型0无效"), Refusal("1E", 105, "KL-1", "构件类型0无效")},
         {"1D", "1E"}},
        {"typeminus1", [](const fs::path& f) { calrun::ExecuteSql(f, "UPDATE Components SET comtype = -1 WHERE id = 105"); },
         {Refusal("1D", 105, "KL-1", "构件类型-1无效"), Refusal("1E", 105, "KL-1", "构件类型-1无效")},
         {"1D", "1E"}},
        {"columnpoint", [](const fs::path& f) { Reshape(f, "19", {{-200, -200}}); },
         {Refusal("19", 104, "KZ-1", "参数值无效:POLY(轮廓)=1个顶点")},
         {"19"}},
        {"columnflat", [](const fs::path& f) { Reshape(f, "19", {{-200, -200}, {200, -200}, {200, -200}, {-200, -200}}); },
         {Refusal("19", 104, "KZ-1", "参数值无效:POLY(轮廓)=面积为0")},
         {"19"}},
        {"slabempty", [](const fs::path& f) { Reshape(f, "1F", {}); },
         {Refusal("1F", 106, "B-1", "参数值无效:POLY(轮廓)=0个顶点")},
         {"1F"}},
        {"beampoint", [](const fs::path& f) { Reshape(f, "1D", {{200, 0}, {200, 0}, {200, 0}, {200, 0}}); },
         {Refusal("1D", 105, "KL-1", "参数值无效:path(路径)=长度为0,POLY(轮廓)=面积为0")},
         {"1D"}},
        {"beamacross", [](const fs::path& f) { Reshape(f, "1D", {{200, -125}, {200, -125}, {200, 125}, {200, 125}}); },
         {Refusal("1D", 105, "KL-1", "参数值无效:POLY(轮廓)=面积为0")},
         {"1D"}},
    };
}

void PrintTo(const DamagedForm& form, std::ostream* out) { *out << form.name; }

class DamagedHouseRunTest : public testing::TestWithParam<DamagedForm> {};

// The damaged entity is named and writes no row; every other row of the
// House is the one it has with the damaged entities erased (their
// neighbours deduct nothing of them, rather than shrink or drop out).
TEST_P(DamagedHouseRunTest, TheDamagedEntityIsNamedAndTheRestIsAsWithoutIt)
{
    const DamagedForm& form = GetParam();
    const fs::path folder = calrun::CopyHouse(("damaged-" + std::string(form.name)).c_str());
    form.damage(folder);
    const fs::path control = calrun::CopyHouse(("damaged-" + std::string(form.name) + "-control").c_str());
    EraseEntities(control, form.refused);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const qntest::RunResult rc = calrun::RunCalculation(control);
    ASSERT_EQ(rc.code, 0) << rc.out << rc.err;
    for (const std::string& line : form.lines) EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
    const std::vector<std::string> rows = Rows(folder);
    for (const char* handle : form.refused) EXPECT_EQ(Joined(RowsOf(rows, "1", handle)), "") << handle;
    std::vector<std::string> expected = Rows(control);
    for (const char* handle : form.kept) {
        const std::vector<std::string> own = RowsOf(HouseRows(), "1", handle);
        ASSERT_FALSE(own.empty()) << handle;
        expected.insert(expected.end(), own.begin(), own.end());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Joined(Missing(rows, expected)), "") << "rows the run has and the control has not\n" << r.out;
    EXPECT_EQ(Joined(Missing(expected, rows)), "") << "rows the control has and the run has not\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Forms, DamagedHouseRunTest, testing::ValuesIn(Forms()),
                         [](const testing::TestParamInfo<DamagedForm>& info) { return std::string(info.param.name); });

// With the section catalogue and the shape parameters deleted, each
// component that is built from them is named with its floor and handle
// and writes no row (they wrote 0 rows, or lines naming no entity).
TEST(DamagedHouseSectionsRunTest, ComponentsWithoutTheirSectionsAreNamedAndWriteNoRow)
{
    const fs::path folder = calrun::CopyHouse("damaged-nosections");
    calrun::ExecuteSql(folder, "DELETE FROM VectorGraph");
    calrun::ExecuteSql(folder, "DELETE FROM VectorParms");
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<std::string> rows = Rows(folder);
    struct Named {
        const char* floor;
        const char* handle;
        const char* name;
    };
    for (const Named& n : std::vector<Named>{{"基础层", "15", "TJ-1"}, {"基础层", "18", "TJ-1"}, {"基础层", "19", "FL-1"},
                                             {"基础层", "1A", "DJ-1"}, {"基础层", "1B", "ZH-1"}, {"1", "1D", "KL-1"},
                                             {"1", "1E", "KL-1"}, {"1", "20", "M-1"}, {"1", "21", "C-1"},
                                             {"1", "23", "LT-1"}, {"1", "24", "SS-1"}, {"1", "25", "ST-1"},
                                             {"1", "27", "P-1"}, {"1", "2A", "PSG-1"}, {"2", "19", "KL-1"}}) {
        SCOPED_TRACE(std::string(n.floor) + " " + n.handle);
        EXPECT_NE(r.out.find(fmt::format("楼层:{} 构件句柄:{} ", n.floor, n.handle)), std::string::npos) << r.out;
        EXPECT_EQ(Joined(RowsOf(rows, n.floor, n.handle)), "");
    }
    // Every error line names the entity's floor and handle, and each
    // entity named writes no row; no row is 0.
    for (std::size_t at = r.out.find("[2001] "); at != std::string::npos; at = r.out.find("[2001] ", at + 1)) {
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        const std::size_t floor = line.find("楼层:"), handle = line.find(" 构件句柄:");
        ASSERT_EQ(floor, 7u) << line;
        ASSERT_NE(handle, std::string::npos) << line;
        const std::string floorName = line.substr(floor + 7, handle - floor - 7);  // "楼层:" is 7 bytes
        const std::size_t h = handle + std::string(" 构件句柄:").size();
        EXPECT_EQ(Joined(RowsOf(rows, floorName, line.substr(h, line.find(' ', h) - h))), "") << line;
    }
    for (const std::string& row : rows) EXPECT_EQ(row.find("|0.000000|"), std::string::npos) << row;
}

// A wall face (NQM-1) and an insulation layer (BW-1) on the south wall
// that the run refuses: for an end drawn far out they lie on no wall's
// edge, for a bad thickness or a dangling component the wall under them is
// not calculated. Each is named and writes no row, not rows of 0.
struct RefusedWallForm {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // The start of the finish's line ({handle}, {comId} and {name} the
    // finish's) and why it is refused, later on that line.
    std::string line;
    std::string why;
};

void PrintTo(const RefusedWallForm& form, std::ostream* out) { *out << form.name; }

class FinishOnRefusedWallRunTest : public testing::TestWithParam<RefusedWallForm> {};

TEST_P(FinishOnRefusedWallRunTest, TheFinishesOnTheWallAreNamedAndWriteNoRow)
{
    const RefusedWallForm& form = GetParam();
    const fs::path folder = calrun::CopyHouse(("refusedwall-" + std::string(form.name)).c_str());
    form.damage(folder);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<std::string> rows = Rows(folder);
    EXPECT_EQ(Joined(RowsOf(rows, "1", kSouthWall)), "");
    for (const auto& [handle, comId, name] : {std::tuple{kFace, 118, "NQM-1"}, std::tuple{kInsulation, 121, "BW-1"}}) {
        SCOPED_TRACE(name);
        const std::string start = fmt::format(fmt::runtime(form.line), fmt::arg("handle", handle),
                                              fmt::arg("comId", comId), fmt::arg("name", name));
        const std::size_t at = r.out.find(start);
        ASSERT_NE(at, std::string::npos) << start << "\n" << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find(form.why), std::string::npos) << line;
        EXPECT_EQ(Joined(RowsOf(rows, "1", handle)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FinishOnRefusedWallRunTest,
    testing::Values(
        RefusedWallForm{"farend",
                        [](const fs::path& f) {
                            EditEntity(f, kSouthWall, [](AcDbEntity& ent) {
                                auto* wall = dynamic_cast<CQnDbWall*>(&ent);
                                ASSERT_NE(wall, nullptr);
                                wall->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1e300, 0, 0), 0.0, 200, 100);
                            });
                        },
                        "[2001] 楼层:1 构件句柄:{handle} 构件ID:{comId} 构件名称:{name} ",
                        "不在任何墙的边线上 该构件不计算，不写结果"},
        RefusedWallForm{"badthickness",
                        [](const fs::path& f) {
                            calrun::ExecuteSql(f, "UPDATE ComParms SET parmvalue = 'abc' WHERE comid = 102 AND "
                                                  "parmname = 'qh'");
                        },
                        "[2001] 构件ID:{comId} 构件名称:{name} 构件句柄:{handle} ",
                        "所在的墙(构件ID:102 构件句柄:15)不计算，该构件不计算，不写结果"},
        RefusedWallForm{"danglingwall", [](const fs::path& f) { SetComId(f, kSouthWall, 9999); },
                        "[2001] 构件ID:{comId} 构件名称:{name} 构件句柄:{handle} ",
                        "所在的墙(构件ID:9999 构件句柄:15)不计算，该构件不计算，不写结果"}),
    [](const testing::TestParamInfo<RefusedWallForm>& info) { return std::string(info.param.name); });

}  // namespace damagedhouse_test

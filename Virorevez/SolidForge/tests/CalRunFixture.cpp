/*
 * Writes a small project to disk, runs the host program on it and reads the calculated quantities
 * back from its database for comparison. The project folder links the steps: Make fills it and
 * yields the component ids, RunCalculation adds its script there and passes the folder to the
 * host, and Results opens the database in it for one of those ids. Results therefore has rows to
 * find only after a run.
 */
#include "CalRunFixture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "SolidForge/SolidForgeEntry.h"

namespace calrun {

namespace fs = std::filesystem;

namespace {

std::string SelfPlugin()
{
    // dladdr names the binary that holds this function's address, so the path needs no build
    // directory. A failed lookup gives an empty string.
    Dl_info self{};
    return dladdr(reinterpret_cast<void*>(&RegisterAllCalClasses), &self) && self.dli_fname ? self.dli_fname : "";
}

}  // namespace

fs::path Make(const char* name, const Project& project, std::vector<int>& ids)
{
    QnShapeKindsRegisterClasses();
    const fs::path dir = qntest::MakeDir(name) / "project";
    // Clears what an earlier run left under the same name, so old Result rows cannot mix with new
    // ones; a missing folder is no error.
    fs::remove_all(dir);
    // Works on a copy of the components, as the project is const, and fills `ids`, which the
    // drawing step reads. It must therefore run before `draw`.
    const auto write = [&] {
        samplewriter::WriteFloors({{1, "1", "3000", 0, "1层.dwg"}});
        samplewriter::WriteCatalogue(project.shapes);
        std::vector<samplewriter::Component> components = project.components;
        for (samplewriter::Component& c : components) c.floor = 1;
        ids = samplewriter::WriteComponents(components);
        samplewriter::Check(CSLComponentManager::Instance()->SetCurFloorID(1) == 1, "the current floor");
    };
    const auto draw = [&](std::string& error) {
        samplewriter::Drawing drawing;
        // Without a callback an empty drawing is still saved, so the floor's file exists either
        // way.
        if (project.draw) project.draw(drawing, ids);
        if (drawing.Save((dir / fs::u8path("1层.dwg")).string())) return true;
        error = "the drawing of floor 1";
        return false;
    };
    std::string error;
    if (!samplewriter::MakeProject(dir.string(), write, draw, error)) ADD_FAILURE() << error;
    // The drawing name must match both the floor row and the saved file. A failure above is only
    // recorded, so this line still runs and the folder is returned.
    qntest::WriteFile(dir / "project.ini", "[Project]\nName=Fixture\nCurrentDrawing=1层.dwg\n");
    return dir;
}

qntest::RunResult RunCalculation(const fs::path& folder, bool withOperations)
{
    const fs::path script = folder / "run.scr";
    qntest::WriteFile(script, "ZEV_GCLJS\ndlg:click 1003\ndlg:ok\n");
    std::vector<std::string> argv{qntest::BuildPath("bin/qnhost"), "--data", qntest::DataHome().string(),
                                  "--project", folder.string()};
    // The drawn families' operations list the drawing's components; the
    // rules, loaders and views are this plug-in's.
    for (const std::string lib : {"RuleBook", "DrawingStore", "QuantCore", "DrawKindOps"})
        if (withOperations || lib != "DrawKindOps")
            argv.insert(argv.end(), {"--load", qntest::BuildPath(("bin/lib" + lib + ".so").c_str())});
    // Stands outside the loop, so this plug-in is loaded with or without the operations, after the
    // libraries listed before it.
    argv.insert(argv.end(), {"--load", SelfPlugin(), "--script", script.string()});
    return qntest::RunProgram(argv);
}

samplewriter::Line BillLine(const char* n, const char* unit, const std::string& rules, const std::string& sections)
{
    return {2, n, "", "", "", "", unit, "A", rules, 0, sections};
}

samplewriter::Component Wall(const char* name, const char* qh, std::vector<samplewriter::Line> lines)
{
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    return {302, name, 1, "",
            {{Q, GjParam::WallParam::strQh, "墙厚(mm)", qh},
             {Q, GjParam::WallParam::strDbg, "顶标高(mm)", "3000"},
             {Q, GjParam::WallParam::strDibg, "底标高(mm)", "0"}},
            0, {}, std::move(lines)};
}

samplewriter::Component Column(const char* name, std::vector<samplewriter::Line> lines)
{
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    using P = CComParmsSet_ParmName;
    // The size appears twice, as Width and Length and as the shape's B and H, and so does section
    // 20101; change both together.
    return {201, name, 1, "",
            {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "400"},
             {Q, GjParam::WallParam::strDbg, "顶标高(mm)", "3000"}, {Q, GjParam::WallParam::strDibg, "底标高(mm)", "0"},
             {Q, P::VectorID, "截面形状", "20101"}},
            20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}}, std::move(lines)};
}

samplewriter::Component Beam(const char* name, const char* edges, std::vector<samplewriter::Line> lines)
{
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    using P = CComParmsSet_ParmName;
    // As for the column, 250 x 500 and section 10101 are each given twice and must stay equal.
    return {101, name, 1, "",
            {{Q, P::Width, "截面宽(mm)", "250"}, {Q, P::Length, "截面高(mm)", "500"},
             {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}, {Q, P::VectorID, "截面形状", "10101"},
             {Q, P::JMBian, "截面边", edges}},
            10101, {{"B", "截面宽B", "250"}, {"H", "截面高H", "500"}}, std::move(lines)};
}

std::vector<ResultRow> Results(const fs::path& folder, int comId)
{
    CConnect_sqlite db;
    std::vector<ResultRow> rows;
    if (db.Open((folder / "project.qndb").string(), 0) != 1) {
        ADD_FAILURE() << "cannot open " << folder;
        return rows;
    }
    // A wall (302) with line "01" gives item 30201. The outer COALESCE turns an empty result into
    // empty text, the inner one keeps a row whose formula is NULL, since joining NULL would make
    // the whole row vanish.
    std::string text;
    // One line a row: item (type x 100 + the line's number), unit,
    // quantity, formula, split at tabs. A row names its bill line by id.
    db.QueryText("SELECT COALESCE(group_concat(item || char(9) || unit || char(9) || quantity || char(9) || "
                 "COALESCE(transformula, ''), char(10)), '') FROM (SELECT c.comtype * 100 + CAST(q.name AS INTEGER) "
                 "AS item, r.unit AS unit, r.quantity AS quantity, r.transformula AS transformula FROM Result r "
                 "JOIN QDDE q ON q.id = CAST(r.calitemid AS INTEGER) JOIN Components c ON c.id = r.comid "
                 "WHERE r.comid = ? ORDER BY r.id)",
                 {static_cast<long long>(comId)}, text);
    for (const std::string& line : qnstr::Split(text, "\n", false)) {
        const std::vector<std::string> f = qnstr::Split(line, "\t");
        // A line without exactly four fields is skipped silently, which shows up later as a wrong
        // row count.
        if (f.size() == 4) rows.push_back({f[0], f[1], std::atof(f[2].c_str()), f[3]});
    }
    return rows;
}

void ExpectRows(const std::vector<ResultRow>& rows, const std::vector<ResultRow>& expected, const std::string& context)
{
    // Stops here on a count mismatch, so the loop never indexes past the end of `expected`; the
    // calling test itself carries on.
    ASSERT_EQ(rows.size(), expected.size()) << context;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].item);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].unit, expected[i].unit);
        EXPECT_NEAR(rows[i].quantity, expected[i].quantity, expected[i].tolerance);
        EXPECT_EQ(rows[i].transformula, expected[i].transformula);
    }
}

}  // namespace calrun

#pragma once
// A one-floor project made for a quantity run through the host program:
// floor 1 at ground 0, 3000 high, with the caller's components and floor
// drawing; the run loads the suite's plug-ins with this plug-in's rules and
// views, and the Result rows are read back per component.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SampleWriter.h"
#include "TestKit/TestKit.h"

namespace calrun {

struct Project {
    std::vector<samplewriter::Shape> shapes;
    // Components of floor 1 (their `floor` is set to 1).
    std::vector<samplewriter::Component> components;
    // Draws floor 1; `ids` are the components' ids in order.
    std::function<void(samplewriter::Drawing& drawing, const std::vector<int>& ids)> draw;
};

// Writes the project into a fresh folder named `name`; its folder and the
// component ids (in order) through `ids`.
std::filesystem::path Make(const char* name, const Project& project, std::vector<int>& ids);

// Runs the whole-project quantity run (ZEV_GCLJS on every floor and type);
// `withOperations` false leaves out the drawn families' operations.
qntest::RunResult RunCalculation(const std::filesystem::path& folder, bool withOperations = true);

// A bill line (row type 2, formula "A") of item n ("01".."99") with its rule
// override text and attachment sizes.
samplewriter::Line BillLine(const char* n, const char* unit, const std::string& rules, const std::string& sections = "");

// A concrete wall (302) `qh` thick from 0 to 3000.
samplewriter::Component Wall(const char* name, const char* qh, std::vector<samplewriter::Line> lines);
// A 400 x 400 column (201) of section 20101 (samplewriter::RectColumnShape)
// from 0 to 3000.
samplewriter::Component Column(const char* name, std::vector<samplewriter::Line> lines);
// A 250 x 500 beam (101) of section 10101 (samplewriter::RectBeamShape),
// its top at 3000, with the section edge flags `edges` ("2|2|0|2": bottom,
// sides, not the top).
samplewriter::Component Beam(const char* name, const char* edges, std::vector<samplewriter::Line> lines);

using samplewriter::RectBeamShape;
using samplewriter::RectColumnShape;

struct ResultRow {
    std::string item;  // calculation item id
    std::string unit;
    double quantity = 0;
    std::string transformula;
    // How far the quantity may be from the expected one.
    double tolerance = 1e-6;
};
// The Result rows of component `comId`, in row order.
std::vector<ResultRow> Results(const std::filesystem::path& folder, int comId);
// Checks the rows against the expected ones, quantities to each expected
// row's tolerance (1e-6 unless it says otherwise); `context`
// (the run's output) is shown on a failure.
void ExpectRows(const std::vector<ResultRow>& rows, const std::vector<ResultRow>& expected, const std::string& context);

}  // namespace calrun

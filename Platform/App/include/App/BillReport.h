#pragma once
// The bill of a project's quantity run, as the demo shows it: the Result
// rows of each floor (component, item, quantity, unit, formula) and the
// totals per item, read from the project database with plain SQL, printed
// on the command line and written as CSV and as an HTML table.
#include <string>
#include <vector>

namespace qnapp {

struct BillRow {
    std::string floor;      // the floor's name
    std::string component;  // the component's name
    std::string item;       // the bill or quota line: code and title
    std::string unit;
    double quantity = 0.0;
    std::string formula;
};

struct BillTotal {
    std::string item;
    std::string unit;
    double quantity = 0.0;
};

// The Result rows of the project database `dbPath`, floor by floor (the
// floors' sort order), in row order within a floor; false with `error` when
// the database cannot be read.
bool ReadBill(const std::string& dbPath, std::vector<BillRow>& rows, std::string& error);
// The totals per item and unit, in the order the items first appear.
std::vector<BillTotal> BillTotals(const std::vector<BillRow>& rows);

// The bill as command-line text, CSV (RFC 4180 quoting) and an HTML page
// (texts escaped). Quantities are written with six decimals.
std::string BillText(const std::vector<BillRow>& rows);
std::string BillCsv(const std::vector<BillRow>& rows);
std::string BillHtml(const std::vector<BillRow>& rows);

// Registers the host commands of the demo: QNBILL prints the bill of the
// session's project and writes bill.csv and bill.html into the project
// folder; QNPNG asks for a file name (relative names are taken in the
// project folder) and writes the active drawing's current view as a PNG.
// Each names the files it wrote.
void RegisterReportCommands();

}  // namespace qnapp

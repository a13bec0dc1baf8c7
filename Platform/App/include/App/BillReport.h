#pragma once
// The bill of a project's quantity run, as the demo shows it, read from the
// project database with plain SQL. It is laid out as a quantity surveyor
// reads one: a heading (project name and date), then per floor (the floors'
// sort order) each item with its quantity on that floor, below it each
// component with its quantity and below that the component's rows (the
// drawn segments, each with its formula); at the end the totals per item
// and per component type and item. Items are in code order, components by
// name, rows in row order.
//
// Quantities are written with three decimals, a line in tens, hundreds or
// thousands of a unit ("10m3") with one more per zero, so that it prices
// what the line in the unit itself bills. Each row is rounded first and the
// sums are sums of the rounded rows, so every subtotal and total adds up by
// hand from the figures printed above it.
//
// The bill is printed on the command line and written as CSV (UTF-8 with a
// byte-order mark, Chinese headings) and as an HTML page (texts escaped).
// In the CSV a quantity is a number cell (a negative one stays a plain
// number); every other cell is text, and a text that a spreadsheet would
// run as a formula (it begins with "=", "+", "-", "@", a tab or a carriage
// return) is written quoted with a leading single quote.
#include <string>
#include <vector>

namespace qnapp {

struct BillRow {
    std::string floor;          // the floor's name
    std::string component;      // the component's name
    std::string item;           // the bill or quota line: code and title
    std::string unit;
    double quantity = 0.0;
    std::string formula;
    int typeCode = 0;           // the component's type code
    std::string type;           // its name (the type's layer), "类型 <code>" when the project has none
};

// What the bill's heading shows.
struct BillHeading {
    std::string project;  // the project's name
    std::string date;     // the day the bill is made, YYYY-MM-DD
};

// The Result rows of the project database `dbPath`, floor by floor (the
// floors' sort order), in row order within a floor; only rows of components
// on floors of the project (QNBILL names the others). A quantity that is not
// set counts 0. False with `error` when the database cannot be read or
// billed: a table the bill joins is missing, Components is empty, a floor or
// component id is repeated, or a quantity is no number or beyond the bill's
// range (10^15 of its last decimal: 10^12 m3, 10^11 10m3), as is the sum of
// an item's rows (each such row named by its id and component).
bool ReadBill(const std::string& dbPath, std::vector<BillRow>& rows, std::string& error);
// The project's name as the project information stores it ("" when it
// holds none or cannot be read).
std::string ReadProjectName(const std::string& dbPath);
// Today's local date, YYYY-MM-DD.
std::string BillDate();

// The bill as command-line text, CSV and an HTML page.
std::string BillText(const BillHeading& heading, const std::vector<BillRow>& rows);
std::string BillCsv(const BillHeading& heading, const std::vector<BillRow>& rows);
std::string BillHtml(const BillHeading& heading, const std::vector<BillRow>& rows);

// Registers the host commands of the demo: QNBILL prints the bill of the
// session's project and writes bill.csv and bill.html into the project
// folder (only as regular files inside the folder, the two replaced
// together: when either cannot be written both old files stay; a target
// that is refused fails the command with a line naming it); QNPNG asks for a file name (relative names are taken in the project
// folder) and writes the active drawing's current view as a PNG. Each names
// the files it wrote.
void RegisterReportCommands();

}  // namespace qnapp

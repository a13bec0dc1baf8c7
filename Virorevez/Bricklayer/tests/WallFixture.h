#pragma once
// The wall fixture: a one-floor project written by the sample writer and
// opened for each test, with a fresh working drawing, the command line
// captured and the script queue emptied.
//
// Project: floor 1 (ground elevation 3000, current); components
//   Q1   305 brick inner wall, qh 240, dibg 0, dingbg 3000 (current)
//   Q2   302 concrete outer wall, qh 370, dibg 0, dingbg 3000
//   Q3   305, qh 240, dibg 0, dingbg 3000
//   TJ1  501 strip footing, qh 600, jdbg -1500, dingbg -300
//   TCQ1 306 infill wall, qh 120, dibg 0, dingbg 3000
//   Z1   301 zero wall, qh 0, dibg 0, dingbg 3000
//   W1   302, qh 200, dibg 0, dingbg 3000, with bill lines 01 (m3, body)
//        and 02 (m2, form faces)
//   WM   304 brick outer wall, qh 240, dibg 0, dingbg 3000, with bill line
//        05 (m2, wire mesh: full cover on, outer outline only)
// and layer rows for the eight wall types (302 "QN_砼外墙", 303 "QN_砼内墙",
// 304 "QN_砖外墙", 305 "QN_砖内墙", 307 "QN_间壁墙", 308 "QN_电梯井墙", 309
// "QN_幕墙", 301 "QN_0墙") and for 306 "QN_填充墙", 501 "QN_砼条基", 502
// "QN_砖条基".
//
// Walls are drawn with the records written item by item (not through the
// wall classes under test): a centre line with tag -1, the four lines and
// the name text, tags 7 and 12 = 1; each line and the text carry the
// association record (owner; edge lines the outer flag 0).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcutPrint.h"

namespace wallfix {

struct Coms {
  int q1 = -1, q2 = -1, q3 = -1, tj1 = -1, tcq1 = -1, zero = -1, w1 = -1, wm = -1;
};

struct Wall {
  AcDbObjectId zx, bx1, bx2, bx3, bx4, text;
};

// The entities of the working drawing's model space, in drawing order.
std::vector<AcDbObjectId> ModelSpaceIds();
std::size_t ModelSpaceCount();

// The layer names of the fixture, by component type ("" for none).
std::string LayerOf(int comType);

// Fills the entity's xdata (under the always registered "ACAD") until not
// even an empty string fits: any record that grows afterwards is refused.
void FillXdata(const AcDbObjectId& id);

class WallTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AcDbObjectId Append(AcDbEntity* ent);
  AcDbObjectId Line(double x0, double y0, double x1, double y1);
  AcDbObjectId Text(double x, double y, const char* text);
  // A wall of the component from (x0, y0) to (x1, y1), its lines at half
  // the width `half` (type 1 on the left).
  Wall DrawWall(int comId, double x0, double y0, double x1, double y1, double half = 120);
  // Only a centre line with the record holding the component id.
  AcDbObjectId CentreLine(int comId, double x0, double y0, double x1, double y1);
  // The entity given the centre-line record (component id, tags 7, 12 = 1).
  AcDbObjectId MakeCentreLine(const AcDbObjectId& zx, int comId);
  // An infill wall of the component (width 120) from (x0, 0) to (x1, 0).
  AcDbObjectId InfillWall(int comId, double x0, double x1);
  // Saves the drawing, reopens it as the working database and maps the ids.
  void SaveAndReopen(std::vector<AcDbObjectId*> ids);
  std::string TakeOut();
  // The live line the centre line's record holds in the slot (1-4, 5 the
  // name text); null when the slot is empty or its line erased.
  static AcDbObjectId Slot(const AcDbObjectId& zx, int type);

  Coms coms;
  // The fixture project's folder.
  std::string projectDir;
  std::unique_ptr<AcDbDatabase> db;
  std::string out;

 private:
  AcutPrintSink previous;
};

}  // namespace wallfix

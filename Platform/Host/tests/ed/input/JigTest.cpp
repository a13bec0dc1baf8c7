// Jigs driven from the script: how each kind of line ends or continues the
// drag, and what is left in the drawing.
#include <string>
#include <vector>

#include "EditorTestKit.h"
#include "Host/AcDbLine.h"
#include "Host/AcEdJig.h"
#include "Ui/CommandLine.h"

namespace {

// Drags the end of a line from the origin; refuses ends beyond x = 100.
class LineJig : public AcEdJig {
 public:
  LineJig() : m_line(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0))) {}
  ~LineJig() override { delete m_owned; }

  // A status other than kNormal from acquirePoint is passed on unchanged. A point beyond the limit
  // answers kOther, after which the drag goes on: 200,0 then 20,0 ends at 20,0.
  DragStatus sampler() override {
    ++samples;
    AcGePoint3d pt;
    DragStatus st = acquirePoint(pt, AcGePoint3d(0, 0, 0));
    if (st != kNormal) return st;
    acquireString(typed);
    if (pt.x > 100) {
      qnui::CommandLine::Instance().Write("\nEnd too far.");
      return kOther;
    }
    // kNoChange spares the update. Without m_hasLast, a first sample at the origin would equal the
    // default m_last and be taken for a resting cursor.
    if (m_hasLast && pt == m_last) return kNoChange;
    m_last = pt;
    m_hasLast = true;
    return kNormal;
  }
  // Relies on m_last, which sampler sets just before it answers kNormal.
  Adesk::Boolean update() override {
    ++updates;
    m_line->setEndPoint(m_last);
    return Adesk::kTrue;
  }
  AcDbEntity* entity() const override { return m_line; }

  // The entity stays the jig's until it is appended.
  void Keep() { m_owned = nullptr; }
  void Own() { m_owned = m_line; }

  int samples = 0, updates = 0;
  std::string typed;

 private:
  AcDbLine* m_line;
  // What the destructor deletes; null after Keep, when the database owns the line. It is
  // initialised from m_line, so it has to be declared after it.
  AcDbLine* m_owned = m_line;
  AcGePoint3d m_last;
  bool m_hasLast = false;
};

// Asks for a distance only.
class DistJig : public AcEdJig {
 public:
  DragStatus sampler() override { return acquireDist(dist, AcGePoint3d(0, 0, 0)); }
  double dist = -1;
};

// One drag and its expected outcome. An empty "logged" matches any log, and "left" counts the
// lines the drag must not have taken.
struct JigCase {
  const char* name;
  int controls;
  const char* keywords;
  std::vector<std::string> lines;
  AcEdJig::DragStatus status;
  double endX, endY;  // the line's end when the drag ended normally
  const char* logged;
  std::size_t left = 0;
};

void PrintTo(const JigCase& c, std::ostream* os) { *os << c.name; }

// A "move:" line shifts the cursor without ending the drag; a point, distance, keyword or Enter
// can end it. With the cursor at 0,10 a typed 5 is measured from the origin towards it, giving
// 0,5. An empty queue cancels, so a drag cannot wait for ever.
const JigCase kJigCases[] = {
    {"click", 0, "", {"move:3,0", "10,0"}, AcEdJig::kNormal, 10, 0, "\nEnd point: 10,0"},
    {"click where the cursor rests", 0, "", {"move:5,5", "5,5"}, AcEdJig::kNormal, 5, 5, ""},
    {"refused sample drags on", 0, "", {"200,0", "20,0"}, AcEdJig::kNormal, 20, 0, "End too far."},
    {"typed distance towards the cursor", 0, "", {"move:0,10", "5"}, AcEdJig::kNormal, 0, 5, ""},
    {"invalid text", 0, "", {"abc", "1,1"}, AcEdJig::kNormal, 1, 1, "Invalid point."},
    {"other input", AcEdJig::kAcceptOtherInputString, "", {"abc"}, AcEdJig::kOther, 0, 0, ""},
    {"first keyword", 0, "Close Undo", {"c"}, AcEdJig::kKW1, 0, 0, "\nEnd point: c"},
    {"second keyword", 0, "Close Undo", {"move:4,4", "U", "x"}, AcEdJig::kKW2, 0, 0, "", 1},
    {"enter accepted", AcEdJig::kNullResponseAccepted, "", {""}, AcEdJig::kNull, 0, 0, ""},
    {"enter refused", 0, "", {"", "2,2"}, AcEdJig::kNormal, 2, 2, ""},
    {"cancel", 0, "", {"move:7,7", "^C", "1,1"}, AcEdJig::kCancel, 0, 0, "*Cancel*", 1},
    {"empty queue", 0, "", {"move:7,7"}, AcEdJig::kCancel, 0, 0, "*Cancel*"},
};

class JigTest : public qnedtest::EditorTest {};

class JigTableTest : public qnedtest::EditorTest, public ::testing::WithParamInterface<JigCase> {};

TEST_P(JigTableTest, DrivenFromTheScript) {
  const JigCase& c = GetParam();
  const std::size_t before = ModelSpaceCount();
  LineJig jig;
  jig.setDispPrompt("\n%s: ", "End point");
  jig.setKeywordList(c.keywords);
  jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(c.controls));
  Feed(c.lines);
  AcEdJig::DragStatus status = jig.drag();
  EXPECT_EQ(status, c.status);
  EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  EXPECT_EQ(Waiting(), c.left);
  if (status == AcEdJig::kNormal) {
    AcDbObjectId id = jig.append();
    ASSERT_FALSE(id.isNull());
    // Only after a successful append: the drawing now owns the line, and the jig's destructor
    // would delete it a second time.
    jig.Keep();
    EXPECT_EQ(ModelSpaceCount(), before + 1);
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);  // append closed it
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->endPoint().x, c.endX, 1e-9);
    EXPECT_NEAR(line->endPoint().y, c.endY, 1e-9);
  } else {
    EXPECT_EQ(ModelSpaceCount(), before);  // the drawing is unchanged
  }
}

// Test names may hold only letters, digits and underscores, so "other input" becomes other_input.
// Case names must stay distinct after that change.
INSTANTIATE_TEST_SUITE_P(Jigs, JigTableTest, ::testing::ValuesIn(kJigCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Four lines give four samples. The second repeats 1,0 and causes no update; the 7 is a distance
// towards the cursor at 2,0, so the end moves to 7,0 for the third update.
TEST_F(JigTest, JigSamplesEveryLineAndUpdatesOnlyOnNormal) {
  LineJig jig;
  Feed({"move:1,0", "move:1,0", "move:2,0", "7"});
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.samples, 4);
  EXPECT_EQ(jig.updates, 3);  // the resting cursor gave no change
  EXPECT_EQ(jig.typed, "7");  // the typed text reaches acquireString
}

TEST_F(JigTest, JigDistanceControls) {
  DistJig jig;
  jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(AcEdJig::kNoZeroResponseAccepted |
                                                                   AcEdJig::kNoNegativeResponseAccepted));
  // 0 and -2 are each refused by one of the two controls, and the point 3,4 lies 5 from the
  // origin.
  Feed({"0", "-2", "3,4"});
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.dist, 5.0);
  EXPECT_NE(Log().find("Value must be nonzero."), std::string::npos);
  EXPECT_NE(Log().find("Value must be positive."), std::string::npos);
}

// A failed append must leave the line with the jig, whose destructor then deletes it, as Keep is
// not called. The drawing is set again before the second half, so there the null id comes from a
// plain AcEdJig having nothing to append.
TEST_F(JigTest, AppendWithoutADrawingKeepsTheEntity) {
  LineJig jig;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(jig.append().isNull());
  AcEdJig bare;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  EXPECT_TRUE(bare.append().isNull());
}

}  // namespace

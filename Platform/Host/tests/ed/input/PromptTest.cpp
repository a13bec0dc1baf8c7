// The value prompts answered from the script: every kind with Enter, a
// keyword, refused answers, cancel and an empty queue; keyword rules;
// system variables and the alert box.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "EditorTestKit.h"
#include "Host/AcEdInput.h"

namespace {

class PromptTest : public qnedtest::EditorTest {};

// Selects the prompt function and whether it gets a base point. Without a base, a distance or
// orientation asks for a second point if the first answer is a point.
enum class Call { kPoint, kPointBase, kCorner, kDist, kDistNoBase, kAngle, kOrient, kReal, kInt, kString,
                  kStringSpaces, kKword };

// One prompt with its script and expected outcome. A refused answer in "lines" is followed by one
// that is accepted, so the prompt can end.
struct PromptCase {
  const char* name;
  Call call;
  int flags;
  const char* keywords;  // null: no acedInitGet
  std::vector<std::string> lines;
  int rc;
  const char* value;   // the value taken, or the keyword of acedGetInput
  const char* logged;  // text the log must hold ("" for none)
  std::size_t left = 0;  // lines left in the queue
};

// Lets the test framework show the case name in a failure and not the bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// Six significant digits hide rounding from the trigonometry, and values next to zero become plain
// 0. So 1,1 plus @5<90 reads as 1,6,0, although the cosine of 90 degrees is not computed as
// exactly zero.
std::string Num(double v) { return fmt::format("{:g}", std::fabs(v) < 1e-12 ? 0.0 : v); }

// Runs one prompt and answers its result code and the value it gave.
int RunPrompt(const PromptCase& c, std::string& value) {
  // Skipped when a case has neither flags nor keywords, so the prompt then runs with no
  // acedInitGet before it. A keyword prompt in that state answers RTERROR and leaves its line in
  // the queue.
  if (c.keywords || c.flags) acedInitGet(c.flags, c.keywords);
  // The base is away from the origin so that relative answers differ from absolute ones: @2,3
  // gives 3,4. The origin serves distances, where the point 3,4 gives 5.
  const ads_point base = {1, 1, 0};
  const ads_point origin = {0, 0, 0};
  ads_point pt = {0, 0, 0};
  double real = 0.0;
  int integer = 0;
  char text[64] = {};
  int rc = RTERROR;
  switch (c.call) {
    case Call::kPoint: rc = acedGetPoint(nullptr, "\nPoint: ", pt); break;
    case Call::kPointBase: rc = acedGetPoint(base, "\nNext point: ", pt); break;
    case Call::kCorner: rc = acedGetCorner(base, "\nOther corner: ", pt); break;
    // With RSG_2D the height is dropped: 3,4,12 gives 5 and not 13.
    case Call::kDist: rc = acedGetDist(origin, "\nDistance: ", &real); break;
    // Two points give the distance between them: from 1,1 to 7,9 is 6 across and 8 up, so 10.
    case Call::kDistNoBase: rc = acedGetDist(nullptr, "\nDistance: ", &real); break;
    case Call::kAngle: rc = acedGetAngle(origin, "\nAngle: ", &real); break;
    case Call::kOrient: rc = acedGetOrient(nullptr, "\nAngle: ", &real); break;
    case Call::kReal: rc = acedGetReal("\nValue: ", &real); break;
    // Integers are limited to 16 bits, so 40000 is refused with the range in the message, and 4.5
    // is refused rather than rounded.
    case Call::kInt: rc = acedGetInt("\nCount: ", &integer); break;
    // A first argument of 1 takes the line with its blanks; 0 in the next case ends the answer at
    // the first blank, so "hello world" gives "hello" and leaves one line waiting. Enter is a
    // valid empty string here and answers RTNORM, not RTNONE.
    case Call::kString: rc = acedGetString(1, "\nName: ", text); break;
    case Call::kStringSpaces: rc = acedGetString(0, "\nName: ", text); break;
    // In a list with an underscore, the words before it are what the user types and those after it
    // are what the program receives: with "Ja Nein _ Yes No" the answer j gives Yes. A leading
    // underscore in the answer picks from the second group directly.
    case Call::kKword: rc = acedGetKword("\nOption: ", text); break;
  }
  value.clear();
  // The prompt itself hands back no value in this case; the keyword, or the free text allowed by
  // RSG_OTHER, has to be fetched with acedGetInput.
  if (rc == RTKWORD) {
    std::string kw;
    EXPECT_EQ(acedGetInput(kw), RTNORM);
    value = kw;
  } else if (rc == RTNORM || (c.call == Call::kKword && rc == RTNONE)) {
    // Enter at a keyword prompt also comes here, to check that its buffer is empty. After Enter,
    // the other prompts that answer RTNONE keep the cleared value.
    switch (c.call) {
      case Call::kPoint:
      case Call::kPointBase:
      case Call::kCorner: value = Num(pt[0]) + "," + Num(pt[1]) + "," + Num(pt[2]); break;
      // Angles come back in radians and are compared in degrees. They are counted from 0 up to a
      // full turn, so a typed -90 reads as 270, and so does the direction from 1,1 down to 1,0.
      case Call::kAngle:
      case Call::kOrient: value = Num(real * 180.0 / 3.14159265358979323846); break;
      case Call::kInt: value = std::to_string(integer); break;
      case Call::kString:
      case Call::kStringSpaces:
      case Call::kKword: value = text; break;
      default: value = Num(real); break;
    }
  }
  return rc;
}

// Cases are grouped by kind of prompt. Where a log text spans several prompts, it also fixes the
// order: the answer is echoed, the refusal follows, then the prompt is shown again. The message
// depends on the setup, as keywords change "Invalid point." into one that mentions them. Cancel
// takes only its own line, so in "point cancel" the 1,1 stays queued, while an empty queue acts as
// a cancel.
const PromptCase kPromptCases[] = {
    // Points.
    {"point", Call::kPoint, 0, nullptr, {"10, 20"}, RTNORM, "10,20,0", "\nPoint: 10, 20"},
    {"point 3d", Call::kPoint, 0, nullptr, {"1,2,3"}, RTNORM, "1,2,3", ""},
    {"point enter", Call::kPoint, 0, nullptr, {""}, RTNONE, "", ""},
    {"point enter refused", Call::kPoint, RSG_NONULL, nullptr, {"", "3,4"}, RTNORM, "3,4,0", "Invalid point."},
    {"point keyword", Call::kPoint, 0, "Close Undo", {"c"}, RTKWORD, "Close", "\nPoint: c"},
    {"point invalid", Call::kPoint, 0, nullptr, {"abc", "1,1"}, RTNORM, "1,1,0", "\nPoint: abc\nInvalid point.\nPoint: 1,1"},
    {"point invalid with keywords", Call::kPoint, 0, "Close", {"zz", "1,1"}, RTNORM, "1,1,0",
     "Point or option keyword required."},
    {"point handle refused", Call::kPoint, 0, nullptr, {"handle:1F", "2,2"}, RTNORM, "2,2,0", "Invalid point."},
    {"point cancel", Call::kPoint, 0, nullptr, {"^C", "1,1"}, RTCAN, "", "*Cancel*", 1},
    {"point empty queue", Call::kPoint, 0, nullptr, {}, RTCAN, "", "*Cancel*"},
    {"point cursor move passed over", Call::kPoint, 0, nullptr, {"move:5,5", "7,7"}, RTNORM, "7,7,0", ""},
    {"point other input", Call::kPoint, RSG_OTHER, nullptr, {"free text"}, RTKWORD, "free text", ""},
    {"point relative", Call::kPointBase, 0, nullptr, {"@2,3"}, RTNORM, "3,4,0", ""},
    {"point polar", Call::kPointBase, 0, nullptr, {"@5<90"}, RTNORM, "1,6,0", ""},
    {"corner", Call::kCorner, 0, nullptr, {"4,5"}, RTNORM, "4,5,0", ""},
    {"corner enter", Call::kCorner, 0, nullptr, {""}, RTNONE, "", ""},
    // Distances.
    {"dist by point", Call::kDist, 0, nullptr, {"3,4"}, RTNORM, "5", ""},
    {"dist typed", Call::kDist, 0, nullptr, {"12.5"}, RTNORM, "12.5", ""},
    {"dist in plan", Call::kDist, RSG_2D, nullptr, {"3,4,12"}, RTNORM, "5", ""},
    {"dist two points", Call::kDistNoBase, 0, nullptr, {"1,1", "7,9"}, RTNORM, "10", "Specify second point: 7,9"},
    {"dist enter", Call::kDist, 0, nullptr, {""}, RTNONE, "", ""},
    {"dist zero refused", Call::kDist, RSG_NOZERO, nullptr, {"0", "2"}, RTNORM, "2", "Value must be nonzero."},
    {"dist negative refused", Call::kDist, RSG_NONEG, nullptr, {"-1", "1"}, RTNORM, "1", "Value must be positive."},
    {"dist keyword", Call::kDist, 0, "Width", {"w"}, RTKWORD, "Width", ""},
    {"dist invalid", Call::kDist, 0, nullptr, {"far", "2"}, RTNORM, "2", "Requires numeric distance or second point."},
    {"dist cancel", Call::kDist, 0, nullptr, {"<cancel>"}, RTCAN, "", "*Cancel*"},
    {"dist second point cancelled", Call::kDistNoBase, 0, nullptr, {"1,1", "^C"}, RTCAN, "", "*Cancel*"},
    // Angles.
    {"angle by point", Call::kAngle, 0, nullptr, {"0,5"}, RTNORM, "90", ""},
    {"angle typed", Call::kAngle, 0, nullptr, {"45"}, RTNORM, "45", ""},
    {"angle typed negative", Call::kAngle, 0, nullptr, {"-90"}, RTNORM, "270", ""},
    {"orient two points", Call::kOrient, 0, nullptr, {"1,1", "1,0"}, RTNORM, "270", ""},
    {"angle enter", Call::kAngle, 0, nullptr, {""}, RTNONE, "", ""},
    {"angle invalid", Call::kAngle, 0, nullptr, {"steep", "30"}, RTNORM, "30",
     "Requires valid numeric angle or second point."},
    // Reals.
    {"real", Call::kReal, 0, nullptr, {"2.5"}, RTNORM, "2.5", ""},
    {"real exponent", Call::kReal, 0, nullptr, {"1e3"}, RTNORM, "1000", ""},
    {"real enter", Call::kReal, 0, nullptr, {""}, RTNONE, "", ""},
    {"real enter refused", Call::kReal, RSG_NONULL, nullptr, {"", "7"}, RTNORM, "7", "Requires numeric value."},
    {"real trailing text refused", Call::kReal, 0, nullptr, {"5abc", "5"}, RTNORM, "5", "Requires numeric value."},
    {"real keyword", Call::kReal, 0, "F G", {"g"}, RTKWORD, "G", ""},
    {"real keyword refused", Call::kReal, 0, "F G", {"h", "3"}, RTNORM, "3", "Requires numeric value or option keyword."},
    {"real other input", Call::kReal, RSG_OTHER, "F G", {"zz"}, RTKWORD, "zz", ""},
    {"real cancel", Call::kReal, 0, nullptr, {"^C"}, RTCAN, "", "*Cancel*"},
    {"real empty queue", Call::kReal, 0, nullptr, {}, RTCAN, "", "*Cancel*"},
    // Integers.
    {"int", Call::kInt, 0, nullptr, {"42"}, RTNORM, "42", ""},
    {"int enter", Call::kInt, 0, nullptr, {""}, RTNONE, "", ""},
    {"int fraction refused", Call::kInt, 0, nullptr, {"4.5", "4"}, RTNORM, "4", "Requires an integer value."},
    {"int range", Call::kInt, 0, nullptr, {"40000", "1"}, RTNORM, "1", "Requires an integer between -32768 and 32767."},
    {"int negative refused", Call::kInt, RSG_NONEG, nullptr, {"-3", "3"}, RTNORM, "3", "Value must be positive."},
    {"int zero refused", Call::kInt, RSG_NOZERO, nullptr, {"0", "1"}, RTNORM, "1", "Value must be nonzero."},
    {"int keyword", Call::kInt, 0, "All", {"a"}, RTKWORD, "All", ""},
    {"int cancel", Call::kInt, 0, nullptr, {"^C"}, RTCAN, "", "*Cancel*"},
    // Text.
    {"string whole line", Call::kString, 0, nullptr, {"hello world"}, RTNORM, "hello world", ""},
    {"string ends at a blank", Call::kStringSpaces, 0, nullptr, {"hello world"}, RTNORM, "hello", "", 1},
    {"string enter", Call::kString, 0, nullptr, {""}, RTNORM, "", ""},
    {"string cancel", Call::kString, 0, nullptr, {"^C"}, RTCAN, "", "*Cancel*"},
    {"string empty queue", Call::kString, 0, nullptr, {}, RTCAN, "", "*Cancel*"},
    // Keywords.
    {"kword", Call::kKword, 0, "Yes No", {"y"}, RTNORM, "Yes", ""},
    {"kword whole word", Call::kKword, 0, "Yes No", {"NO"}, RTNORM, "No", ""},
    {"kword enter", Call::kKword, 0, "Yes No", {""}, RTNONE, "", ""},
    {"kword enter refused", Call::kKword, RSG_NONULL, "Yes No", {"", "n"}, RTNORM, "No", "Invalid option keyword."},
    {"kword invalid", Call::kKword, 0, "Yes No", {"maybe", "n"}, RTNORM, "No", "\nOption: maybe\nInvalid option keyword.\nOption: n"},
    {"kword without keywords", Call::kKword, 0, nullptr, {"y"}, RTERROR, "", "", 1},
    {"kword global form", Call::kKword, 0, "Ja Nein _ Yes No", {"j"}, RTNORM, "Yes", ""},
    {"kword by global name", Call::kKword, 0, "Ja Nein _ Yes No", {"_No"}, RTNORM, "No", ""},
    {"kword cancel", Call::kKword, 0, "Yes No", {"^C"}, RTCAN, "", "*Cancel*"},
    {"kword empty queue", Call::kKword, 0, "Yes No", {}, RTCAN, "", "*Cancel*"},
};

class PromptTableTest : public qnedtest::EditorTest, public ::testing::WithParamInterface<PromptCase> {};

// The answers have to be queued before the prompt runs, since it does not wait for input but
// cancels on an empty queue.
TEST_P(PromptTableTest, AnswersFromTheScript) {
  const PromptCase& c = GetParam();
  Feed(c.lines);
  std::string value;
  int rc = RunPrompt(c, value);
  EXPECT_EQ(rc, c.rc);
  EXPECT_EQ(value, c.value);
  // An empty expected text is found in any log, so such a case checks only the code, the value and
  // the lines left.
  EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  EXPECT_EQ(Waiting(), c.left);
}

// Spaces are not allowed in test names, so "dist by point" becomes dist_by_point; two cases must
// not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Prompts, PromptTableTest, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Abbreviations: capitals mark the short form.
TEST_F(PromptTest, KeywordAbbreviations) {
  // The capitals are the least that must be typed, and more letters are accepted as long as they
  // continue the word: for LType, "lt" and "LTYP" pass, "l" is too short and "ltypes" too long.
  // For eXit the short form is X, so "ex" fails though the whole word passes. A word without
  // capitals has no short form, and one with a comma names it after the comma.
  struct Case {
    const char* keywords;
    const char* answer;
    const char* taken;  // null: refused
  } cases[] = {
      {"LType eXit", "lt", "LType"},       {"LType eXit", "LTYP", "LType"},   {"LType eXit", "l", nullptr},
      {"LType eXit", "ltypes", nullptr},   {"LType eXit", "x", "eXit"},        {"LType eXit", "exit", "eXit"},
      {"LType eXit", "ex", nullptr},       {"BOX Line", "bo", nullptr},        {"BOX Line", "box", "BOX"},
      {"width", "w", nullptr},             {"width", "WIDTH", "width"},        {"楼层标高,F 工程标高,G", "f", "楼层标高"},
      {"楼层标高,F 工程标高,G", "工程标高", "工程标高"},
      // A whole keyword wins over the short form of an earlier one.
      {"Abc A", "a", "A"},                 {"Close Copy", "c", "Close"},       {"Close COpy", "co", "COpy"},
  };
  for (const auto& c : cases) {
    // When an answer is taken, its ^C stays queued and would cancel the next case.
    qnui::ScriptInput::Instance().Clear();
    // The ^C ends the prompt if the answer is refused, so a refusal shows as RTCAN.
    Feed({c.answer, "^C"});
    // Has to be repeated for each case, because the setting is used up by one prompt.
    acedInitGet(0, c.keywords);
    std::string taken;
    int rc = acedGetKword("\nOption: ", taken);
    if (c.taken) {
      EXPECT_EQ(rc, RTNORM) << c.keywords << " / " << c.answer;
      EXPECT_EQ(taken, c.taken) << c.keywords << " / " << c.answer;
    } else {
      EXPECT_EQ(rc, RTCAN) << c.keywords << " / " << c.answer << " was taken as " << taken;
    }
  }
}

// acedInitGet holds for one prompt; acedGetInput reports only a keyword.
TEST_F(PromptTest, InitGetAppliesToTheNextPromptOnly) {
  // With RSG_NONULL both Enters are refused and the 1 queued behind them is taken. The second
  // prompt has no such setting, so there Enter answers RTNONE.
  Feed({"", ""});
  acedInitGet(RSG_NONULL, "Yes");
  double v = 0;
  Feed({"1"});
  EXPECT_EQ(acedGetReal("\nValue: ", &v), RTNORM);  // the Enters were refused
  EXPECT_EQ(v, 1.0);
  Feed({""});
  EXPECT_EQ(acedGetReal("\nValue: ", &v), RTNONE);
  // Filled beforehand to show that a failing acedGetInput empties its argument and leaves no old
  // text behind. The char buffer below checks the same for the other overload.
  std::string kw = "stale";
  EXPECT_EQ(acedGetInput(kw), RTERROR);
  EXPECT_EQ(kw, "");
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(acedGetInput(small), RTERROR);
  EXPECT_STREQ(small, "");
}

// Buffers are filled up to their size, cut at a character boundary.
TEST_F(PromptTest, LongAnswersAreCutToTheBuffer) {
  Feed({"你好"});
  // Each of the two characters takes three bytes in UTF-8, so the text needs seven bytes with its
  // terminator. Of the five usable bytes, three hold the first character; the other two would only
  // hold part of the second, so it is dropped whole.
  char buf[6];
  EXPECT_EQ(acedGetString(1, "\nName: ", buf), RTINPUTTRUNCATED);
  EXPECT_STREQ(buf, "你");
  Feed({"Yes"});
  acedInitGet(0, "Yes No");
  // Room for two letters and the terminator, so the keyword Yes is cut to "Ye" and the result code
  // reports it.
  char kw[3];
  EXPECT_EQ(acedGetKword("\nOption: ", kw), RTINPUTTRUNCATED);
  EXPECT_STREQ(kw, "Ye");
  // With a size of 0 there is no room even for the terminator, so this is an error and not a
  // truncation.
  EXPECT_EQ(acedGetString(1, "\nName: ", buf, 0), RTERROR);
}

// No base point is given, so @1,1 counts from the point answered before: 5,6 becomes 6,7. That
// result is then the new LASTPOINT.
TEST_F(PromptTest, PointsBecomeTheLastPoint) {
  Feed({"5,6", "@1,1"});
  ads_point p;
  ASSERT_EQ(acedGetPoint(nullptr, "\nFrom: ", p), RTNORM);
  ASSERT_EQ(acedGetPoint(nullptr, "\nTo: ", p), RTNORM);
  EXPECT_EQ(p[0], 6.0);
  EXPECT_EQ(p[1], 7.0);
  resbuf rb;
  ASSERT_EQ(acedGetVar("lastpoint", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_EQ(rb.resval.rpoint[0], 6.0);
}

TEST_F(PromptTest, SystemVariables) {
  resbuf rb;
  ASSERT_EQ(acedGetVar("OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  resbuf set;
  set.restype = RTSHORT;
  // The fixture saves OSMODE before the test and puts it back afterwards.
  set.resval.rint = 0;
  EXPECT_EQ(acedSetVar("osmode", &set), RTNORM);
  ASSERT_EQ(acedGetVar("OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 0);

  // SAVETIME: minutes between automatic saves, 0 (none) to 600.
  for (auto [value, answer] : {std::pair{0, RTNORM}, {600, RTNORM}, {-1, RTREJ}, {601, RTREJ}}) {
    set.resval.rint = static_cast<short>(value);
    EXPECT_EQ(acedSetVar("SAVETIME", &set), answer) << value;
  }
  // The two refused values came after 600 and must not have changed it.
  ASSERT_EQ(acedGetVar("SAVETIME", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 600);

  // RTERROR stands for a name that is not known; RTREJ, below, for a known variable that does not
  // take the value.
  EXPECT_EQ(acedGetVar("NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(acedSetVar("NOSUCHVAR", &set), RTERROR);
  set.restype = RTSTR;
  // The field is a pointer to non-const char, hence the cast; the literal must only be read.
  set.resval.rstring = const_cast<char*>("3");
  EXPECT_EQ(acedSetVar("PICKBOX", &set), RTREJ);  // a text for an integer
  EXPECT_EQ(acedSetVar("DWGNAME", &set), RTREJ);  // read only

  // CLAYER lives in the working drawing.
  AddLayer("WALL");
  // Layer names are matched without regard to case, and the variable answers with the spelling
  // stored in the table, WALL. The restype is still RTSTR from above.
  set.resval.rstring = const_cast<char*>("wall");
  EXPECT_EQ(acedSetVar("CLAYER", &set), RTNORM);
  ASSERT_EQ(acedGetVar("CLAYER", &rb), RTNORM);
  EXPECT_STREQ(rb.resval.rstring, "WALL");
  // acedGetVar allocates the string for the caller, who has to release it.
  acutDelString(rb.resval.rstring);
  set.resval.rstring = const_cast<char*>("NOLAYER");
  EXPECT_EQ(acedSetVar("CLAYER", &set), RTREJ);

  // A variable served by another part of the host.
  static double size = 100.0;  // the registry outlives the test
  // Registers a getter and a setter, which reach the value through the static variable and so
  // capture nothing. The setter checks the type before it stores, so a rejected value leaves the
  // old one in place.
  qned::DefineSystemVariable(
      "QNTESTSIZE",
      [](resbuf* out) {
        out->restype = RTREAL;
        out->resval.rreal = size;
        return RTNORM;
      },
      [](const resbuf* in) {
        if (in->restype != RTREAL) return RTREJ;
        size = in->resval.rreal;
        return RTNORM;
      });
  set.restype = RTREAL;
  set.resval.rreal = 250.0;
  // Variables added this way are also found regardless of case.
  EXPECT_EQ(acedSetVar("qntestsize", &set), RTNORM);
  ASSERT_EQ(acedGetVar("QNTESTSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rreal, 250.0);
}

// The alert takes one "mb:" line, so of the two queued one remains for a later box. An ordinary
// line such as LINE is left for the next prompt, and the alert still returns RTNORM without
// waiting for an answer.
TEST_F(PromptTest, AlertIsLoggedAndTakesOnlyItsOwnAnswer) {
  Feed({"mb:ok", "mb:ok"});
  EXPECT_EQ(acedAlert("No database!"), RTNORM);
  EXPECT_NE(Log().find("\n[Alert] No database!"), std::string::npos);
  EXPECT_EQ(Waiting(), 1u);
  qnui::ScriptInput::Instance().Clear();
  Feed({"LINE"});
  EXPECT_EQ(acedAlert("Again"), RTNORM);
  EXPECT_EQ(Waiting(), 1u);
}

}  // namespace

// Shape descriptions: the text and byte forms, and their formulas.
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/ProjectTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Pt = CQNVectorEntityInfo_Pt;
using Bian = CQNVectorEntityInfo_Bian;

// The points run counter-clockwise from the lower left corner, and the side is twice the half
// given. Everything stays formula text: "B/2" gives the corners "-B/2" and "B/2". The minus goes
// in front of the text without brackets, so half must be a product or quotient, not a sum. The
// third edge is an arc, so that a bulge is carried along too.
CQNVectorBianArray Square(const char* half, const char* z = "0")
{
    const std::string h = half, m = "-" + h;
    return {Bian(Bian::Line, Pt(m, m, z)), Bian(Bian::Line, Pt(h, m, z)), Bian(Bian::Arc, Pt(h, h, z), "0.414"),
            Bian(Bian::Line, Pt(m, h, z))};
}

// The fields shared by all kinds are set here. Ownership goes in and out through the unique_ptr,
// so the result can be passed straight on to AddSimEnt, and T keeps the body's own class.
template <class T>
std::unique_ptr<T> Body(std::unique_ptr<T> b, const char* gd, const char* dtbl, int relation)
{
    b->SetGD(gd);
    b->SetDTBL(dtbl);
    b->SetEntRelation(relation);
    return b;
}

// A description with a body of every kind.
CQNVectorEntityInfo AllKinds()
{
    // The order of the bodies is fixed, because the tests address them by index: 0 JM, 1 CFT, 2
    // QIU, 3 TAI, 4 SpecTAI, 5 ZUI, 6 ZHU. A new body belongs at the end.
    CQNVectorEntityInfo info;
    info.SetSizeItems("A", "B", "H", "长", "宽", "1|0|1|0");
    info.SetSpecFormula("L=A+2*B");
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_JM>(Square("B/2")), "0", "1", 1));
    // This body is repeated three times and uses both repetition marks, >N in x and <N in z, so
    // they have to come through the text, the bytes and the evaluation.
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_CFT>(Pt("0", "B", "0"), Pt("0", "0", "0"),
                                                                  Pt("A*>N", "0", "<N*10")),
                        "H", "3", 1));
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_QIU>(Pt("0", "0", "H")), "R", "1", 2));
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_TAI>(Square("A/2"), Square("B/2", "H")), "H", "1", 1));
    info.AddSimEnt(
        Body(std::make_unique<CQNVectorEntityInfo_SpecTAI>(Square("A/2"), Square("B/2", "H")), "H", "1", 3));
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_ZUI>(
                            CQNVectorBianArray{Bian(Bian::Circle, Pt("-R", "0", "0")), Bian(Bian::Circle, Pt("R", "0", "0"))},
                            Pt("0", "0", "H")),
                        "H", "1", 1));
    info.AddSimEnt(Body(std::make_unique<CQNVectorEntityInfo_ZHU>(Square("A/2")), "H", "2.7", 1));
    return info;
}

}  // namespace

// Each form is checked in two ways: the description read back must have the same content, and
// writing it again must give the very same text, so that neither values nor their order are lost.
TEST(VectorEntityInfoTest, SurvivesBothRoundTrips)
{
    const CQNVectorEntityInfo info = AllKinds();
    std::string text;
    ASSERT_EQ(info.WriteToDataSet(text), 1);
    // A search backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text: six size items, each ended by ';', and then the '$' before the rows.
    EXPECT_EQ(text.rfind("A;B;H;长;宽;1|0|1|0;$", 0), 0u) << text;
    EXPECT_NE(text.find("#L=A+2*B"), std::string::npos);

    // Text form.
    CQNVectorEntityInfo fromText;
    ASSERT_EQ(fromText.ReadFromDataSet(text), 1);
    EXPECT_TRUE(fromText.SameContent(info));
    std::string again;
    ASSERT_EQ(fromText.WriteToDataSet(again), 1);
    EXPECT_EQ(again, text);

    // Byte form.
    unsigned char* bytes = nullptr;
    int length = 0;
    ASSERT_EQ(info.WriteToBuffer(bytes, length), 1);
    // The length is asserted before the comparison, so that the four bytes of the mark are sure to
    // lie inside the block.
    ASSERT_GT(length, 16);
    EXPECT_EQ(std::memcmp(bytes, "QNVE", 4), 0);
    CQNVectorEntityInfo fromBytes;
    ASSERT_EQ(fromBytes.ReadFromBuffer(bytes, length), 1);
    // The block was allocated by WriteToBuffer and goes back through FreeBuffer. It is released
    // before fromBytes is looked at, so the description must not point into it.
    CQNVectorEntityInfo::FreeBuffer(bytes);
    EXPECT_TRUE(fromBytes.SameContent(info));
    ASSERT_EQ(fromBytes.WriteToDataSet(again), 1);
    EXPECT_EQ(again, text);

    // The kinds come back as their classes, each answering one kind test.
    const auto& bodies = fromBytes.GetVectorDrawInfo();
    ASSERT_EQ(bodies.size(), 7u);
    const CRuntimeClass* kinds[] = {RUNTIME_CLASS(CQNVectorEntityInfo_JM),  RUNTIME_CLASS(CQNVectorEntityInfo_CFT),
                                    RUNTIME_CLASS(CQNVectorEntityInfo_QIU), RUNTIME_CLASS(CQNVectorEntityInfo_TAI),
                                    RUNTIME_CLASS(CQNVectorEntityInfo_SpecTAI), RUNTIME_CLASS(CQNVectorEntityInfo_ZUI),
                                    RUNTIME_CLASS(CQNVectorEntityInfo_ZHU)};
    // IsKindOf is also true for base classes, so demanding i == k means that no kind derives from
    // another, TAI and SpecTAI included. Code that tests the kinds in turn may therefore do so in
    // any order.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t k = 0; k < std::size(kinds); ++k)
            EXPECT_EQ(bodies[i]->IsKindOf(kinds[k]), i == k) << i << " " << k;
    const auto* cft = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_CFT, bodies[1]);
    EXPECT_EQ(cft->GetPt3().GetPtX(), "A*>N");
    EXPECT_EQ(cft->GetDTBL(), "3");
    const auto* zui = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_ZUI, bodies[5]);
    EXPECT_EQ(zui->GetBianArr()[0].GetBianType(), Bian::Circle);
    EXPECT_EQ(zui->GetBeginPt(), Pt("0", "0", "H"));
    // Index 2 is the arc that Square puts third, the only edge there with a bulge of its own.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQNVectorEntityInfo_TAI, bodies[3])->GetEndBianArr()[2].GetBulge(), "0.414");
    EXPECT_EQ(bodies[4]->GetEntRelation(), 3);
}

TEST(VectorEntityInfoTest, AReadTextIsGivenBackAsItWas)
{
    // Rows laid out by another writer (no zzm field, a blank tgx) and a
    // description without side information.
    const std::string text =
        "600;400;300;B;H;$<QnDataSet version=\"1\" table=\"x\"><Fields><Field name=\"id\" type=\"3\" width=\"0\"/>"
        "<Field name=\"hzxx\" type=\"15\" width=\"0\"/><Field name=\"qdm\" type=\"15\" width=\"0\"/><Field name=\"gd\" type=\"15\" width=\"0\"/>"
        "<Field name=\"tgx\" type=\"15\" width=\"0\"/><Field name=\"dtbl\" type=\"15\" width=\"0\"/></Fields><Rows><Row><C>1</C>"
        "<C>ZHU</C><C>1,0,0,0,0|1,600,0,0,0|1,600,400,0,0</C><C>300</C><C null=\"1\"/><C>1</C></Row></Rows>"
        "</QnDataSet>";
    CQNVectorEntityInfo info;
    // Each size item ends with ';', so this text has five of them. The sixth, the side
    // information, may be missing and then reads as empty.
    ASSERT_EQ(info.ReadFromDataSet(text), 1);
    EXPECT_EQ(info.GetSideInfo(), "");
    ASSERT_EQ(info.GetVectorDrawInfo().size(), 1u);
    EXPECT_EQ(info.GetVectorDrawInfo()[0]->GetEntRelation(), 1);  // blank relation: union
    unsigned char* bytes = nullptr;
    int length = 0;
    // The way back goes through the bytes on purpose: the exact comparison at the end holds only
    // if the block carries the text that was read and not just the content.
    ASSERT_EQ(info.WriteToBuffer(bytes, length), 1);
    CQNVectorEntityInfo back;
    ASSERT_EQ(back.ReadFromBuffer(bytes, length), 1);
    CQNVectorEntityInfo::FreeBuffer(bytes);
    std::string out;
    ASSERT_EQ(back.WriteToDataSet(out), 1);
    EXPECT_EQ(out, text);

    // A change drops the kept text: the content is composed again.
    back.SetSpecFormula("X");
    ASSERT_EQ(back.WriteToDataSet(out), 1);
    EXPECT_NE(out, text);
    // The special formula comes last, after '#'. The text read had none, so the two last
    // characters are enough to show that the new one was written.
    EXPECT_EQ(out.substr(out.size() - 2), "#X");
}

TEST(VectorEntityInfoTest, RefusesBrokenTextsAndBlocks)
{
    const std::string rows = "<QnDataSet version=\"1\"><Fields><Field name=\"hzxx\" type=\"15\" width=\"0\"/>"
                             "<Field name=\"qdm\" type=\"15\" width=\"0\"/></Fields><Rows><Row><C>";
    // A complete text is built around one row, so a bad case differs from the good one only in its
    // kind or its edges. An edge has five fields with commas between them, and '|' separates the
    // edges.
    auto row = [&](const std::string& hzxx, const std::string& qdm) {
        return "1;2;3;X;Y;;$" + rows + hzxx + "</C><C>" + qdm + "</C></Row></Rows></QnDataSet>";
    };
    const std::string good = row("JM", "1,0,0,0,0|1,1,0,0,0|1,1,1,0,0");
    CQNVectorEntityInfo probe;
    // The good text has to be readable first; otherwise the refusals below could come from the
    // frame that row() builds and would prove nothing about the damage.
    ASSERT_EQ(probe.ReadFromDataSet(good), 1);

    // The first six texts break the frame around the rows. The other seven keep it and break the
    // row inside, so they get past the checks on the frame.
    const std::string bad[] = {
        "",                                      // empty
        "1;2;3;4;5",                             // no '$'
        "1;2;3;4;$",                             // four size items
        "1;2;3;4;5;6;7;$",                       // seven
        "1;2;3;4;5;6;$#a#b",                     // two formulas
        "1;2;3;4;5;6;$<not xml",                 // rows that do not parse
        row("KUGEL", "1,0,0,0,0|1,1,0,0,0"),     // unknown kind
        row("JM", "1,0,0,0,0"),                  // one edge
        row("JM", "4,0,0,0,0|1,1,0,0,0"),        // unknown edge type
        row("JM", "1,0,0,0|1,1,0,0,0"),          // an edge of four fields
        row("JM", "1,0,,0,0|1,1,0,0,0"),         // an empty formula
        row("CFT|0,0,0|1,0,0", ""),              // a box of two points
        row("QIU", ""),                          // a sphere without centre
    };
    for (const std::string& text : bad) {
        // The target starts as a copy with content and not empty, so a read that fails halfway and
        // has already cleared or replaced something is noticed.
        CQNVectorEntityInfo info = probe;
        EXPECT_EQ(info.ReadFromDataSet(text), 0) << text;
        EXPECT_TRUE(info.SameContent(probe)) << text;  // unchanged
    }

    unsigned char* bytes = nullptr;
    int length = 0;
    ASSERT_EQ(probe.WriteToBuffer(bytes, length), 1);
    // The bytes are copied before the block is released, and each kind of damage then gets a copy
    // of its own.
    std::vector<unsigned char> block(bytes, bytes + length);
    CQNVectorEntityInfo::FreeBuffer(bytes);
    struct Damage {
        const char* what;
        std::vector<unsigned char> block;
    };
    // Only the first entry is damaged here. The other three start as good copies and are changed
    // by index just below, so the order of this list must match those lines.
    std::vector<Damage> damaged = {{"truncated", {block.begin(), block.end() - 1}},
                                   {"longer", block},
                                   {"flipped byte", block},
                                   {"wrong magic", block}};
    damaged[1].block.push_back(0);
    // One bit is changed and the length stays the same, so neither the size nor the mark at the
    // start gives the damage away.
    damaged[2].block[20] ^= 0x20;
    damaged[3].block[0] = 'X';
    for (const Damage& d : damaged) {
        CQNVectorEntityInfo info;
        EXPECT_EQ(info.ReadFromBuffer(d.block.data(), static_cast<int>(d.block.size())), 0) << d.what;
        EXPECT_TRUE(info.IsEmpty()) << d.what;
    }
    CQNVectorEntityInfo info;
    // The length alone would be plausible; the null pointer has to be noticed before anything is
    // read.
    EXPECT_EQ(info.ReadFromBuffer(nullptr, 40), 0);

    // An empty description writes nothing; one whose content the form cannot
    // carry is refused rather than written unreadable.
    std::string text = "x";
    // A failed write clears its output, unlike a failed read, which keeps what was there: the "x"
    // has to be gone afterwards.
    EXPECT_EQ(CQNVectorEntityInfo().WriteToDataSet(text), 0);
    EXPECT_EQ(text, "");
    // The variable still holds the address released above, so the null checked next must come from
    // this call. A caller is thus not left with a stale block after a failure.
    EXPECT_EQ(CQNVectorEntityInfo().WriteToBuffer(bytes, length), 0);
    EXPECT_EQ(bytes, nullptr);
    CQNVectorEntityInfo semicolon;
    // The ';' separates the size items, so "1;2" would come back as two items and move the ones
    // after it.
    semicolon.SetSizeItems("1;2", "", "", "", "", "");
    EXPECT_EQ(semicolon.WriteToDataSet(text), 0);
}

TEST(VectorEntityInfoTest, FormulasTakeParametersAndRepetitionNumbers)
{
    // The names are chosen to collide: B is also the start of B1, and N also occurs in the marks
    // >N and <N. A plain search and replace would get both wrong.
    const std::map<std::string, std::string> values = {{"B", "400"}, {"H", "-50"}, {"B1", "1.5"}, {"N", "9"}};
    struct Case {
        const char* formula;
        const char* replaced;
    };
    // The brackets keep a sign from following an operator: with H = -50 the second formula would
    // otherwise read -400/2+-50. With them it evaluates to -200-50 = -250, as checked below.
    const Case cases[] = {
        {"B/2", "400/2"},
        {"-B/2+H", "-400/2+(-50)"},  // a negative value is bracketed
        {"B1*B", "1.5*400"},         // whole names only
        {"Bx+2", "Bx+2"},            // not a parameter
        {"1e3*B", "1e3*400"},        // the exponent belongs to the number
        {"A*>N+<N", "A*>N+<N"},      // the repetition marks stay
    };
    for (const Case& c : cases) EXPECT_EQ(CQNVectorEntityInfo::ReplaceParms(c.formula, values), c.replaced) << c.formula;

    // The third argument takes the place of >N and the fourth that of <N, so 100*>N+<N becomes
    // 100*2+3. With false the mark is dropped instead, and 100>N becomes 100.
    EXPECT_EQ(CQNVectorEntityInfo::ReplaceRepeatMarks("100*>N+<N", true, 2, 3), "100*2+3");
    EXPECT_EQ(CQNVectorEntityInfo::ReplaceRepeatMarks("100>N", false, 2, 3), "100");
    EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula("-400/2+(-50)"), -250);
    // A name left in the formula gives NaN and not 0, so a missing parameter cannot pass for a
    // size. NaN is not equal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(CQNVectorEntityInfo::EvalFormula("B/2")));

    // Evaluating a description puts the values into every formula of its
    // bodies and sizes, and leaves the labels and the special formula.
    const CQNVectorEntityInfo info = AllKinds();
    // Evaluate gives a new description and puts the values in as text without working the formulas
    // out; that is left to EvalFormula.
    const auto evaluated = info.Evaluate({{"A", "600"}, {"B", "400"}, {"H", "300"}, {"R", "250"}});
    EXPECT_EQ(evaluated->GetLength(), "600");
    EXPECT_EQ(evaluated->GetNameX(), "长");
    EXPECT_EQ(evaluated->GetSpecFormula(), "L=A+2*B");
    const auto* jm = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_JM, evaluated->GetVectorDrawInfo()[0]);
    // The first corner of the square is "-B/2"; with B = 400 it becomes -400/2 = -200.
    EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula(jm->GetBianArr()[0].GetBeginPt().GetPtX()), -200);
    const auto* cft = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_CFT, evaluated->GetVectorDrawInfo()[1]);
    EXPECT_EQ(cft->GetPt3().GetPtX(), "600*>N");
    EXPECT_EQ(cft->GetGD(), "300");
    // Parameters and repetition marks are replaced in two steps, because the number of the
    // repetition is not yet known when the parameters are put in: A*>N becomes 600*>N, then 600*2
    // for the second repetition, which is 1200.
    EXPECT_DOUBLE_EQ(
        CQNVectorEntityInfo::EvalFormula(CQNVectorEntityInfo::ReplaceRepeatMarks(cft->GetPt3().GetPtX(), true, 2, 2)),
        1200);
    EXPECT_EQ(evaluated->GetVectorDrawInfo()[2]->GetGD(), "250");
    // The original is untouched.
    EXPECT_EQ(info.GetLength(), "A");
}

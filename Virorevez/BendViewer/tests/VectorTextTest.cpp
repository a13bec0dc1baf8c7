// The shape description text: splitting, both parsers and composing.
#include "BendViewer/VectorText.h"

#include "ProjectDb/CQNVectorEntityInfo.h"
#include "TableCache/NDataModelDataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bendviewer::CVectorTextParse;

TEST(SplitByCharTest, SeparatorsAfterOneAnotherAndAtTheStartDoNotSplit)
{
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;b;", {"a", "b"}},
        {"a;;b", {"a", ";b"}},
        {"1;2;3;X;Y;;", {"1", "2", "3", "X", "Y", ";"}},
        {";a;b", {";a;b"}},
        {"", {""}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> items{"stale"};
        EXPECT_EQ(bendviewer::SplitByChar(c.text, items, ';'), static_cast<int>(c.items.size())) << c.text;
        EXPECT_EQ(items, c.items) << c.text;
    }
}

// A row table of two rows as its XML text.
std::string TwoRowsXml()
{
    std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
    for (int k = 1; k <= 2; ++k) {
        const int r = rows->InsertRow(0);
        rows->SetAsInteger("id", r, k);
        rows->SetAsString("hzxx", r, k == 1 ? "L(0,0)(L,0)" : "A(L,0)(L,H)");
        rows->SetAsString("gd", r, "H");
    }
    std::string xml;
    rows->SaveDataSetXMLBuf(xml);
    return xml;
}

TEST(VectorTextTest, GraphTextParsesAndComposesBackByteForByte)
{
    const std::string xml = TwoRowsXml();
    const std::string text = "1000;200;300;X;Y;;$" + xml + "#L*2";
    CVectorTextParse p;
    ASSERT_EQ(bendviewer::ParseGraphText(text, p), 1) << p.message;
    EXPECT_EQ(p.fields.length, "1000");
    EXPECT_EQ(p.fields.width, "200");
    EXPECT_EQ(p.fields.height, "300");
    EXPECT_EQ(p.fields.nameX, "X");
    EXPECT_EQ(p.fields.nameY, "Y");
    EXPECT_EQ(p.fields.side, "") << "the second ';' before '$'";
    EXPECT_EQ(p.formula, "L*2");
    ASSERT_TRUE(p.hasRows);
    std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
    ASSERT_EQ(rows->LoadDataSetXMLBuf(p.rowsXml, 1), 1);
    ASSERT_EQ(rows->GetRowCount(), 2);
    EXPECT_EQ(rows->GetAsString("hzxx", 2, 0, 0), "A(L,0)(L,H)");
    std::string again;
    rows->SaveDataSetXMLBuf(again);
    EXPECT_EQ(bendviewer::ComposeVectorText(p.fields, again, p.formula), text);

    // A side information and no formula: no '#'.
    p.fields.side = "S";
    EXPECT_EQ(bendviewer::ComposeVectorText(p.fields, "", ""), "1000;200;300;X;Y;S;$");
}

TEST(VectorTextTest, FormatErrorsNameTheOffendingText)
{
    const struct {
        const char* text;
        const char* shown;  // after the format message
    } cases[] = {
        {"1;2;3;X;Y;;$#a#b", "1;2;3;X;Y;;$#a#b"},  // a formula holding '#': the whole text
        {"1;2;3;X$", "1;2;3;X"},                   // four items: the size section
        {"", ""},
        {";2;3;X;Y;;$", nullptr},  // the graph parser keeps an empty length
    };
    for (const auto& c : cases) {
        CVectorTextParse p;
        const int ok = bendviewer::ParseGraphText(c.text, p);
        if (!c.shown) {
            EXPECT_EQ(ok, 1) << c.text;
            continue;
        }
        EXPECT_EQ(ok, 0) << c.text;
        EXPECT_EQ(p.message, std::string("配筋图信息符合规范,") + c.shown) << c.text;
    }
}

// The parsers split at '#' and '$' before they read the rows XML, so rows
// holding either would not come back. The shape record refuses such a text
// (every row field is a kind or formulas, which hold neither), so it is never
// stored: the dialog says "书写格式错误!" and keeps the stored text.
TEST(VectorTextTest, RowsHoldingTheSeparatorsAreNeverStored)
{
    const struct {
        const char* field;
        const char* value;
    } cases[] = {{"gd", "H"}, {"gd", "H$2"}, {"gd", "H#2"}, {"qdm", "1,0,0,0,0|1,B$,0,0,0"},
                 {"hzxx", "JM#"}, {"dtbl", "$"}};
    for (const auto& c : cases) {
        std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
        const int r = rows->InsertRow(0);
        rows->SetAsInteger("id", r, 1);
        rows->SetAsString("hzxx", r, "JM");
        rows->SetAsString("qdm", r, "1,0,0,0,0|1,B,0,0,0|1,B,H,0,0");
        rows->SetAsString("gd", r, "H");
        rows->SetAsString(c.field, r, c.value);
        std::string xml;
        rows->SaveDataSetXMLBuf(xml);
        const std::string text = bendviewer::ComposeVectorText({"1", "2", "3", "X", "Y", ""}, xml, "L*2");
        const bool plain = xml.find_first_of("#$") == std::string::npos;
        CQNVectorEntityInfo info;
        EXPECT_EQ(info.ReadFromDataSet(text), plain ? 1 : 0) << c.value;
        if (!plain) continue;
        // A text the record takes parses back with its rows.
        CVectorTextParse p;
        ASSERT_EQ(bendviewer::ParseGraphText(text, p), 1) << c.value;
        EXPECT_EQ(p.rowsXml, xml);
    }
    // Size items are typed as they stand: one holding a separator would split
    // or cut the text, and the record refuses it as well.
    const bendviewer::CVectorTextFields typed[] = {
        {"1", "2", "3", "X", "Y", "a;b"}, {"1", "2", "3", "X$", "Y", ""}, {"1", "2", "3", "X", "Y", "s$"},
        {"1", "2", "3", "X#", "Y", ""}};
    for (const auto& f : typed) {
        CQNVectorEntityInfo info;
        EXPECT_EQ(info.ReadFromDataSet(bendviewer::ComposeVectorText(f, "")), 0) << f.nameX << " " << f.side;
    }
}

TEST(VectorTextTest, EditorParserSplitsByChar)
{
    const std::string xml = TwoRowsXml();
    CVectorTextParse p;
    ASSERT_EQ(bendviewer::ParseEditorText("1;2;3;X;Y;;$" + xml, p), 1) << p.message;
    EXPECT_EQ(p.fields.nameY, "Y");
    EXPECT_EQ(p.fields.side, "") << "the item ';' is an empty side information";
    EXPECT_EQ(p.rowsXml, xml);
    ASSERT_EQ(bendviewer::ParseEditorText("1;2;3;X;Y;side$" + xml, p = {}), 1);
    EXPECT_EQ(p.fields.side, "side");

    const struct {
        std::string text;
        std::string shown;
    } bad[] = {
        {";2;3;X;Y;;$" + xml, ";2;3;X;Y;;"},  // an empty length: one item
        {"1;2;3;X;Y;;", "1;2;3;X;Y;;"},       // no '$'
        {"1;2;3;X;Y;;$a$b", "1;2;3;X;Y;;$a$b"},
    };
    for (const auto& c : bad) {
        p = {};
        EXPECT_EQ(bendviewer::ParseEditorText(c.text, p), 0) << c.text;
        EXPECT_EQ(p.message, "配筋图信息符合规范," + c.shown) << c.text;
    }
    p = {};
    EXPECT_EQ(bendviewer::ParseEditorText("", p), 1) << "an empty text fills nothing";
    EXPECT_EQ(p.fields.length, "");
}

}  // namespace

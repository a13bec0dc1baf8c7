// The field layout that CQnXml2DataSet reads from an XML table.
#include "RuleBook/CQnXml2DataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableCache/NDataModelDataSet.h"

namespace {

// Checks that CQnXml2DataSet turns the first record of an XML table into the fields of an empty
// data set. FieldsOf collects the names in order, counting from 0, and checks that each field has
// type 15 and width 0. The caller owns the returned set, or gets null when the needed nodes are
// missing.
std::vector<std::string> FieldsOf(const NDataModelDataSet& set)
{
    std::vector<std::string> names;
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        names.push_back(set.GetFieldName(i));
        EXPECT_EQ(set.GetFieldDataType(i), 15);
        EXPECT_EQ(set.GetFieldWidth(i), 0);
    }
    return names;
}

}  // namespace

TEST(QnXml2DataSet, FieldsOfTheFirstRecord)
{
    // The first row alone fixes the layout, so D in the second row adds no field. Comments and
    // text count as child nodes and become fields named #comment and #text.
    struct Case {
        const char* xml;
        std::vector<std::string> fields;
    } cases[] = {
        {"<r><t><row><A/><B>1</B><C x='1'/></row><row><D/></row></t><s/></r>", {"A", "B", "C"}},
        {"<r><t><row><A/><!-- c --><B/></row></t><s><x/></s></r>", {"A", "#comment", "B"}},
        {"<r><t><row>text<A/></row></t><s/></r>", {"#text", "A"}},
        {"<r><t/><s/></r>", {}},
        {"<r><t><row/></t><s/></r>", {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NDataModelDataSet> set(CQnXml2DataSet::GetDataSet(c.xml));
        ASSERT_TRUE(set) << c.xml;
        EXPECT_EQ(FieldsOf(*set), c.fields) << c.xml;
        EXPECT_EQ(set->GetRowCount(), 0);
    }
}

TEST(QnXml2DataSet, NoDocumentOrMissingNodes)
{
    // No document, a root without the table element, or a table element
    // without the node after it: null, no exception.
    for (const char* xml : {"", "<r><t></r>", "<r/>", "<r>text</r>", "<r><t><row><A/></row></t></r>"}) {
        NDataModelDataSet* set = nullptr;
        EXPECT_NO_THROW(set = CQnXml2DataSet::GetDataSet(xml)) << xml;
        EXPECT_EQ(set, nullptr) << xml;
        // EXPECT_EQ lets the test go on, so a set returned by mistake is freed here; deleting null
        // does nothing.
        delete set;
    }
}

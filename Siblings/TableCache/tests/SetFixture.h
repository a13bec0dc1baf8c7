// A set with every field type, a blob and awkward cells, and a deep compare.
#pragma once

#include "TableCache/NDbDataSet.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace tctest {

inline const std::string kBlobBytes("\x00\x01\xFF\xFE<&>\r\n\x00", 10);

// Fields: id (3), name (15), code (1, width 10), qty (6), pic (15, blob).
inline std::unique_ptr<NDbDataSet> MakeEveryTypeSet()
{
    auto set = std::make_unique<NDbDataSet>();
    set->SetTableName("steel_rows");
    set->AddField("id", NFT_Integer, 0);
    set->AddField("name", NFT_Text, 0);
    set->AddField("code", NFT_FixedText, 10);
    set->AddField("qty", NFT_Double, 0);
    set->AddField("pic", NFT_Text, 0);
    set->SetUpdateAsBlobFiled("pic", 1);

    int r = set->InsertRow(0);
    set->SetAsInteger("id", r, 1);
    set->SetAsString("name", r, "钢筋 HRB400");
    set->SetAsString("code", r, "A<&>\"'");
    set->SetAsFloat("qty", r, 0.1);
    set->SetBlob("pic", r, kBlobBytes.data(), static_cast<int>(kBlobBytes.size()));

    r = set->InsertRow(0);  // an empty text, spaces only, an empty blob, unset numbers
    set->SetAsString("name", r, "");
    set->SetAsString("code", r, "   ");
    set->SetBlob("pic", r, nullptr, 0);

    r = set->InsertRow(0);  // texts the XML parser would not keep verbatim
    set->SetAsInteger("id", r, std::numeric_limits<int>::min());
    set->SetAsString("name", r, "  \r\n ");
    set->SetAsString("code", r, std::string("a\x01z\xC3", 4));
    set->SetAsFloat("qty", r, -std::numeric_limits<double>::infinity());

    r = set->InsertRow(0);
    set->SetAsInteger("id", r, 42);
    set->SetAsString("name", r, " lead and trail \t");
    set->SetAsString("code", r, "ab\ncd");
    set->SetAsFloat("qty", r, 1e300);
    return set;
}

// Same table name, fields (name, type, width, blob mark) and cells, unset
// cells told apart from empty ones.
inline void ExpectSameSet(const NDataModelDataSet& a, const NDataModelDataSet& b)
{
    EXPECT_EQ(a.GetTableName(), b.GetTableName());
    ASSERT_EQ(a.GetFieldCount(), b.GetFieldCount());
    for (int i = 0; i < a.GetFieldCount(); ++i) {
        EXPECT_EQ(a.GetFieldName(i), b.GetFieldName(i));
        EXPECT_EQ(a.GetFieldDataType(i), b.GetFieldDataType(i));
        EXPECT_EQ(a.GetFieldWidth(i), b.GetFieldWidth(i));
        EXPECT_EQ(a.GetField(i)->IsUpdateAsBlobFiled(), b.GetField(i)->IsUpdateAsBlobFiled());
    }
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    for (int r = 1; r <= a.GetRowCount(); ++r)
        for (int i = 0; i < a.GetFieldCount(); ++i)
            EXPECT_EQ(a.GetRecordID(r)->GetCell(i), b.GetRecordID(r)->GetCell(i)) << "row " << r << " field " << i;
}

}  // namespace tctest

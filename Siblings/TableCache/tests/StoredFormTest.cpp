/*
 * Takes data sets through their two stored forms, XML text and a binary block, and compares what
 * comes back. The round-trip tests save a set, load the result into another one and compare the
 * two cell by cell; one of them loads into a set that already has its own fields and rows. The
 * refusal tests feed damaged input to a one-row set and check that the load answers 0 and the row
 * is still there.
 */
#include "SetFixture.h"

#include "TableCache/CQN_StorageDataSet.h"
#include "TableCache/NDbDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ToBlock(const NDataModelDataSet& set)
{
    // DataSet2Buffer hands out a buffer that must go back through FreeBuffer, so the bytes are
    // copied into the vector first. The check is an EXPECT because gtest's ASSERT macros return
    // without a value and cannot be used in a function that returns one.
    unsigned char* block = nullptr;
    int length = 0;
    EXPECT_EQ(CQN_StorageDataSet::DataSet2Buffer(&set, block, length), 1);
    std::vector<unsigned char> bytes(block, block + length);
    CQN_StorageDataSet::FreeBuffer(block);
    return bytes;
}

int FromBlock(NDataModelDataSet& set, const std::vector<unsigned char>& bytes, int clearRows = 0)
{
    return CQN_StorageDataSet::Buffer2DataSet(&set, bytes.data(), static_cast<int>(bytes.size()), clearRows);
}

// A set holding one known row, to see that refused input leaves it alone.
std::unique_ptr<NDbDataSet> Bystander()
{
    auto set = std::make_unique<NDbDataSet>();
    set->AddField("keep", NFT_Text, 0);
    // InsertRow gives the number of the new row, which SetAsString then takes as its row argument.
    set->SetAsString("keep", set->InsertRow(0), "me");
    return set;
}

void ExpectBystanderUntouched(const NDataModelDataSet& set)
{
    EXPECT_EQ(set.GetFieldCount(), 1);
    // Row 1 is read next, so a wrong row count has to end the helper here. ASSERT leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(set.GetRowCount(), 1);
    EXPECT_EQ(set.GetAsString("keep", 1), "me");
}

}  // namespace

TEST(StoredForms, XmlRoundTripsEveryFieldTypeBlobAndEmptyText)
{
    const auto src = tctest::MakeEveryTypeSet();
    std::string xml;
    ASSERT_EQ(src->SaveDataSetXMLBuf(xml), 1);
    EXPECT_NE(xml.find("<QnDataSet"), std::string::npos);
    EXPECT_NE(xml.find("钢筋 HRB400"), std::string::npos) << "plain text stays readable";

    NDbDataSet back;
    ASSERT_EQ(back.LoadDataSetXMLBuf(xml, 1), 1);
    tctest::ExpectSameSet(*src, back);
    EXPECT_EQ(back.GetAsString("name", 2), "");
    // IsNull takes the field index from 0 and the row from 1: (1, 2) is name in the second row,
    // set to an empty text, and (0, 2) is id in the same row, never set.
    EXPECT_FALSE(back.IsNull(1, 2)) << "the empty text is not unset";
    EXPECT_TRUE(back.IsNull(0, 2));

    // Saved again, the text is the same.
    std::string again;
    // Comparing the whole text also catches differences that the cell comparison does not look at,
    // such as the way a value is written.
    back.SaveDataSetXMLBuf(again);
    EXPECT_EQ(again, xml);
}

TEST(StoredForms, BlockRoundTripsEveryFieldTypeBlobAndEmptyText)
{
    const auto src = tctest::MakeEveryTypeSet();
    const std::vector<unsigned char> block = ToBlock(*src);
    NDbDataSet back;
    ASSERT_EQ(FromBlock(back, block), 1);
    tctest::ExpectSameSet(*src, back);

    // A set with a field but no rows must still bring its layout back.
    NDbDataSet empty;
    empty.AddField("only", NFT_Double, 0);
    NDbDataSet emptyBack;
    ASSERT_EQ(FromBlock(emptyBack, ToBlock(empty)), 1);
    tctest::ExpectSameSet(empty, emptyBack);
}

TEST(StoredForms, NanAndExtremeDoublesSurviveBothForms)
{
    NDbDataSet set;
    set.AddField("d", NFT_Double, 0);
    // Each value breaks a different shortcut: NaN is not equal to itself, 5e-324 is the smallest
    // subnormal, -0.0 compares equal to 0.0, 0.1 + 0.2 needs 17 significant digits
    // (0.30000000000000004), and the last is the largest finite double.
    const double values[] = {NAN, 5e-324, -0.0, 0.1 + 0.2, 1.7976931348623157e308};
    for (double v : values)
        set.SetAsFloat("d", set.InsertRow(0), v);

    std::string xml;
    set.SaveDataSetXMLBuf(xml);
    NDbDataSet viaXml, viaBlock;
    ASSERT_EQ(viaXml.LoadDataSetXMLBuf(xml, 1), 1);
    ASSERT_EQ(FromBlock(viaBlock, ToBlock(set)), 1);
    for (const NDataModelDataSet* back : {static_cast<NDataModelDataSet*>(&viaXml), static_cast<NDataModelDataSet*>(&viaBlock)}) {
        EXPECT_TRUE(std::isnan(back->GetAsFloat(0, 1)));
        // Rows count from 1 and the array from 0, so row 2 holds values[1]. Row 1 is the NaN,
        // checked above by isnan because EXPECT_EQ would fail on it.
        for (int r = 2; r <= 5; ++r) {
            EXPECT_EQ(back->GetAsFloat(0, r), values[r - 1]) << r;
            // EXPECT_EQ takes 0.0 and -0.0 as equal; only the sign bit shows that the minus
            // survived.
            EXPECT_EQ(std::signbit(back->GetAsFloat(0, r)), std::signbit(values[r - 1])) << r;
        }
    }
}

TEST(StoredForms, LoadingIntoASetWithItsOwnLayout)
{
    const auto src = tctest::MakeEveryTypeSet();
    std::string xml;
    src->SaveDataSetXMLBuf(xml);
    const std::vector<unsigned char> block = ToBlock(*src);

    // A table class's layout: other order, other case, one field as text,
    // one field of its own, its own table name.
    auto layout = [] {
        auto set = std::make_unique<NDbDataSet>();
        set->SetTableName("mine");
        set->AddField("QTY", NFT_Text, 0);
        set->AddField("Id", NFT_Integer, 0);
        set->AddField("own", NFT_Integer, 0);
        set->SetAsString("qty", set->InsertRow(0), "old row");
        return set;
    };
    const auto viaXml = layout(), viaBlock = layout();
    ASSERT_EQ(viaXml->LoadDataSetXMLBuf(xml, 1), 1);
    ASSERT_EQ(FromBlock(*viaBlock, block, 0), 1);

    for (NDbDataSet* set : {viaXml.get(), viaBlock.get()}) {
        EXPECT_EQ(set->GetTableName(), "mine");
        // Its three fields first, then the stored ones it lacked.
        ASSERT_EQ(set->GetFieldCount(), 6);
        // Stored id and qty match Id and QTY despite the case, so only name, code and pic are
        // added, at indexes 3, 4 and 5.
        EXPECT_EQ(set->GetFieldName(3), "name");
        EXPECT_EQ(set->GetFieldName(5), "pic");
        EXPECT_TRUE(set->GetField("pic")->IsUpdateAsBlobFiled());
    }
    // clearRows 1 replaced the old row; 0 appended after it.
    ASSERT_EQ(viaXml->GetRowCount(), 4);
    ASSERT_EQ(viaBlock->GetRowCount(), 5);
    EXPECT_EQ(viaBlock->GetAsString("qty", 1), "old row");
    EXPECT_EQ(viaXml->GetAsString("QTY", 1), "0.1") << "a double read into a text field";
    // The old row is row 1, so stored row 4, with id 42, lands in row 5, and the blob of stored
    // row 1 is looked up in row 2 below.
    EXPECT_EQ(viaBlock->GetAsInteger("id", 5), 42);
    EXPECT_TRUE(viaXml->IsNull(viaXml->GetFieldIndex("own"), 1)) << "a field the stored set lacks stays unset";
    const unsigned char* p = nullptr;
    EXPECT_EQ(viaBlock->GetBlob("pic", 2, p), static_cast<int>(tctest::kBlobBytes.size()));
}

TEST(StoredForms, MalformedXmlIsRefusedAndChangesNothing)
{
    // Head declares an integer field and a text field and opens the rows, and tail closes them, so
    // in the cases built from them the row is the only thing wrong. 4294967296 is 2^32, which
    // would become 0 if cut to 32 bits; in "A===" one base64 digit carries 6 bits, too few for a
    // byte.
    const std::string head = R"(<QnDataSet version="1" table="t"><Fields>)"
                             R"(<Field name="i" type="3" width="0" blob="0"/>)"
                             R"(<Field name="t" type="15" width="0" blob="0"/></Fields><Rows>)";
    const std::string tail = "</Rows></QnDataSet>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<QnDataSet version=\"1\"><Fields>"},
        {"empty", ""},
        {"other root", "<DataSet version=\"1\"/>"},
        {"other version", "<QnDataSet version=\"2\"><Fields/><Rows/></QnDataSet>"},
        {"unknown type", R"(<QnDataSet version="1"><Fields><Field name="x" type="9" width="0"/></Fields></QnDataSet>)"},
        {"blob on a number", R"(<QnDataSet version="1"><Fields><Field name="x" type="3" width="0" blob="1"/></Fields></QnDataSet>)"},
        {"duplicate field", R"(<QnDataSet version="1"><Fields><Field name="x" type="3" width="0"/><Field name="X" type="3" width="0"/></Fields></QnDataSet>)"},
        {"too few cells", head + "<Row><C>1</C></Row>" + tail},
        {"too many cells", head + "<Row><C>1</C><C>a</C><C>b</C></Row>" + tail},
        {"integer that is not one", head + "<Row><C>1x</C><C>a</C></Row>" + tail},
        {"integer out of range", head + "<Row><C>4294967296</C><C>a</C></Row>" + tail},
        {"bad base64", head + R"(<Row><C>1</C><C enc="base64">A===</C></Row>)" + tail},
        {"unknown encoding", head + R"(<Row><C>1</C><C enc="hex">00</C></Row>)" + tail},
    };
    for (const auto& c : cases) {
        const auto set = Bystander();
        // Loading with clearRows 1 would drop the old row, so its survival shows that the input is
        // refused before anything is cleared.
        EXPECT_EQ(set->LoadDataSetXMLBuf(c.xml, 1), 0) << c.what;
        ExpectBystanderUntouched(*set);
    }
    // The well-formed document those cases were cut from does load.
    const auto set = Bystander();
    EXPECT_EQ(set->LoadDataSetXMLBuf(head + "<Row><C>1</C><C>a</C></Row>" + tail, 0), 1);
    EXPECT_EQ(set->GetRowCount(), 2);
}

TEST(StoredForms, TruncatedAlteredOrPaddedBlocksAreRefused)
{
    const std::vector<unsigned char> block = ToBlock(*tctest::MakeEveryTypeSet());
    // Tries every proper prefix of the block, from no bytes to all but the last.
    for (std::size_t n = 0; n < block.size(); ++n) {
        const auto set = Bystander();
        const std::vector<unsigned char> cut(block.begin(), block.begin() + static_cast<long>(n));
        EXPECT_EQ(CQN_StorageDataSet::Buffer2DataSet(set.get(), cut.data(), static_cast<int>(n), 1), 0) << n;
        ExpectBystanderUntouched(*set);
    }
    for (std::size_t i = 0; i < block.size(); i += 7) {
        std::vector<unsigned char> altered = block;
        // Flipping this bit can turn one letter into another, as 'a' into 'A', which leaves the
        // structure intact. Refusal therefore cannot rest on checking the structure alone.
        altered[i] ^= 0x20;
        const auto set = Bystander();
        EXPECT_EQ(FromBlock(*set, altered, 1), 0) << "byte " << i;
        ExpectBystanderUntouched(*set);
    }
    std::vector<unsigned char> padded = block;
    // One extra byte after a complete block is enough for refusal, so the length has to match
    // exactly.
    padded.push_back(0);
    const auto set = Bystander();
    EXPECT_EQ(FromBlock(*set, padded, 1), 0);
    EXPECT_EQ(CQN_StorageDataSet::Buffer2DataSet(nullptr, block.data(), static_cast<int>(block.size())), 0);
    EXPECT_EQ(CQN_StorageDataSet::Buffer2DataSet(set.get(), nullptr, 10), 0);
    ExpectBystanderUntouched(*set);

    // Both outputs start with values other than null and 0, so the checks below prove that the
    // failing call resets them. The pointer is only a marker and is not read through here.
    unsigned char* out = reinterpret_cast<unsigned char*>(&padded);
    int length = 99;
    EXPECT_EQ(CQN_StorageDataSet::DataSet2Buffer(nullptr, out, length), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, 0);
}

#include "ClassLib/StrUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kWallGbk = "\xC7\xBD\xCC\xE5";  // "墙体" in GBK
}

TEST(Encoding, GbkRoundTrip)
{
    EXPECT_EQ(qnstr::Utf8ToGbk("墙体"), kWallGbk);
    EXPECT_EQ(qnstr::GbkToUtf8(kWallGbk), "墙体");
    const std::string mixed = "墙体 Wall-240 厚度=240mm；";
    EXPECT_EQ(qnstr::GbkToUtf8(qnstr::Utf8ToGbk(mixed)), mixed);
    EXPECT_EQ(qnstr::GbkToUtf8(""), "");

    // What does not convert is replaced, the rest survives.
    EXPECT_EQ(qnstr::Utf8ToGbk("a😀b"), "a?b");       // no emoji in GBK
    EXPECT_EQ(qnstr::Utf8ToGbk("a\xFF" "b"), "a?b");   // not UTF-8
    EXPECT_EQ(qnstr::GbkToUtf8("a\xC7"), "a\xEF\xBF\xBD");  // truncated pair
    EXPECT_EQ(qnstr::GbkToUtf8("\xFF" "a" + kWallGbk), "\xEF\xBF\xBD" "a墙体");
}

TEST(Encoding, AnsiAndByteOrderMarks)
{
    EXPECT_EQ(qnstr::AnsiToUtf8("墙体"), "墙体");    // valid UTF-8 stays
    EXPECT_EQ(qnstr::AnsiToUtf8(kWallGbk), "墙体");  // otherwise GBK
    EXPECT_EQ(qnstr::AnsiToUtf8("plain"), "plain");

    const std::string le = qnstr::Utf8ToUtf16LeBytes("A墙");
    EXPECT_EQ(le, std::string("A\0\x99\x58", 4));
    EXPECT_EQ(qnstr::Utf16LeBytesToUtf8(le), "A墙");
    EXPECT_EQ(qnstr::Utf16ToUtf8(u"墙体😀"), "墙体😀");
    EXPECT_EQ(qnstr::Utf8ToUtf16("墙体😀"), u"墙体😀");
    // A lone surrogate is replaced.
    EXPECT_EQ(qnstr::Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");

    struct Case {
        std::string bytes, text;
        qnstr::TextBom bom;
    } cases[] = {
        {"\xEF\xBB\xBF墙体", "墙体", qnstr::TextBom::Utf8},
        {std::string("\xFF\xFE", 2) + le, "A墙", qnstr::TextBom::Utf16Le},
        {std::string("\xFE\xFF\0A\x58\x99", 6), "A墙", qnstr::TextBom::Utf16Be},
        // UTF-32 marks begin like the UTF-16 ones.
        {std::string("\xFF\xFE\0\0A\0\0\0\x99\x58\0\0", 12), "A墙", qnstr::TextBom::Utf32Le},
        {std::string("\0\0\xFE\xFF\0\0\0A\0\0\x58\x99", 12), "A墙", qnstr::TextBom::Utf32Be},
        {kWallGbk, "墙体", qnstr::TextBom::None},
        {"x=1", "x=1", qnstr::TextBom::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnstr::DetectBom(c.bytes), c.bom);
        EXPECT_EQ(qnstr::DecodeText(c.bytes), c.text);
        // Encoding the text again gives the bytes after the mark (the GBK
        // case aside: text is written as UTF-8).
        if (c.bytes != kWallGbk) {
            EXPECT_EQ(qnstr::EncodeTextAs(c.text, c.bom), c.bytes.substr(qnstr::BomBytes(c.bom).size()));
        }
    }
    EXPECT_EQ(qnstr::EncodeTextAs("a\xFF", qnstr::TextBom::Utf16Le), std::nullopt);  // not UTF-8
    EXPECT_EQ(qnstr::EncodeTextAs("a\xFF", qnstr::TextBom::None), std::nullopt);
}

TEST(Encoding, Utf8CheckAndCodePointCount)
{
    struct Case {
        std::string s;
        bool valid;
        std::size_t count;
    } cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"墙体240mm", true, 7},
        {"é😀", true, 2},
        {"\xC0\xAF", false, 2},          // overlong '/'
        {"\xED\xA0\x80", false, 3},      // a surrogate
        {"\xF4\x90\x80\x80", false, 4},  // above U+10FFFF
        {"墙\xE4\xBD", false, 3},        // truncated at the end
        {kWallGbk, false, 3},            // C7 BD happens to be UTF-8 (U+01FD)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnstr::IsValidUtf8(c.s), c.valid) << c.s;
        EXPECT_EQ(qnstr::CodePointCount(c.s), c.count) << c.s;
    }
}

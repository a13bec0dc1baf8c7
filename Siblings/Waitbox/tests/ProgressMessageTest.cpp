/*
 * Checks the parser, the count search and the drawn line with literal channel strings and exact
 * results. The rendering test sends several messages through one ViewState, so its later
 * expectations depend on what earlier messages left there.
 */
#include <gtest/gtest.h>

#include "ProgressMessage.h"

namespace {

using waitbox::Message;

TEST(ProgressMessage, ParsesTheThreeFormsAndClose)
{
    // The numbers all differ and are not in ascending order, so a swapped field shows.
    Message m = waitbox::ParseMessage("T|X|8|7|9|10|4321|11");
    ASSERT_EQ(m.kind, Message::Kind::Progress);
    EXPECT_EQ(m.title, "T");
    EXPECT_EQ(m.text, "X");
    EXPECT_EQ(m.numbers[0], 8);
    EXPECT_EQ(m.numbers[3], 10);
    EXPECT_EQ(m.callerPid, 4321u);
    EXPECT_EQ(m.last, 11);

    // '|' inside the text is not escaped: the numbers are taken from the right.
    m = waitbox::ParseMessage("标题|计算|1层|0|0|1|1|4294967295|-1");
    ASSERT_EQ(m.kind, Message::Kind::Progress);
    EXPECT_EQ(m.title, "标题");
    EXPECT_EQ(m.text, "计算|1层");
    // The largest unsigned 32-bit value, which a signed range check would refuse.
    EXPECT_EQ(m.callerPid, 4294967295u);
    EXPECT_EQ(m.last, -1);

    struct Case {
        const char* msg;
        Message::Kind kind;
    } cases[] = {
        {"", Message::Kind::Empty},
        {"#Close", Message::Kind::Close},
        {"$-3", Message::Kind::Position},
        {"$", Message::Kind::Other},
        {"$1x", Message::Kind::Other},
        {"T|X|1|2|3|4|-5|6", Message::Kind::Other},  // a negative process id
        {"X|1|2|3|4|5|6", Message::Kind::Other},     // no title field
        {"T|X|1|2|3|4|5|99999999999", Message::Kind::Other},
        {"#close", Message::Kind::Other},
    };
    // A malformed message is never dropped: it becomes Other. 99999999999 does so because it
    // exceeds 32 bits.
    for (const Case& c : cases) EXPECT_EQ(waitbox::ParseMessage(c.msg).kind, c.kind) << c.msg;
    EXPECT_EQ(waitbox::ParseMessage("$-3").position, -3);
}

TEST(ProgressMessage, CountsFromTheText)
{
    struct Case {
        const char* text;
        bool found;
        int done, total;
    } cases[] = {
        {"计算(3/10)", true, 3, 10}, {"本层三维显示(0/7)", true, 0, 7}, {"a 1/2 b 5/9", true, 5, 9},
        {"计算1层", false, 0, 0},    {"3/0", false, 0, 0},            {"/5", false, 0, 0},
    };
    // 0/7 counts, but a zero total or a missing number before the slash does not. The values are
    // compared only when a count is expected.
    for (const Case& c : cases) {
        int done = 0, total = 0;
        EXPECT_EQ(waitbox::FindCount(c.text, done, total), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(done, c.done);
            EXPECT_EQ(total, c.total);
        }
    }
}

TEST(ProgressMessage, RendersWithinTheWidth)
{
    waitbox::ViewState s;
    waitbox::Apply(s, waitbox::ParseMessage("QN|计算(5/10)|0|0|1|1|1|1"));
    // 5 * 20 / 10 fills 10 of the 20 cells.
    EXPECT_EQ(waitbox::RenderLine(s, 80), "QN: 计算(5/10) [##########----------] 5/10 (q 停止)");
    // A position message adds " #4" and leaves title, text and counts alone.
    waitbox::Apply(s, waitbox::ParseMessage("$4"));
    s.stopRequested = true;
    EXPECT_EQ(waitbox::RenderLine(s, 80), "QN: 计算(5/10) [##########----------] 5/10 #4 (正在停止)");

    waitbox::Apply(s, waitbox::ParseMessage("QN|合并结果\t|0|0|1|1|1|0"));
    s.stopRequested = false;
    // The tab becomes a second blank. The text has no count, so the bar gives way to the mark, "-"
    // for the second progress message; position 4 is still held.
    EXPECT_EQ(waitbox::RenderLine(s, 80), "QN: 合并结果  [-] #4 (q 停止)");

    // Too long: the text is cut on a character boundary and marked.
    waitbox::ViewState w;
    waitbox::Apply(w, waitbox::ParseMessage("|汉字汉字汉字|0|0|1|1|1|0"));
    std::string line = waitbox::RenderLine(w, 20);
    // The tail takes 13 of the 20 columns and leaves 7. The text needs 12, so three characters (6
    // columns) and "~" remain. The empty title adds no ": ".
    EXPECT_EQ(line, "汉字汉~ [/] (q 停止)");
    EXPECT_LE(waitbox::DisplayWidth(line), 20);
}

}  // namespace

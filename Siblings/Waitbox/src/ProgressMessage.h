// The messages of the progress channel and the line the program draws.
//
// Process/Msg holds one of:
//   ""                                   nothing to show yet
//   "title|text|a|b|c|d|pid|e"           a progress message (integers signed,
//                                        pid unsigned); '|' is not escaped, so
//                                        the six numbers are taken from the
//                                        right and the title ends at the
//                                        first '|'
//   "$n"                                 the position (index of the entity shown)
//   "#Close"                             the window is to close
// Anything else is shown as a plain text.
#pragma once

#include <string>

namespace waitbox {

struct Message {
    enum class Kind { Empty, Progress, Position, Close, Other };
    Kind kind = Kind::Empty;
    std::string title;
    std::string text;
    int numbers[4] = {0, 0, 0, 0};  // in the order written
    unsigned callerPid = 0;
    int last = 0;
    int position = 0;
};

Message ParseMessage(const std::string& msg);

// What the window shows.
struct ViewState {
    std::string title;
    std::string text;
    int done = -1;   // counts "k/n" found in the text; -1 when there are none
    int total = -1;
    int position = -1;      // the last position message; -1 before one
    unsigned messages = 0;  // progress messages seen, for the activity mark
    bool stopRequested = false;
};

// Takes a message into the state (Empty, Close change nothing).
void Apply(ViewState& state, const Message& message);

// The last "k/n" (0 <= k, 0 < n) in the text, as in "计算(3/10)".
bool FindCount(const std::string& text, int& done, int& total);

// The line drawn, at most `width` terminal columns wide (a CJK character
// takes two).
std::string RenderLine(const ViewState& state, int width);

// Terminal columns of a UTF-8 text.
int DisplayWidth(const std::string& text);

}  // namespace waitbox

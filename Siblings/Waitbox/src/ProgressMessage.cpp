/*
 * Turns the raw strings of the progress channel into typed messages, folds them into a view state
 * and draws that state as one terminal line. ParseMessage classifies a string, Apply merges the
 * result and searches its text for a count, and RenderLine reads nothing but the state and the
 * width. DisplayWidth and Fit measure through the same decoder and width table, so a text cut to a
 * width also measures within it. Nothing is kept between calls except in the caller's ViewState.
 */
#include "ProgressMessage.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace waitbox {

namespace {

// Accepts the string only when all of it is a number within low..high; value is written on success
// alone.
bool ParseInt(const std::string& s, long long low, long long high, long long& value)
{
    if (s.empty()) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    // strtoll accepts leading blanks; the channel never writes them.
    if (s[0] == ' ' || s[0] == '\t' || s[0] == '+') return false;
    value = v;
    return true;
}

// Decodes one code point starting at s[i]; advances i. Bad bytes count as one.
unsigned NextCodePoint(const std::string& s, std::size_t& i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of bytes to follow: 0xE6 announces two. A stray continuation
    // byte (0x80 to 0xBF) falls to 0 and is taken alone.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
        unsigned char n = static_cast<unsigned char>(s[i]);
        // The byte that breaks the sequence is not consumed; the next call starts on it.
        if ((n & 0xC0) != 0x80) break;
        cp = (cp << 6) | (n & 0x3Fu);
    }
    return cp;
}

int CodePointWidth(unsigned cp)
{
    if (cp < 0x20 || cp == 0x7F) return 0;
    bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
    return wide ? 2 : 1;
}

// The longest start of the text that fits in `columns`.
std::string Fit(const std::string& text, int columns)
{
    std::size_t i = 0;
    int used = 0;
    while (i < text.size()) {
        // Remembers where the character begins, so the cut never splits it. With 3 columns and
        // two-column characters one is kept, as 2 + 2 exceeds 3.
        std::size_t start = i;
        int w = CodePointWidth(NextCodePoint(text, i));
        if (used + w > columns) return text.substr(0, start);
        used += w;
    }
    return text;
}

// Control characters would move the cursor: they are shown as blanks.
std::string Printable(std::string text)
{
    // Going byte by byte is fine for UTF-8, whose multi-byte characters use only bytes from 0x80
    // up.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

}  // namespace

Message ParseMessage(const std::string& msg)
{
    Message m;
    if (msg.empty()) return m;
    if (msg == "#Close") {
        m.kind = Message::Kind::Close;
        return m;
    }
    long long v = 0;
    if (msg[0] == '$' && ParseInt(msg.substr(1), INT32_MIN, INT32_MAX, v)) {
        m.kind = Message::Kind::Position;
        m.position = static_cast<int>(v);
        return m;
    }
    // Six numbers from the right, then title and text.
    std::vector<std::string> tail;
    std::size_t end = msg.size();
    bool ok = true;
    for (int k = 0; k < 6 && ok; ++k) {
        // At end == 0 the subtraction would wrap round and rfind would search the whole string
        // again.
        std::size_t bar = end == 0 ? std::string::npos : msg.rfind('|', end - 1);
        if (bar == std::string::npos) {
            ok = false;
            break;
        }
        // Fields are found last to first; inserting at the front restores the written order, so
        // tail[4] is the process id.
        tail.insert(tail.begin(), msg.substr(bar + 1, end - bar - 1));
        end = bar;
    }
    std::string head = ok ? msg.substr(0, end) : std::string();
    std::size_t split = head.find('|');
    // The head needs a '|' of its own between title and text. Without one, or with a bad number,
    // the whole string is shown as plain text.
    if (ok && split != std::string::npos) {
        long long n[6];
        for (int k = 0; k < 6 && ok; ++k) {
            if (k == 4)
                ok = ParseInt(tail[k], 0, UINT32_MAX, n[k]);
            else
                ok = ParseInt(tail[k], INT32_MIN, INT32_MAX, n[k]);
        }
        if (ok) {
            m.kind = Message::Kind::Progress;
            m.title = head.substr(0, split);
            m.text = head.substr(split + 1);
            for (int k = 0; k < 4; ++k) m.numbers[k] = static_cast<int>(n[k]);
            m.callerPid = static_cast<unsigned>(n[4]);
            m.last = static_cast<int>(n[5]);
            return m;
        }
    }
    m.kind = Message::Kind::Other;
    m.text = msg;
    return m;
}

// Widens each slash to the digits on both sides and lets later matches overwrite earlier ones: "a
// 1/2 b 5/9" gives 5 and 9. Without a match done and total stay untouched, so Apply resets them
// itself.
bool FindCount(const std::string& text, int& done, int& total)
{
    bool found = false;
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1)) {
        std::size_t a = slash;
        while (a > 0 && text[a - 1] >= '0' && text[a - 1] <= '9') --a;
        std::size_t b = slash + 1;
        while (b < text.size() && text[b] >= '0' && text[b] <= '9') ++b;
        // Nine digits at most keep atoi within int, as 999999999 still fits.
        if (a == slash || b == slash + 1 || slash - a > 9 || b - slash - 1 > 9) continue;
        int k = std::atoi(text.substr(a, slash - a).c_str());
        int n = std::atoi(text.substr(slash + 1, b - slash - 1).c_str());
        if (n <= 0) continue;
        done = k;
        total = n;
        found = true;
    }
    return found;
}

void Apply(ViewState& state, const Message& message)
{
    switch (message.kind) {
    case Message::Kind::Progress:
        state.title = message.title;
        state.text = message.text;
        ++state.messages;
        if (!FindCount(message.text, state.done, state.total)) state.done = state.total = -1;
        break;
    case Message::Kind::Position:
        state.position = message.position;
        break;
    case Message::Kind::Other:
        // The title stays and messages is not counted up, so the activity mark does not turn for a
        // plain text.
        state.text = message.text;
        state.done = state.total = -1;
        break;
    case Message::Kind::Empty:
    case Message::Kind::Close:
        break;
    }
}

int DisplayWidth(const std::string& text)
{
    int w = 0;
    for (std::size_t i = 0; i < text.size();) w += CodePointWidth(NextCodePoint(text, i));
    return w;
}

// The tail with bar, position and key hint is built first and has priority; title and text get the
// columns left over.
std::string RenderLine(const ViewState& state, int width)
{
    std::string tail;
    if (state.total > 0) {
        const int cells = 20;
        // Only the bar is clamped. A count of 12/10 fills all 20 cells but is still printed as
        // 12/10.
        int k = state.done < 0 ? 0 : state.done > state.total ? state.total : state.done;
        // The product is taken in long long because a nine-digit count times 20 overflows int.
        int filled = static_cast<int>(static_cast<long long>(k) * cells / state.total);
        tail += " [" + std::string(filled, '#') + std::string(cells - filled, '-') + "] " +
                std::to_string(state.done) + "/" + std::to_string(state.total);
    } else if (state.messages > 0) {
        static const char kMarks[] = {'|', '/', '-', '\\'};
        tail += std::string(" [") + kMarks[state.messages % 4] + "]";
    }
    if (state.position >= 0) tail += " #" + std::to_string(state.position);
    tail += state.stopRequested ? " (正在停止)" : " (q 停止)";

    std::string head = Printable(state.title.empty() ? state.text
                                 : state.text.empty() ? state.title
                                                      : state.title + ": " + state.text);
    int room = width - DisplayWidth(tail);
    if (room <= 0) return Fit(tail, width);
    // One column is held back for the "~" that marks the cut.
    if (DisplayWidth(head) > room) head = Fit(head, room - 1) + "~";
    return head + tail;
}

}  // namespace waitbox

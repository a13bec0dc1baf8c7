// The terminal the progress line is drawn on: the descriptor the client
// passed as fd 3 when it is a terminal, else /dev/tty; none when neither
// opens (then nothing is drawn and no key is read). Keys are read without
// waiting for a line; the terminal's settings are restored on Close.
#pragma once

#include <string>
#include <termios.h>

namespace waitbox {

class TerminalView {
public:
    TerminalView();
    ~TerminalView();
    TerminalView(const TerminalView&) = delete;
    TerminalView& operator=(const TerminalView&) = delete;

    bool Available() const { return m_fd >= 0; }
    int Columns() const;
    // Replaces the line drawn before (unchanged text is not written again).
    void Draw(const std::string& line);
    // True when a stop key (q, Q or Esc) was pressed since the last call.
    bool StopKeyPressed();
    // Erases the line and restores the terminal settings.
    void Close();

private:
    void Write(const std::string& bytes);

    int m_fd = -1;
    bool m_restore = false;
    termios m_saved{};
    std::string m_drawn;
};

}  // namespace waitbox

/*
 * Keeps one status line on a terminal and looks for stop keys without blocking. The constructor
 * picks the descriptor and sets the key mode, and Close undoes both. With no descriptor, Draw,
 * StopKeyPressed and Close do nothing and Columns answers 80.
 */
#include "TerminalView.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace waitbox {

TerminalView::TerminalView()
{
    if (isatty(3)) {
        m_fd = 3;
        fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    } else {
        m_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (m_fd < 0) return;
    termios t{};
    if (tcgetattr(m_fd, &t) == 0) {
        // Saved before the flags change, since Close puts this copy back.
        m_saved = t;
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // With both at 0 a read returns at once, even with no input.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        m_restore = tcsetattr(m_fd, TCSANOW, &t) == 0;
    }
}

TerminalView::~TerminalView() { Close(); }

int TerminalView::Columns() const
{
    winsize ws{};
    if (m_fd >= 0 && ioctl(m_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

void TerminalView::Write(const std::string& bytes)
{
    std::size_t done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        ssize_t n = write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void TerminalView::Draw(const std::string& line)
{
    if (m_fd < 0 || line == m_drawn) return;
    // Returns to the first column and erases to the end, so a shorter line leaves no remains.
    Write("\r\033[K" + line);
    m_drawn = line;
}

bool TerminalView::StopKeyPressed()
{
    // Without the key mode a read would wait for a whole line.
    if (m_fd < 0 || !m_restore) return false;
    bool stop = false;
    char buf[64];
    // Empties the input, so a stop key behind other keys is found.
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        ssize_t n = read(m_fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == 'q' || buf[i] == 'Q' || buf[i] == 0x1B) stop = true;
    }
    return stop;
}

void TerminalView::Close()
{
    if (m_fd < 0) return;
    if (!m_drawn.empty()) Write("\r\033[K");
    if (m_restore) tcsetattr(m_fd, TCSANOW, &m_saved);
    if (m_fd != 3) close(m_fd);
    // Makes a second Close, such as the destructor's, return early.
    m_fd = -1;
}

}  // namespace waitbox

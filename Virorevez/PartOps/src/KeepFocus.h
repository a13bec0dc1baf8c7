#pragma once
// The keep-focus rule of this library's modeless dialogs.
#include "Ui/Wnd.h"
#include "Ui/WinApi.h"

namespace partops {

// 1 when the cursor is inside the window's client area (screen coordinates).
inline int CursorInClient(const CWnd& wnd)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT client{};
    wnd.GetClientRect(&client);
    wnd.ClientToScreen(&client);
    return cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top && cursor.y < client.bottom
               ? 1
               : 0;
}

}  // namespace partops

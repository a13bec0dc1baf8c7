// CCmdTarget: the message map lookup and the routing of commands and notifications.
#include "Ui/MessageMap.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The lone zero entry ends a scan of entries, and the null base link in the map ends the walk
    // through the base classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

bool IsCommandLike(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
           message == WM_REFLECT_BASE + WM_NOTIFY;
}

// Ordinary messages match by number alone. Commands and notifications also need the code and an id
// within the entry's range: an entry for 100 to 105 takes 103 but not 106. Reflected ones skip the
// id, as the control is handling its own message.
bool Matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id)
{
    if (e.nMessage != message) return false;
    if (!IsCommandLike(message)) return true;
    if (e.nCode != code) return false;
    if (message >= WM_REFLECT_BASE) return true;
    return id >= e.nID && id <= e.nLastID;
}

}  // namespace

// Searches in the same order as DispatchMap but calls nothing, so an entry whose handler would
// decline still counts as found.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage; ++e)
            if (Matches(*e, message, code, id)) return e;
    return nullptr;
}

BOOL CCmdTarget::DispatchMap(UINT message, UINT code, UINT id, qnui::MsgArgs& args)
{
    args.id = id;
    // The most derived map comes first, so its handler hides a base class handler for the same
    // message unless it declines.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage; ++e) {
            if (!Matches(*e, message, code, id)) continue;
            // A handler that declines (the _EX forms) lets the search go on.
            if (e->pfn(this, args)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*)
{
    // The high word of nCode is the message and the low word the code; a zero high word stands for
    // WM_COMMAND. For WM_NOTIFY, a low word of 0xFFFE is sign-extended to -2 so that it equals the
    // code in the map entry.
    UINT message = HIWORD(static_cast<UINT>(nCode));
    UINT code;
    if (message == 0) {
        message = WM_COMMAND;
        code = LOWORD(static_cast<UINT>(nCode));
    } else if (message == WM_COMMAND || message == WM_REFLECT_BASE + WM_COMMAND) {
        code = LOWORD(static_cast<UINT>(nCode));
    } else {
        // Notification codes are negative 16-bit numbers in the low word.
        code = static_cast<UINT>(static_cast<int>(static_cast<short>(LOWORD(static_cast<UINT>(nCode)))));
    }
    LRESULT dummy = 0;
    qnui::MsgArgs local{message, 0, 0, &dummy, nID};
    // pExtra, when given, must point to a MsgArgs, and the handler works on the caller's own
    // arguments. Without it a handler's result lands in dummy and is dropped.
    qnui::MsgArgs& args = pExtra ? *static_cast<qnui::MsgArgs*>(pExtra) : local;
    return DispatchMap(message, code, nID, args);
}

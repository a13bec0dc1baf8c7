/*
 * Reports messages, turns object ids into handle texts and back, posts commands, and keeps track
 * of the cursor and the view twist. Two values outlive the calls in function-local statics: the
 * sent messages, which pile up until ClearSentErrorMsgs, and the cursor number, which
 * ChangeCursorCtl sets and restores.
 */
#include "FloorPanel/SL_UIFunction.h"

#include <fmt/format.h>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcEdCommand.h"
#include "Host/HostView.h"
#include "Host/AdsDef.h"
#include "PanelCore/UIFunction.h"

namespace SL_UIFunction {
namespace {
std::vector<SErrorMsg>& SentMsgs()
{
    static std::vector<SErrorMsg> msgs;
    return msgs;
}
}  // namespace

void sendErrorMsg(const std::string& text, int code)
{
    // The message goes in as an argument of "%s", so a percent sign in it is printed as it stands.
    acutPrintf("%s", fmt::format("\n[{}] {}", code, text).c_str());
    SentMsgs().push_back({text, code});
}

const std::vector<SErrorMsg>& GetSentErrorMsgs() { return SentMsgs(); }
void ClearSentErrorMsgs() { SentMsgs().clear(); }

int ObjectID2sHandle(const AcDbObjectId& id, std::string& text)
{
    text.clear();
    if (id.isNull() || !id.isValid()) return 0;
    const AcDbHandle h = id.handle();
    if (h.isNull()) return 0;
    text = h.text();
    return 1;
}

int CheckObjectId(const AcDbObjectId& id) { return (!id.isNull() && id.isValid() && !id.isErased()) ? 1 : 0; }

int QNMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    return UIFunction::QNMessageBox(text, caption, flags);
}

int sendCmdLine(const std::string& command, int)
{
    return acedPostCommand(command.c_str());
}

}  // namespace SL_UIFunction

namespace SL_UIFunction {

int sHandle2ObjectID(const std::string& text, AcDbObjectId& id)
{
    // Reset first, so that each failing return leaves the null id.
    id = AcDbObjectId();
    AcDbDatabase* db = acdbCurDwg();
    const AcDbHandle handle(text.c_str());
    if (!db || handle.isNull()) return 0;
    AcDbObjectId found;
    // CheckObjectId refuses an erased object even when the lookup finds its id.
    if (db->getAcDbObjectId(found, false, handle) != Acad::eOk || !CheckObjectId(found)) return 0;
    id = found;
    return 1;
}

AcDbObjectId sHandle2ObjectID(const std::string& text)
{
    AcDbObjectId id;
    sHandle2ObjectID(text, id);
    return id;
}

namespace {
int& CursorNow()
{
    static int cursor = -1;
    return cursor;
}
}  // namespace

// The old number is saved before the body overwrites it. Nested scopes going -1, 0, 2 unwind to 0
// and then to -1.
ChangeCursorCtl::ChangeCursorCtl(int cursor) : m_previous(CursorNow()) { CursorNow() = cursor; }
ChangeCursorCtl::~ChangeCursorCtl() { CursorNow() = m_previous; }
int GetCurCursor() { return CursorNow(); }

int GetCurDWG_ViewTwist(double& twist)
{
    qned::ViewState* view = qned::CurrentViewState();
    if (!view) return 0;
    twist = view->view.twist;
    return 1;
}

int SetCurDWG_ViewTwist(double twist)
{
    qned::ViewState* view = qned::CurrentViewState();
    if (!view) return 0;
    // A changed copy goes through setView, which keeps the earlier view; writing the twist in
    // place would bypass that.
    qned::HostView turned = view->view;
    turned.twist = twist;
    view->setView(turned);
    return 1;
}

}  // namespace SL_UIFunction

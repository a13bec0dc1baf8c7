#include "FloorPanel/SL_UIFunction.h"

#include <fmt/format.h>

#include "Host/AcEdCommand.h"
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

#pragma once
// The floor panel's user-interface functions that the calculation modules
// call: the error sink, handle texts of object ids, the object id check, the
// message box and the command line.
//
// The error sink prints each message on the host's command line with its
// code ("\n[<code>] <text>") and keeps it, so that a caller (or a test) can
// read what was reported since the last clear.

#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

namespace SL_UIFunction {

// One message sent to the error sink.
struct SErrorMsg {
    std::string text;
    int code = 0;
};

// Reports `text` with its code (1000 geometry and rule failures, 2001 rule
// exceptions, ...): printed on the command line and kept.
void sendErrorMsg(const std::string& text, int code);
// The messages kept since the last clear, oldest first.
const std::vector<SErrorMsg>& GetSentErrorMsgs();
void ClearSentErrorMsgs();

// The handle text of the object (upper-case hexadecimal): 1 when the id names
// an object of a live database; 0 with `text` emptied otherwise.
int ObjectID2sHandle(const AcDbObjectId& id, std::string& text);

// 1 when the id names a live, not erased object; else 0.
int CheckObjectId(const AcDbObjectId& id);

// The suite's message box (PanelCore's, so captions and icons follow its
// rule): the box's answer.
int QNMessageBox(const std::string& text, const std::string& caption = std::string(), unsigned flags = 0);

// Puts the command text on the host's command line, to run after the current
// command. The flag is accepted for the callers' sake (1: echo it); RTNORM or
// RTERROR as the host answers.
int sendCmdLine(const std::string& command, int flag = 1);

}  // namespace SL_UIFunction

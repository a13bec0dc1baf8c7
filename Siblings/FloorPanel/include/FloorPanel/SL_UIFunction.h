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

// The object of the current drawing with that handle text (either case):
// 1 and the id when a live object has it; 0 and the null id otherwise.
int sHandle2ObjectID(const std::string& text, AcDbObjectId& id);
AcDbObjectId sHandle2ObjectID(const std::string& text);

// The cursor shown while a scope lives: 0 the wait cursor, others as the
// panel numbers them. Scopes nest; each restores the cursor it found.
class ChangeCursorCtl {
public:
    explicit ChangeCursorCtl(int cursor = 0);
    ~ChangeCursorCtl();
    ChangeCursorCtl(const ChangeCursorCtl&) = delete;
    ChangeCursorCtl& operator=(const ChangeCursorCtl&) = delete;

private:
    int m_previous;
};
// The cursor now shown (-1: the normal arrow).
int GetCurCursor();

// The view twist of the current drawing in radians: 1 and the angle, 0 when
// there is no current drawing. Setting it changes the drawing's view (kept
// for ZOOM Previous).
int GetCurDWG_ViewTwist(double& twist);
int SetCurDWG_ViewTwist(double twist);

// The choice dialogs. Each is a real dialog stepped by the script (the
// lists are list views 1001 floors and 1002 types; a click on an item
// toggles its check, 1003 checks all, 1004 clears all, then OK or Cancel).
// When the script holds no dialog action for them, the user takes what is
// offered: every offered floor and type, as if OK were pressed at once.
// Answer 1 for OK with the checked ids (in the offered order), 0 for cancel
// with the outputs left empty.
//
// Component types: the offered ones, less those in `excluded`.
int GetChooseComTypeDlg_ComTypeArray(const std::string& title, const std::vector<int>& offered,
                                     const std::vector<int>& excluded, std::vector<int>& chosen);
// Floors of the project (sort order) and the component types of its
// components, less those in the two exclusion lists. `checkAll` 1 opens
// with every item checked, 0 with none.
int Get_Choose_Floor_ComType(const std::string& title, const std::vector<int>& excludedA,
                             const std::vector<int>& excludedB, std::vector<int>& floors,
                             std::vector<int>& types, int checkAll = 1);
// The same for the report filter: the chosen types go to each of the three
// method lists (component, graphics and parameter methods).
int GetFloorComTypeDlg(std::vector<int>& floors, std::vector<int>& comTypes, std::vector<int>& graphTypes,
                       std::vector<int>& parmTypes);

// What the project offers: its floors in sort order; the distinct types of
// its components in ascending order.
std::vector<int> ProjectFloorIds();
std::vector<int> ProjectComTypes();

}  // namespace SL_UIFunction

#pragma once
// The editor's prompts on the command line, answered from the session's
// script queue (qnui::ScriptInput), one line per answer.
//
// Script tokens (one line each; spaces around a token and around the commas
// of a point are ignored):
//   ""  (an empty line)   Enter: the null answer (RTNONE where allowed).
//   "^C", "<cancel>", "<esc>"
//                         Escape: the prompt answers RTCAN. A queue that runs
//                         out answers the same way, so a script never hangs.
//   "x,y"  "x,y,z"        a point (world coordinates; a 2D point takes the
//                         ELEVATION system variable as z). Also
//                         "@dx,dy[,dz]" relative to the prompt's base point
//                         (or LASTPOINT without one), "d<a" polar from the
//                         origin and "@d<a" polar from the base point (a in
//                         degrees, counter-clockwise from the x axis).
//   "12.5"  "-3"  "1e3"   a number (the whole line must be the number).
//   a keyword             one of the keywords given to acedInitGet, by its
//                         short form or in full, without regard to case;
//                         "_NAME" names a keyword by its global form.
//   any other text        free text (acedGetString, or RSG_OTHER input).
//   "handle:<hex>"        an entity pick by handle (acedEntSel, acedSSGet);
//   "handle:<hex>@x,y[,z]"
//                         the same, with the point where it was picked.
//                         A point answer to a pick prompt picks the entity
//                         nearest to the point within the pick aperture
//                         (PICKBOX drawing units in plan).
//   "move:x,y[,z]"        the cursor moved to a point without a click: a
//                         jig samples it and keeps dragging; other prompts
//                         pass over it.
// Message boxes and dialogs (Platform/Ui) take tokens of their own ("mb:...",
// "dlg:..."); a prompt treats them as invalid input.
//
// Every prompt writes its text and the answer taken to the command-line log
// (qnui::CommandLine); cancel writes "*Cancel*". An answer the prompt cannot
// take is refused the way the host does it: the reason goes to the log, the
// prompt is shown again and the next line is taken.
//
// acedInitGet applies to the next prompt only (acedEntSel included).
#include <cstddef>
#include <functional>
#include <string>

#include "Host/AdsDef.h"

// acedInitGet control bits.
#define RSG_NONULL 0x0001     // Enter is refused
#define RSG_NOZERO 0x0002     // 0 is refused (numbers, distances, angles)
#define RSG_NONEG 0x0004      // negative numbers are refused
#define RSG_NOLIM 0x0008      // no drawing-limits check (there is none here)
#define RSG_GETZ 0x0010       // ask for z too (points are always 3D here)
#define RSG_DASH 0x0020       // dashed rubber band (nothing is drawn)
#define RSG_2D 0x0040         // distances measured in plan
#define RSG_OTHER 0x0080      // any other text is taken, answered RTKWORD
#define RSG_DDISTFIRST 0x0100 // direct distance preferred (no effect)
#define RSG_TRACKUCS 0x0200   // (no effect)
#define RSG_NOORTHOZ 0x0400   // (no effect)
#define RSG_NOOSNAP 0x0800    // (no effect)
#define RSG_NODDIST 0x1000    // (no effect)

// Keywords: words separated by blanks. Capital letters mark the short form:
// "LType" takes "LT", "LTY", ... "LTYPE"; "eXit" takes "X" or "EXIT"; a word
// without capitals, or all in capitals, must be typed in full. "Full,F"
// names the short form after a comma (for words without case, such as
// Chinese ones). A lone "_" separates the local words from their global
// forms, given in the same order: "Yes No _ Yes No". A keyword answer is
// read with acedGetInput, which gives the global form (the word as given
// when there is no global list). An answer matching a whole keyword wins
// over one matching a short form; otherwise the first keyword in the list.
int acedInitGet(int val, const ACHAR* kwl);

// Points. `pt` (may be null) is the base point of the rubber band and of
// relative answers. RTNORM (result set), RTNONE, RTKWORD, RTCAN; RTERROR
// for a null result. A point taken becomes LASTPOINT.
int acedGetPoint(const ads_real* pt, const ACHAR* prompt, ads_real* result);
// The other corner of a rectangle from `pt` (required: RTERROR without).
int acedGetCorner(const ads_real* pt, const ACHAR* prompt, ads_real* result);
// A distance: a number, a point (distance from `pt`; without a base point
// the second point is asked for) or a keyword. RSG_2D measures in plan.
int acedGetDist(const ads_real* pt, const ACHAR* prompt, ads_real* result);
// An angle in radians: a number of degrees or a point (the direction from
// `pt`; without a base point two points are asked for). acedGetAngle
// measures from ANGBASE in the ANGDIR sense, acedGetOrient from the x axis.
int acedGetAngle(const ads_real* pt, const ACHAR* prompt, ads_real* result);
int acedGetOrient(const ads_real* pt, const ACHAR* prompt, ads_real* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// An integer from -32768 to 32767.
int acedGetInt(const ACHAR* prompt, int* result);

// Text into a buffer of `bufsize` bytes (NUL included). cronly = 0: the
// answer ends at the first blank, as a blank is Enter at such a prompt (the
// rest of the line is the next answer); otherwise the whole line. Enter
// gives "" and RTNORM; acedInitGet does not apply. A longer answer is cut at
// a character boundary and answered RTINPUTTRUNCATED.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufsize);
template <size_t N>
int acedGetString(int cronly, const ACHAR* prompt, ACHAR (&result)[N]) {
  return acedGetString(cronly, prompt, result, N);
}
int acedGetString(int cronly, const ACHAR* prompt, std::string& result);

// One of the keywords of acedInitGet: RTNORM with the global form, RTNONE
// for Enter (result ""), RTCAN; RTERROR when no keywords were given. Other
// text is refused ("Invalid option keyword.") unless RSG_OTHER takes it.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize);
template <size_t N>
int acedGetKword(const ACHAR* prompt, ACHAR (&result)[N]) {
  return acedGetKword(prompt, result, N);
}
int acedGetKword(const ACHAR* prompt, std::string& result);

// The keyword (global form) or RSG_OTHER text of the last prompt: RTNORM;
// RTERROR and "" when the last prompt did not end with one.
int acedGetInput(ACHAR* str, size_t bufsize);
template <size_t N>
int acedGetInput(ACHAR (&str)[N]) {
  return acedGetInput(str, N);
}
int acedGetInput(std::string& str);

// The host's alert box: written to the log as "\n[Alert] <text>"; a next
// script line "mb:ok" is taken as its answer, any other line is left.
int acedAlert(const ACHAR* string);
// Redraw request: nothing to do without a screen.
void acedUpdateDisplay();

// System variables of the session (names without regard to case). Stored
// here: ANGBASE ANGDIR APERTURE AUNITS AUPREC CMDDIA CMDECHO ELEVATION ERRNO
// EXPERT FILEDIA GRIDMODE HIGHLIGHT LASTPOINT LUNITS LUPREC ORTHOMODE
// OSMODE PICKADD PICKAUTO PICKBOX PICKFIRST SNAPMODE THICKNESS TILEMODE;
// from the working database: CLAYER (setting it needs an existing layer),
// DWGNAME and DWGPREFIX (read only). acedGetVar fills `result` (a text is a
// new malloc'd copy the caller frees); RTERROR for an unknown name.
// acedSetVar takes a value of the variable's kind (an integer kind for
// integer variables, any number for real ones, a 2D or 3D point for
// points): RTNORM, RTERROR for an unknown name, RTREJ for a value of
// another kind, an unknown layer or a read-only variable.
int acedGetVar(const ACHAR* sym, resbuf* result);
int acedSetVar(const ACHAR* sym, const resbuf* val);

namespace qned {

// Adds (or replaces) a system variable served by the caller: `get` fills the
// value and answers RTNORM; `set` (empty: read only) answers RTNORM or
// RTREJ. For the variables other parts of the host own (view state, ...).
void DefineSystemVariable(const std::string& name, std::function<int(resbuf* out)> get,
                          std::function<int(const resbuf* in)> set = {});

}  // namespace qned

// QnMfc::Fun: paths, ini values, files, number and text helpers.
//
// Conventions:
//  - Text is UTF-8. The system's "ANSI" code page is UTF-8: text written as
//    ANSI is UTF-8, text read as ANSI is UTF-8 when valid and GBK otherwise.
//  - Paths may be written the Windows way; they go through qnwin::ResolvePath
//    (ini paths through qnwin::ProfilePath, as the profile functions do).
//  - Integer results are 1 (done / true) and 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Win/Types.h"

namespace QnMfc {
namespace Fun {

// --- paths ------------------------------------------------------------------
// The installation's data folder ($QN_HOME, else the source tree's Install/),
// without a trailing separator; it holds SysData, config, temp, ... . Every
// module lives in the one installation, so the module handle changes nothing.
std::string GetSysDataPath(const void* module = nullptr);

// 1 when a file (anything that is not a folder) exists at the path.
int CheckFile(std::string_view path);

// --- ini files (the private-profile functions) -------------------------------
// Reads the key's value into `value` and answers 1. A missing file, section
// or key answers 0 and leaves `value` as it was: callers that pass it empty
// read an empty text, callers that want a marker such as "error" preset it.
// An existing key with an empty value reads as "" and answers 1.
int ReadIniFileInfo(std::string_view section, std::string_view key, std::string& value,
                    std::string_view file);
// Writes the value under the key (creating the file and the section); 1 on
// success, 0 when the file cannot be written or the names or value hold a
// line break (see Win/Profile.h).
int WriteIniFileInfo(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view file);

// --- files ------------------------------------------------------------------
// The text becomes the whole content of the file (UTF-8, written atomically,
// an existing file replaced). The folder must exist. 1 on success.
int SaveFileContent(std::string_view path, std::string_view text);

// --- numbers ----------------------------------------------------------------
// The value with at most `decimals` decimals (0 to 17; a negative count
// counts as 0): rounded half away from zero on the shortest decimal text that
// reads back as the value (so 2.675 gives "2.68" and 1.0005 gives "1.001", as
// the numbers are written by hand), trailing zeros and a trailing point
// dropped. A value that is zero at that precision, -0 included, gives exactly
// "0". Infinities and NaN give "inf", "-inf" and "nan".
std::string DoubleToString(double value, int decimals);

// The 32-bit value of a hexadecimal text: blanks around it, an optional "0x"
// or "0X", then hexadecimal digits up to the first other character. No digit
// gives 0; more than 32 bits give 0xFFFFFFFF.
DWORD CStringToHex(std::string_view text);

// --- splitting ----------------------------------------------------------------
// Replaces `parts` with the fields of `text` between separators, in order,
// and answers their count. Every separator ends a field, so an empty field
// between two separators (or before the first) is kept; the rest after the
// last separator is a field only when it is not empty. So "a,,b" gives
// {"a", "", "b"}, "a,b," gives {"a", "b"}, ",v" gives {"", "v"}, and "" gives
// none. An empty separator gives the whole (non-empty) text as one field.
// Both argument orders of the suite exist, with a text or a character.
int SplitCString(std::string_view text, std::string_view separator,
                 std::vector<std::string>& parts);
int SplitCString(std::string_view text, char separator, std::vector<std::string>& parts);
int SplitCString(std::string_view text, std::vector<std::string>& parts,
                 std::string_view separator);
int SplitCString(std::string_view text, std::vector<std::string>& parts, char separator);

// --- text conversions ---------------------------------------------------------
// Each answers a new zero-terminated UTF-8 copy allocated with new[]; the
// caller frees it with delete[]. A null argument gives an empty copy.
// The program's text to the ANSI code page (UTF-8 here: a copy).
char* QN_T2A(std::string_view text);
// Wide text to the program's text: UTF-16 (zero-terminated or sized), or the
// program's own UTF-8 text (a copy).
char* QN_W2T(const char16_t* wide);
char* QN_W2T(std::u16string_view wide);
char* QN_W2T(std::string_view text);
// ANSI text (UTF-8 when valid, else GBK) to the program's text.
char* QN_A2T(const char* ansi);
char* QN_A2T(std::string_view ansi);

// --- system -------------------------------------------------------------------
// A text naming the operating system: the PRETTY_NAME of /etc/os-release
// followed by the kernel, e.g. "Debian GNU/Linux 12 (bookworm) (Linux
// 6.1.0-18-amd64 x86_64)"; the kernel part alone when there is no os-release.
std::string GetWindowsSystemVersion();

}  // namespace Fun
}  // namespace QnMfc

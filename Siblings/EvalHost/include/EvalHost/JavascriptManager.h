// A JavaScript engine (ECMAScript 5.1, duktape) for formulas and small
// scripts, sandboxed: no file, network, process or module bindings; the
// standard objects only, plus Math.ctan (the cotangent) for formulas.
//
// Each manager is one engine with its own global object. Parameters are the
// engine's global variables: SetParameter stores a text that reads in full
// as a decimal number (such as "2", "-1.5", "1e3") as a number and any other
// text as a string; scripts read and change them by name, and may add new
// ones with `var`.
//
// Texts are UTF-8. A text the engine hands out is a new zero-terminated
// buffer that the caller gives back with FreeMem.
#pragma once

struct duk_hthread;

class CJavascriptManager {
public:
    CJavascriptManager();
    virtual ~CJavascriptManager();
    CJavascriptManager(const CJavascriptManager&) = delete;
    CJavascriptManager& operator=(const CJavascriptManager&) = delete;

    // 1 when the value was stored; 0 for a null or empty name.
    int SetParameter(const char* name, const char* value);
    // Non-zero and `value` set to the parameter's text when the engine has a
    // defined global of that name; 0 and `value` untouched otherwise.
    int GetParameter(const char* name, char*& value);
    // Runs the script as global code. Non-zero: `result` holds the text of
    // its completion value ("" for undefined). 0: `error` holds the error
    // text, such as "ReferenceError: identifier 'x' undefined". The other
    // pointer is left as it was.
    int Run(const char* script, char*& result, char*& error);

    static void FreeMem(char* buffer);

private:
    duk_hthread* m_ctx = nullptr;
};

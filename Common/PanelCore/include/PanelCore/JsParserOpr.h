// The process-wide access point to one script engine (EvalHost's
// CJavascriptManager): named parameters in and out, and script runs with
// text results. Formulas use the "Math." names that
// UIFunction::NormalizeFormula writes. Used from one thread at a time.
#pragma once

#include <string>

class CJavascriptManager;

class CJsParserOpr {
public:
    // The instance, created with its engine on the first call.
    static CJsParserOpr* Instance();
    // Deletes the instance and its engine; nothing without an instance. The
    // next Instance call starts a fresh engine.
    static void Release();

    void SetParameter(const std::string& name, const std::string& value);
    // 1 and the value when the engine knows the name; 0 and `value` unchanged.
    int GetParameter(const std::string& name, std::string& value);
    // 1 and the result text when the script ran (`error` unchanged); 0 and
    // the error text otherwise (`result` unchanged).
    int Run(const std::string& script, std::string& result, std::string& error);

    // One engine per instance: copies would share (and delete) it.
    CJsParserOpr(const CJsParserOpr&) = delete;
    CJsParserOpr& operator=(const CJsParserOpr&) = delete;

protected:
    CJsParserOpr();
    virtual ~CJsParserOpr();

    static CJsParserOpr* m_pInstance;

private:
    CJavascriptManager* m_pJsManager;
};

/*
 * Wraps a script manager in one shared object made on first use, passing strings in as C pointers
 * and copying the returned text into std::string.
 */
#include "PanelCore/JsParserOpr.h"

#include "EvalHost/JavascriptManager.h"

CJsParserOpr* CJsParserOpr::m_pInstance = nullptr;

CJsParserOpr::CJsParserOpr() : m_pJsManager(new CJavascriptManager) {}

CJsParserOpr::~CJsParserOpr() { delete m_pJsManager; }

CJsParserOpr* CJsParserOpr::Instance()
{
    if (!m_pInstance) m_pInstance = new CJsParserOpr;
    return m_pInstance;
}

void CJsParserOpr::Release()
{
    // Pointers got from Instance earlier are dead after this; the next Instance call makes a new
    // object.
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CJsParserOpr::SetParameter(const std::string& name, const std::string& value)
{
    m_pJsManager->SetParameter(name.c_str(), value.c_str());
}

int CJsParserOpr::GetParameter(const std::string& name, std::string& value)
{
    char* text = nullptr;
    if (!m_pJsManager->GetParameter(name.c_str(), text)) return 0;
    // The text is copied before its buffer is freed; null becomes an empty string.
    value = text ? text : "";
    CJavascriptManager::FreeMem(text);
    return 1;
}

int CJsParserOpr::Run(const std::string& script, std::string& result, std::string& error)
{
    char* out = nullptr;
    char* err = nullptr;
    if (m_pJsManager->Run(script.c_str(), out, err)) {
        // Success sets just result, failure just error.
        result = out ? out : "";
        CJavascriptManager::FreeMem(out);
        return 1;
    }
    error = err ? err : "";
    CJavascriptManager::FreeMem(err);
    return 0;
}

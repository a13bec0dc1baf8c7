/*
 * Keeps one duktape heap per manager and passes values through the engine's stack. Each method
 * pops what it pushed before it returns, so calls leave the stack level. Text goes out as a new[]
 * copy made before the pop, since the engine may free its own string afterwards, and FreeMem takes
 * that copy back.
 */
#include "EvalHost/JavascriptManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <duktape.h>

namespace {

char* Copy(const char* text, std::size_t length)
{
    char* buffer = new char[length + 1];
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

char* Copy(const std::string& text) { return Copy(text.data(), text.size()); }

// The engine cannot go on after a fatal error (out of memory, internal
// fault); there is nothing to return to.
void Fatal(void*, const char* message)
{
    std::fprintf(stderr, "EvalHost: fatal script engine error: %s\n", message ? message : "");
    std::abort();
}

bool ReadsAsNumber(const char* text, double& value)
{
    if (!*text) return false;
    const char* start = text;
    while (*start == ' ' || *start == '\t') ++start;
    if (!*start) return false;
    // Only decimal forms: strtod would also take "inf", "nan" and hex.
    for (const char* p = start; *p; ++p)
        if (!std::strchr("0123456789+-.eE \t", *p)) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Nothing parsed, as for "+", leaves end at start. "1-2" passes the character test but stops
    // at the minus, and "1e999" overflows to infinity; all three are refused, so SetParameter
    // stores them as strings. For " 4 " the blanks on both sides are skipped and the value is 4.
    if (end == start || !end || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

CJavascriptManager::CJavascriptManager()
{
    m_ctx = duk_create_heap(nullptr, nullptr, nullptr, nullptr, &Fatal);
    if (!m_ctx) Fatal(nullptr, "cannot create the heap");
    // Formulas use the cotangent next to the standard functions.
    duk_peval_string(m_ctx, "Math.ctan = function (x) { return 1 / Math.tan(x); };");
    // The evaluation leaves its completion value, or an error, on the stack.
    duk_pop(m_ctx);
}

CJavascriptManager::~CJavascriptManager()
{
    if (m_ctx) duk_destroy_heap(m_ctx);
}

int CJavascriptManager::SetParameter(const char* name, const char* value)
{
    if (!name || !*name) return 0;
    duk_push_global_object(m_ctx);
    double number = 0;
    if (value && ReadsAsNumber(value, number))
        duk_push_number(m_ctx, number);
    else
        duk_push_string(m_ctx, value ? value : "");
    // The value lies on top, so the global object is at -2. This call pops the value, leaving only
    // the global object for the next pop.
    duk_put_prop_string(m_ctx, -2, name);
    duk_pop(m_ctx);
    return 1;
}

int CJavascriptManager::GetParameter(const char* name, char*& value)
{
    if (!name || !*name) return 0;
    duk_push_global_object(m_ctx);
    int found = 0;
    // A missing name still pushes undefined, so two entries are popped below whether or not it was
    // found.
    if (duk_get_prop_string(m_ctx, -1, name) && !duk_is_undefined(m_ctx, -1)) {
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(m_ctx, -1, &length);
        value = Copy(text, length);
        found = 1;
    }
    duk_pop_2(m_ctx);
    return found;
}

int CJavascriptManager::Run(const char* script, char*& result, char*& error)
{
    // The protected evaluation turns a thrown script error into a non-zero return with the error
    // value on the stack. A null script runs as an empty one and succeeds.
    if (duk_peval_string(m_ctx, script ? script : "") != 0) {
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(m_ctx, -1, &length);
        error = Copy(text, length);
        duk_pop(m_ctx);
        return 0;
    }
    // Tested first because coercion would give the text "undefined" instead of an empty one.
    if (duk_is_undefined(m_ctx, -1)) {
        result = Copy(std::string());
    } else {
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(m_ctx, -1, &length);
        result = Copy(text, length);
    }
    duk_pop(m_ctx);
    return 1;
}

void CJavascriptManager::FreeMem(char* buffer) { delete[] buffer; }

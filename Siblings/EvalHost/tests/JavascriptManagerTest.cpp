/*
 * Checks the engine through its public calls: parameters go in, scripts run, and results, error
 * texts and new globals come back as text. RunScript folds both outcomes of a run into one
 * prefixed string, so a table of scripts can be compared with plain equality. A second test shows
 * that globals stay within their manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "EvalHost/JavascriptManager.h"

namespace {

// Runs the script; "ok:<result>" or "error:<text>".
std::string RunScript(CJavascriptManager& js, const char* script)
{
    // Both start as null so that the check below can tell which one Run left alone.
    char* result = nullptr;
    char* error = nullptr;
    int ok = js.Run(script, result, error);
    std::string out = ok ? std::string("ok:") + (result ? result : "<null>")
                         : std::string("error:") + (error ? error : "<null>");
    EXPECT_EQ(ok ? error : result, nullptr) << script;  // the other pointer untouched
    // One of the two is still null here, which delete[] accepts.
    CJavascriptManager::FreeMem(result);
    CJavascriptManager::FreeMem(error);
    return out;
}

TEST(JavascriptManager, EvaluatesFormulasWithParameters)
{
    CJavascriptManager js;
    EXPECT_EQ(js.SetParameter("L", "2.5"), 1);
    // The blanks around the digit are accepted, so H is the number 4 and L*H below gives 10.
    EXPECT_EQ(js.SetParameter("H", " 4 "), 1);
    EXPECT_EQ(js.SetParameter("name", "梁"), 1);
    EXPECT_EQ(js.SetParameter("code", "0x10"), 1);  // not a decimal number: a string
    EXPECT_EQ(js.SetParameter("", "1"), 0);
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"1+2", "ok:3"},
        {"L*H", "ok:10"},
        {"Math.sqrt(L*L*H*H/4)", "ok:5"},
        {"name + L", "ok:梁2.5"},
        {"code + 1", "ok:0x101"},
        {"Math.round(Math.ctan(Math.PI/4) * 1000)", "ok:1000"},
        {"var area = L * H;", "ok:"},
        {"L > 2 ? 'big' : 'small'", "ok:big"},
        {"width * 2", "error:ReferenceError: identifier 'width' undefined"},
        {"typeof print + typeof require + typeof alert + typeof XMLHttpRequest", "ok:undefinedundefinedundefinedundefined"},
    };
    // All cases run in one engine, in order, so the area variable declared by one of them is still
    // there for GetParameter below.
    for (const Case& c : cases) EXPECT_EQ(RunScript(js, c.script), c.expected) << c.script;
    // Only the start is compared, leaving the rest of the parser's message open.
    EXPECT_EQ(RunScript(js, "(").rfind("error:SyntaxError", 0), 0u);
    EXPECT_EQ(RunScript(js, "throw new Error('坏')"), "error:Error: 坏");

    char* value = nullptr;
    ASSERT_EQ(js.GetParameter("area", value), 1);  // a variable the script made
    EXPECT_STREQ(value, "10");
    CJavascriptManager::FreeMem(value);
    value = nullptr;
    EXPECT_EQ(js.GetParameter("nothing", value), 0);
    EXPECT_EQ(value, nullptr);
}

TEST(JavascriptManager, EnginesAreIndependent)
{
    CJavascriptManager a, b;
    a.SetParameter("x", "1");
    EXPECT_EQ(RunScript(a, "x"), "ok:1");
    // typeof yields a string for an undeclared name, where reading x itself would throw a
    // ReferenceError.
    EXPECT_EQ(RunScript(b, "typeof x"), "ok:undefined");
}

}  // namespace

#include <gtest/gtest.h>

#include "PanelCore/JsParserOpr.h"
#include "PanelCore/UIFunction.h"

namespace {

TEST(JsParserOpr, RunsNormalizedFormulasWithParameters)
{
    CJsParserOpr::Release();  // harmless without an instance
    CJsParserOpr* js = CJsParserOpr::Instance();
    ASSERT_NE(js, nullptr);
    EXPECT_EQ(CJsParserOpr::Instance(), js);

    js->SetParameter("a", "0");
    js->SetParameter("b", "9");
    std::string result = "stale", error = "untouched";
    EXPECT_EQ(js->Run(UIFunction::NormalizeFormula("cos(a)+PI*0+sqrt(b)"), result, error), 1);
    EXPECT_EQ(result, "4");
    EXPECT_EQ(error, "untouched");

    EXPECT_EQ(js->Run("c = b * 2", result, error), 1);
    std::string value = "kept";
    EXPECT_EQ(js->GetParameter("c", value), 1);
    EXPECT_EQ(value, "18");
    value = "kept";
    EXPECT_EQ(js->GetParameter("d", value), 0);
    EXPECT_EQ(value, "kept");

    // A failing script fills the error and leaves the result.
    result = "previous";
    error.clear();
    EXPECT_EQ(js->Run("d + 1", result, error), 0);
    EXPECT_EQ(result, "previous");
    EXPECT_EQ(error, "ReferenceError: identifier 'd' undefined");

    // A released instance comes back with a fresh engine.
    CJsParserOpr::Release();
    CJsParserOpr::Release();
    value = "kept";
    EXPECT_EQ(CJsParserOpr::Instance()->GetParameter("c", value), 0);
    EXPECT_EQ(value, "kept");
    CJsParserOpr::Release();
}

}  // namespace

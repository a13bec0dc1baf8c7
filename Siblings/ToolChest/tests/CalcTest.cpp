// qncommon::Calc and CalcString: arithmetic only.
#include "ToolChest/QnCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

TEST(Calc, EvaluatesArithmetic)
{
    const struct {
        const char* formula;
        double value;
    } cases[] = {
        {"10+4*0.1", 10.4},
        {"(3-1)*2.5", 5.0},
        {"((1+2)*(3+4))/7", 3.0},
        {"((2))", 2.0},
        {"2*(3+(4-1)*(1+1))", 18.0},
        {"-(2+3)*2", -10.0},
        {"2*-3", -6.0},
        {"-3", -3.0},
        {"+3", 3.0},
        {"1+2*3", 7.0},
        {"8/2/2", 2.0},
        {"10-4-3", 3.0},
        {" 1 + 2 ", 3.0},
        {".5*4", 2.0},
        {"3.", 3.0},
        {"1e3/4", 250.0},
        {"2.5E-1*4", 1.0},
        // a template after "%f" substitution: (P-B)*D
        {"(5000.000000-1200.000000)*240.000000", 912000.0},
        {"0", 0.0},
    };
    for (const auto& c : cases) {
        double v = -1.0;
        EXPECT_TRUE(qncommon::CalcString(c.formula, v)) << c.formula;
        EXPECT_DOUBLE_EQ(v, c.value) << c.formula;
        EXPECT_DOUBLE_EQ(qncommon::Calc(c.formula), c.value) << c.formula;
    }
}

TEST(Calc, RefusesEverythingElse)
{
    for (const char* formula :
         {"a+1", "A*2", "sin(1)", "_pi", "e", "", "   ", "1+", "*2", "(2", "2)", "()", "2(3)",
          "(1)(2)", "1 2", "1,5", "2^3", "1<2", "1..2", "1.2.3", "1e", "2x", "0x10",
          "（1+2）", "1+2;", "1/0", "0/0", "1e400"}) {
        double v = 123.0;
        EXPECT_FALSE(qncommon::CalcString(formula, v)) << formula;
        EXPECT_EQ(v, 123.0) << formula;  // untouched
        EXPECT_TRUE(std::isnan(qncommon::Calc(formula))) << formula;
    }
}

TEST(Calc, WorksOnSeveralThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> good(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &good] {
            for (int i = 0; i < 200; ++i) {
                const std::string f = "(" + std::to_string(i) + "+" + std::to_string(t) + ")*2";
                if (qncommon::Calc(f) == (i + t) * 2.0) ++good[t];
            }
        });
    for (auto& th : threads) th.join();
    for (int g : good) EXPECT_EQ(g, 200);
}

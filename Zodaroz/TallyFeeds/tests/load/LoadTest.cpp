// The report library as report modules use it: loaded at run time, asked
// for the grade-by-diameter summary of the report project, unloaded.
#include "ReportProject.h"
#include "TestKit/TestKit.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

TEST(ReportLibrary, AReportModuleLoadsItAndTakesTheGradeSummary)
{
    const auto folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
    WriteReportFixture();

    void* module = dlopen(TALLYFEEDS_REPORT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Run = int (*)(const char*, const char*, const char*);
    auto run = reinterpret_cast<Run>(dlsym(module, "QnReportToHtml"));
    ASSERT_NE(run, nullptr);
    const std::string html = (folder / "gjjbzjhzb.html").string();
    // Total, HPB300 with 6 and 8, HRB400 with 12, 16, 18 and 20.
    EXPECT_EQ(run("钢筋级别直径汇总表", "gjjbzjhzb", html.c_str()), 9);
    EXPECT_EQ(run("钢筋级别直径汇总表 ", "gjjbzjhzb", html.c_str()), -1);
    // The library deletes its sources and base data when it is unloaded;
    // the sanitizer's leak check at exit holds it to that.
    EXPECT_EQ(dlclose(module), 0);

    std::ifstream in(html);
    std::stringstream text;
    text << in.rdbuf();
    std::cout << "the grade summary of the report project, " << html << ":\n" << text.str() << "\n";
    // Weights in tonnes, from the bar lines of ReportProject.cpp:
    //   HPB300: 6 mm 0.666 + 1.776 = 2.442 kg (straight), 8 mm 9.48 x 2 = 18.96 kg
    //   (stirrups): 21.402 kg; HRB400, all straight: 12 mm 44.4 + 3.552 =
    //   47.952, 16 mm 18.96, 18 mm 107.892, 20 mm 29.6 x 2 = 59.2: 234.004 kg;
    //   total 255.406 kg, of it 18.96 stirrups and 236.446 straight.
    for (const char* figure : {"汇总", "0.255", "0.236", "HPB300", "0.021", "0.002", "HRB400", "0.234", "0.108",
                               "0.059", "0.048"})
        EXPECT_NE(text.str().find(figure), std::string::npos) << figure;
    CSLComponentManager::Release();
    CConnectManager::Release();
}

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

    // Every set of the detail, economy, index, classified and shape reports,
    // and the back-lookup list. The bar rows of ReportProject.cpp by floor,
    // group (type / 100, 599 of JL1 in 5), grade and kind: floor 1 Q1 C12
    // and A6 tie bar (a wall's: straight), KZ1 C20 and A8 stirrups, JL1 C12,
    // QTJJ A6 (group 3); floor 2 ZJ1 C18 (group 5), KL1 C16. So by floor
    // 4 (floor, grade, kind) rows and 3 (grade, kind) totals; by group 6
    // rows (1 C; 2 A stirrups, C; 3 A, C; 5 C) and 3 totals, 4 groups and the
    // total; 5 (floor, group) pairs; 8 shapes (7 by key, the drawn one);
    // classes 20, 59 on floor 1, 10 on floor 2; the back-lookup list floor
    // 2 (display 1) with ZJ1, then floor 1 with Q1.
    // The summaries: 6 grade and diameter pairs; groups 1 (C16), 2 (A8,
    // C20), 3 (A6, C12), 5 (C12, C18) and their floors; joints of code 4
    // (KZ1, floor 1) and 6 (ZJ1, floor 2), code 0 on the other lines; one
    // anchored component (Q1); the piles ZJ1 alone; no masonry bars of the
    // graphics method.
    struct Set {
        const char* report;
        const char* set;
        int rows;
    };
    const Set sets[] = {
        {"工程经济技术指标", "jszb", 1},
        {"钢筋经济指标表(按楼层)", "Economy_index", 7},
        {"钢筋经济指标表(按楼层)", "Sum", 3},
        {"钢筋经济指标表(按构件)", "Economy_index", 9},
        {"钢筋经济指标表(按构件)", "sum", 5},
        {"钢筋经济指标分析表(按楼层)", "floor", 2},
        {"钢筋经济指标分析表(按楼层)", "analyse", 5},
        {"钢筋经济指标分析表(按构件)", "analyse", 4},
        {"钢筋经济指标分析表(按部位)", "analyse", 3},
        {"钢筋明细表(构件法)", "floordata", 2},
        {"钢筋明细表(构件法)", "calresult", 4},
        {"钢筋明细表(构件法)", "Components", 3},
        {"钢筋明细表(参数法)", "floordata", 2},
        {"钢筋明细表(参数法)", "calresult", 1},
        {"钢筋明细表(参数法)", "Components", 1},
        {"钢筋明细表-柱不分层(构件法)", "floordata", 2},
        {"钢筋明细表-柱不分层(构件法)", "calresult", 4},
        {"钢筋明细表-柱不分层(构件法)", "Components", 3},
        {"钢筋明细表(图形法)", "calresult", 3},
        {"钢筋明细表(图形法)", "Components", 2},
        {"钢筋明细表(图形法)", "floordata", 2},
        {"钢筋图形统计明细表", "graph", 8},
        {"分类汇总构件明细表(构件法)", "floor", 2},
        {"分类汇总构件明细表(构件法)", "floor_component", 3},
        {"分类汇总构件明细表(构件法)", "assort", 3},
        {"分类汇总构件明细表(图形法)", "floor", 2},
        {"分类汇总构件明细表(图形法)", "floor_component", 2},
        {"分类汇总构件明细表(图形法)", "assort", 2},
        {"钢筋级别直径汇总表(样式2)", "gjjbzjhzb", 8},
        {"构件类型统计汇总表", "gjlxtjhzb", 17},
        {"钢筋级别直径范围汇总表", "diameter", 2},
        {"楼层接头汇总表(按直径)", "lcjthzbbyzj", 8},
        {"接头总汇总表(按直径)", "jthzbbyzj", 2},
        {"楼层接头汇总表(按直径范围)", "connecttype", 3},
        {"楼层接头汇总表(按直径范围)", "connect", 2},
        {"构件接头类型汇总表(按直径)(构件法)", "gjjllxhzbbyzj", 4},
        {"构件接头类型汇总表(按直径)(图形法)", "gjjllxhzbbyzj", 4},
        {"构件接头类型汇总表(按直径范围)(构件法)", "connecttype", 2},
        {"构件接头类型汇总表(按直径范围)(构件法)", "connect", 1},
        {"构件接头类型汇总表(按直径范围)(图形法)", "connecttype", 2},
        {"构件接头类型汇总表(按直径范围)(图形法)", "connect", 1},
        {"构件类型级别汇总表", "level", 4},
        {"构件类型级别汇总表(格式2)(图形法)", "level", 2},
        {"楼层构件类型直径汇总表", "lcgjlxzjhzb", 21},
        {"楼层构件汇总表(构件法)", "floor", 2},
        {"楼层构件汇总表(构件法)", "floor_component", 3},
        {"楼层构件汇总表(构件法)", "component", 3},
        {"楼层构件汇总表(图形法)", "floor", 2},
        {"楼层构件汇总表(图形法)", "floor_component", 2},
        {"楼层构件汇总表(图形法)", "component", 2},
        {"机械锚固汇总表", "mtgsmx", 6},
        {"钢筋级别直径汇总表(桩)", "gjjbzjhzb", 3},
        {"钢筋级别直径汇总表(砌体加筋)", "gjjbzjhzb", 1},
    };
    std::string all;
    for (const Set& s : sets) {
        const std::string path = (folder / (std::string(s.report) + s.set + ".html")).string();
        EXPECT_EQ(run(s.report, s.set, path.c_str()), s.rows) << s.report << " " << s.set;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        all += std::string(s.report) + " " + s.set + ":\n" + text.str() + "\n";
    }
    using TraceBack = int (*)(const char*, char*, int);
    auto traceBack = reinterpret_cast<TraceBack>(dlsym(module, "QnTraceBackToHtml"));
    ASSERT_NE(traceBack, nullptr);
    const std::string back = (folder / "pData.html").string();
    char levels[16] = {};
    EXPECT_EQ(traceBack(back.c_str(), levels, sizeof levels), 4);
    EXPECT_STREQ(levels, "1212");
    {
        std::ifstream in(back);
        std::stringstream text;
        text << in.rdbuf();
        all += "钢筋明细表(图形法)-反查 pData:\n" + text.str() + "\n";
    }
    std::cout << all;
    // From the figures of ReportProject.cpp, W = 255.406 kg over 120.5 + 80
    // = 200.5 m2 with a loss of 3 %: 255.406 x 1.03 / 1000 = 0.263 t, loss
    // 0.00766 t (0.008), 263.068 / 200.5 = 1.312 kg per m2.
    // Graphics list: Q1's object 1A2 44.4 + 0.666 = 45.066 kg on floor 1,
    // ZJ1's 1B0 107.892 kg on floor 2, shown first.
    for (const char* figure : {"报表工程", "剪力墙", "0.263", "0.008", "200.5", "1.312", "45.066", "107.892", "1A2",
                               "1B0", "Q1(A-1)", "地上", "合计", "基础梁",
                               // Q1's 4 heads of 420 mm, 0.888 kg/m: 1.492 kg.
                               "锚固板", "420", "1.492", "电渣压力焊", "直螺纹连接", "d&gt;28|HRB400"})
        EXPECT_NE(all.find(figure), std::string::npos) << figure;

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

// Test surroundings for the rule tables: a private data folder holding rule
// files written by the test, and the release of every rule singleton.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/CQDDE_FJCC_Controler.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "RuleBook/CQDDE_SWL_Controler.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"

namespace ruletest {

// The texts of one field of a data set, row by row.
inline std::vector<std::string> Column(const NDataModelDataSet* set, const char* field)
{
    std::vector<std::string> out;
    for (int row = 1; row <= set->GetRowCount(); ++row)
        out.push_back(set->GetAsString(field, row));
    return out;
}

inline void ReleaseRuleTables()
{
    CQDDE_FJCC_Controler::Release();
    CQDDE_JSGZ_Controler::Release();
    CQDDE_SWL_Controler::Release();
    CRuleDesc_Manager::Release();
    CGridFaceManager::Release();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

using qntest::ReadFile;

// Points the data-file keys at a folder of the test's own; files are written
// below it with Put ("计算默认规则/SysDefRule.xml").
class RuleFolder {
public:
    RuleFolder() : m_dir(qntest::MakeDir("rules")), m_saved(CGridFaceManager::m_strFilePath)
    {
        ReleaseRuleTables();
        CGridFaceManager::m_strFilePath = m_dir.string();
    }
    ~RuleFolder()
    {
        ReleaseRuleTables();
        CGridFaceManager::m_strFilePath = m_saved;
    }
    void Put(const std::string& relative, const std::string& text) { WriteFile(m_dir / relative, text); }
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::string m_saved;
};

// Replaces a file of the private installation copy and puts it back after.
class InstallFileOverride {
public:
    InstallFileOverride(const std::string& relative, const std::string& text)
        : m_path(qntest::DataHome() / relative), m_saved(ReadFile(m_path)), m_existed(std::filesystem::exists(m_path))
    {
        WriteFile(m_path, text);
    }
    ~InstallFileOverride()
    {
        if (m_existed)
            WriteFile(m_path, m_saved);
        else
            std::filesystem::remove(m_path);
    }

private:
    std::filesystem::path m_path;
    std::string m_saved;
    bool m_existed;
};

// The message lines written to the command line while it lives.
class MessageLog {
public:
    MessageLog() { qnui::CommandLine::Instance().Clear(); }
    std::string Text() const { return qnui::CommandLine::Instance().Text(); }
    bool Shows(const std::string& text) const { return Text().find(text) != std::string::npos; }
};

// Every seven-character parameter id of a rule table answers its allowed
// units, and they are the "initype" that the rule query gives for it (the
// way the calculation reads an item's units). No lookup reports an error.
inline void ExpectEveryParameterAnswers(NDataModelDataSet* all, NDataModelDataSet* out,
                                        const std::function<int(int, std::string&)>& allowUnit,
                                        const std::function<int(int, NDataModelDataSet*)>& ruleInfo)
{
    ASSERT_NE(all, nullptr);
    MessageLog log;
    int parameters = 0;
    for (int row = 1; row <= all->GetRowCount(); ++row) {
        const std::string parmId = all->GetAsString("parmid", row);
        if (parmId.size() != 7)
            continue;
        ++parameters;
        const int id = std::stoi(parmId);
        ASSERT_EQ(ruleInfo(id / 100, out), 1) << parmId;
        std::string expected = "<absent>";
        for (int k = 1; k <= out->GetRowCount(); ++k)
            if (out->GetAsString("parmid", k) == parmId)
                expected = out->GetAsString("initype", k);
        std::string unit = "<absent>";
        EXPECT_EQ(allowUnit(id, unit), 1) << parmId;
        EXPECT_EQ(unit, expected) << parmId;
    }
    EXPECT_GT(parameters, 0);
    EXPECT_FALSE(log.Shows("出错")) << log.Text();
}

}  // namespace ruletest

// Helpers of the RuleBook tests: data files written into the private data
// folder and singletons released around each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "TestKit/TestKit.h"

namespace rbtest {

// Writes a file of the interface-data folder of the private installation.
// Puts back, when the test ends, the installed files a test overwrote, so
// that the next test in the same process reads the installation again.
class InstalledFileKeeper : public ::testing::EmptyTestEventListener {
public:
    static InstalledFileKeeper& Get()
    {
        static InstalledFileKeeper* keeper = [] {
            auto* k = new InstalledFileKeeper;  // owned by the listener list
            ::testing::UnitTest::GetInstance()->listeners().Append(k);
            return k;
        }();
        return *keeper;
    }
    void Remember(const std::filesystem::path& file)
    {
        if (m_saved.count(file))
            return;
        std::optional<std::string> content;
        if (std::filesystem::exists(file))
            content = qntest::ReadFile(file);
        m_saved[file] = content;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const auto& [file, content] : m_saved) {
            if (content)
                qntest::WriteFile(file, *content);
            else
                std::filesystem::remove(file);
        }
        m_saved.clear();
    }

private:
    std::map<std::filesystem::path, std::optional<std::string>> m_saved;
};

inline void WriteInterfaceFile(const std::string& name, std::string_view text)
{
    auto dir = qntest::DataHome() / "界面数据";
    std::filesystem::create_directories(dir);
    InstalledFileKeeper::Get().Remember(dir / name);
    std::ofstream(dir / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace rbtest

// Helpers of the RuleBook tests: data files written into the private data
// folder and singletons released around each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "TestKit/TestKit.h"

namespace rbtest {

// Writes a file of the interface-data folder of the private installation.
inline void WriteInterfaceFile(const std::string& name, std::string_view text)
{
    auto dir = qntest::DataHome() / "界面数据";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace rbtest

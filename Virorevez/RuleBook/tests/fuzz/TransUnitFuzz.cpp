// Fuzz target: the input bytes become the unit alias file
// (sysdata/TransUnit.ini) of a private data folder; the units are read and
// some unit texts turned into canonical units, factors and allowed units.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RuleBook/CCalUnitManager.h"
#include "TestKit/FuzzKit.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qnfuzz::PrivateFolder("transunit");
    std::filesystem::create_directories(g_dir / "sysdata");
    setenv("QN_HOME", g_dir.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    std::ofstream(g_dir / "sysdata" / "TransUnit.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CCalUnitManager::Release();
    CCalUnitManager* units = CCalUnitManager::Instance();
    std::vector<std::string> allowed{"m3", "m2", "m", "t"};
    std::vector<std::string> none;
    for (const char* text : {"m3", "100m3", "M3", "立方米", "10.5.2m", "", "999999999999999999999m"}) {
        std::string canonical;
        double factor = 0;
        units->RevertUnit(text, canonical, factor);
        int mode = 0;
        units->CalUnitInfo(text, allowed, mode, factor);
        units->CalUnitInfo(text, none, mode, factor);
        units->CheckUnitAllow(text, allowed);
        units->RevertQuantity("2*3", text);
    }
    CCalUnitManager::Release();
    return 0;
}

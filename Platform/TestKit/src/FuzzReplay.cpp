// Replays a fuzz target's seed corpus through its entry point, one file at a
// time; a crash or sanitizer report on any seed fails the test.
#include <gtest/gtest.h>

#include "TestKit/TestKit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

TEST(FuzzCorpus, EverySeedRunsClean) {
  if (LLVMFuzzerInitialize) {
    int argc = 0;
    char** argv = nullptr;
    LLVMFuzzerInitialize(&argc, &argv);
  }
  ASSERT_TRUE(fs::is_directory(QN_FUZZ_CORPUS)) << "no seed corpus at " << QN_FUZZ_CORPUS;
  std::vector<fs::path> seeds;
  for (const auto& e : fs::recursive_directory_iterator(QN_FUZZ_CORPUS))
    if (e.is_regular_file()) seeds.push_back(e.path());
  std::sort(seeds.begin(), seeds.end());
  ASSERT_FALSE(seeds.empty()) << "the seed corpus of " << QN_FUZZ_NAME << " is empty";
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.string());
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    EXPECT_EQ(0, LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
  }
}

// Fuzz target of the section descriptions stored in the project (the byte
// form of CQNVectorEntityInfo): any bytes are read or refused; what was read
// writes a block that reads again to the same block.
#include "ProjectDb/CQNVectorEntityInfo.h"

#include <cstdint>
#include <string>

#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "section description", what); }

std::string Block(const CQNVectorEntityInfo& info)
{
    unsigned char* data = nullptr;
    int length = 0;
    if (!info.WriteToBuffer(data, length)) return std::string();
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    delete[] data;
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    CQNVectorEntityInfo info;
    if (!info.ReadFromBuffer(data, static_cast<int>(size))) return 0;
    const std::string first = Block(info);
    if (first.empty()) return 0;
    CQNVectorEntityInfo again;
    Check(again.ReadFromBuffer(reinterpret_cast<const unsigned char*>(first.data()), static_cast<int>(first.size())),
          "a written block is refused");
    Check(Block(again) == first, "a written block reads back otherwise");
    return 0;
}

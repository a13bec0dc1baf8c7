// Fuzz target of the id lists of rule choices and deletions ("1,2|3"): any
// text is parsed or refused (the list then empty); a parsed list written
// back with "," parses to the same ids.
#include "ProjectDb/CAccessProject_Table.h"

#include <cstdint>
#include <string>
#include <vector>

#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "id list", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> ids = {7};
    if (!QnParseIdList(text, ids)) {
        Check(ids.empty(), "a refused list left ids");
        return 0;
    }
    std::string joined;
    for (int id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    std::vector<int> again;
    Check(QnParseIdList(joined, again), "a written list is refused");
    Check(again == ids, "a written list reads back other ids");
    return 0;
}

// Fuzz target of the ini reader: any bytes parse; an unchanged document
// writes back exactly the bytes read; a value set reads back, and the other
// values stay as they were, also when that key is removed again.
#include "Win/IniDocument.h"

#include "ClassLib/StrUtil.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "ini fuzz: %s\n", what);
        std::abort();
    }
}

using Values = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;

Values AllValues(const qnwin::IniDocument& doc)
{
    Values values;
    for (const std::string& section : doc.SectionNames()) {
        Check(qnstr::IsValidUtf8(section), "section name not UTF-8");
        for (const std::string& key : doc.Keys(section)) {
            const auto value = doc.Get(section, key);
            Check(value.has_value(), "a listed key has no value");
            Check(qnstr::IsValidUtf8(*value), "value not UTF-8");
            values.push_back({{section, key}, *value});
        }
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    qnwin::IniDocument doc = qnwin::IniDocument::FromBytes(bytes);
    Check(doc.ToBytes() == bytes, "unchanged document not written back as read");
    const Values before = AllValues(doc);

    const std::string section = before.empty() ? std::string("Fuzz") : before.front().first.first;
    if (!doc.Set(section, "fuzz_key", "值 1"))
        return 0;  // e.g. the section's name holds ']' and cannot be written
    const qnwin::IniDocument again = qnwin::IniDocument::FromBytes(doc.ToBytes());
    Check(again.Get(section, "fuzz_key") == std::optional<std::string>("值 1"), "value set does not read back");
    for (const auto& [name, value] : before) {
        if (qnstr::EqualNoCase(name.second, "fuzz_key"))
            continue;
        Check(again.Get(name.first, name.second) == value, "another value changed");
    }
    // Removing the key again leaves every other value as it was.
    doc.RemoveKey(section, "fuzz_key");
    const qnwin::IniDocument removed = qnwin::IniDocument::FromBytes(doc.ToBytes());
    for (const auto& [name, value] : before) {
        if (qnstr::EqualNoCase(name.second, "fuzz_key"))
            continue;
        Check(removed.Get(name.first, name.second) == value, "a value changed when another key was removed");
    }
    return 0;
}

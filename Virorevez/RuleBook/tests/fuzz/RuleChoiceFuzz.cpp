// Fuzz target of the rule-choice texts of bill and quota lines
// ("3020101\1001;3020102\;"): byte 0 picks one of the installation's
// calculation items, the rest is the text. The item's parameter rows are
// filled from it; written back as a text and read again they must give the
// same values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "rule choice", what); }

std::string Values(NDataModelDataSet* set)
{
    std::string text;
    for (int r = 1; r <= set->GetRowCount(); ++r)
        text += set->GetAsString(CQDDE_JSGZ_Com::ParmID_Index, r) + "=" +
                set->GetAsString(CQDDE_JSGZ_Com::Value_Index, r) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096) return 0;
    static const int kItems[] = {10101, 20101, 30201, 30202, 40101, 40103, 60101, 70101, 90201};
    const int item = kItems[data[0] % (sizeof kItems / sizeof kItems[0])];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CQDDE_JSGZ_Controler* rules = CQDDE_JSGZ_Controler::Instance();
    std::unique_ptr<CQDDE_JSGZ_Com> first(CQDDE_JSGZ_Com::GetDataSet());
    std::unique_ptr<CQDDE_JSGZ_Com> second(CQDDE_JSGZ_Com::GetDataSet());
    Check(first && second, "no parameter set");
    if (!rules->GetJSGZInfo(item, text, first.get())) return 0;
    std::string written;
    Check(rules->GetJSGZ_String(first.get(), written) == 1, "a filled set gives no text");
    Check(rules->GetJSGZInfo(item, written, second.get()) == 1, "a written text is refused");
    Check(Values(first.get()) == Values(second.get()), "a written text reads back other values");
    return 0;
}

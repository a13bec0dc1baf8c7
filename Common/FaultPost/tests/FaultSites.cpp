#include "FaultSites.h"

#include "ClassLib/StructuredException.h"

namespace faultsite {

namespace {
volatile int* volatile g_null = nullptr;
volatile int g_zero = 0;
}  // namespace

int ReadNull()
{
    return *g_null;
}

int DivideByZero()
{
    volatile int ten = 10;
    return ten / g_zero;
}

int FaultInsideCatchAll()
{
    try {
        return ReadNull();
    }
    QN_PASS_STRUCTURED_EXCEPTION
    catch (...) {
        return -1;
    }
}

void IllegalInstruction()
{
    __builtin_trap();
}

}  // namespace faultsite

#pragma once
// The two diagnostic forms of this module: a located message
// ("\n %s,<file:%s>,<Line:%d>") and a trace marker printed by a catch-all.
#include <exception>

#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"

namespace partops {

inline void PrintLocated(const char* message, const char* unit, int line)
{
    QnFun::oth::QnAcutPrintf("\n %s,<file:%s>,<Line:%d>", message, unit, line);
}

inline void PrintTrace(const char* marker) { QnAcutPrintfErrMsg("%s", marker); }

// Runs `body`; any C++ exception prints `marker` and gives 0. A structured
// exception (a trapped fault) passes on to the crash guard.
template <class F>
int Guard(const char* marker, F&& body)
{
    try {
        return body();
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        PrintTrace(marker);
        return 0;
    }
}

}  // namespace partops

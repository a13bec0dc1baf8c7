#pragma once
// The wall module's diagnostics: a located message ("\n %s,<file:%s>,
// <Line:%d>" with the source unit's name) and the trace marker a catch-all
// prints ("\n FILE:<unit> <date>") before its body answers 0.
#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"

namespace bricklayer {

inline void Located(const char* message, const char* unit, int line)
{
    QnFun::oth::QnAcutPrintf("\n %s,<file:%s>,<Line:%d>", message, unit, line);
}

// Runs `body`; a C++ exception prints the unit's marker and gives `failed`.
// A structured exception (a trapped fault) passes on to the crash guard.
template <class F>
int Guarded(const char* unit, F&& body, int failed = 0)
{
    try {
        return body();
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        QnAcutPrintfErrMsg("\n FILE:%s 16/12/2026", unit);
        return failed;
    }
}

// An id that names a live object that is not erased.
inline bool Usable(const AcDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// The usable ids of the array, in order.
inline AcDbObjectIdArray UsableOf(const AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : ids)
        if (Usable(id)) out.push_back(id);
    return out;
}

}  // namespace bricklayer

#pragma once
// The steps that every component property loader starts with, and the
// category its timing scope is filed under.
#include <string>

#include "Host/AcDbObjectId.h"

class CComProp;

namespace ComPropLoad {

// The category text of the loaders' timing scopes.
inline constexpr const char* kTimingCategory = "InitProp";

// The raft's per-edge parameters, each a text of numbers separated by "|"
// (slopes, edge lengths and modes, work faces), one for each edge.
inline constexpr const char* kRaftEdgeLists[] = {"iArr_FPMode",     "dArr_ALength",      "dArr_BLength",
                                                 "dArr_BJM_Ang",    "iArr_BJM_TopCD",    "iArr_BJM_BottomCD",
                                                 "iArr_WTFMode",    "dArr_WTF_GClength", "dArr_WTF_XSLength"};

// Fills the loader's bag from its first two sources: the component's
// quantity parameters from the project (the kernel's base load), then the
// drawing-side properties that the transporter of `module` moves. Answers
// the transport's result (0 when the module knows no such object).
int LoadParmsAndTransport(CComProp& prop, int module, const AcDbObjectId& id, int comId, int comType);

// For a loader that moves its own transport: names the component's entity
// `id`, its missing parameters and bad sizes or elevations in an error line
// and marks its bag so that it writes no row (what LoadParmsAndTransport
// does before its transport). True when the component was refused.
bool CheckParms(CComProp& prop, const AcDbObjectId& id, int comId, int comType);
// For such a loader, after its transport of `module`: names the drawn points
// and outline in the component's bag that lie far out or are degenerate and
// marks the bag (what LoadParmsAndTransport does after its transport). True
// when the component was refused.
bool CheckGeometry(CComProp& prop, int module, const AcDbObjectId& id, int comId);
// Names the entity and why it cannot be measured in an error line and marks
// its bag so that it writes no row; nothing when it was refused already.
void RefuseEntity(CComProp& prop, const AcDbObjectId& id, int comId, const std::string& why);

}  // namespace ComPropLoad

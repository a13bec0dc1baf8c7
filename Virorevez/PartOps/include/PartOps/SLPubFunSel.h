#pragma once
// Shared component functions for the commands of the drawing plug-ins: the
// standard selections and selection helpers, project data and class
// questions, the result display, error lists and the highlight guard.
//
// Selections answer host result codes (RTNORM 5100, RTNONE 5000, RTERROR
// -5001, RTCAN -5002); the Sel helpers and the rest answer 1 or 0.
#include <map>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"

class AcRxClass;
struct resbuf;

namespace SLPubFun {

// --- standard selections (StandardSelections.cpp) ----------------------------
// Components of the operation type(s), one pick (`single` non-zero) or a
// multi-pick; an empty prompt keeps the selection's own. On RTNORM `ids`
// becomes the selection, otherwise it is not touched. The one-type form
// answers RTERROR without asking when the type has no operation.
int SelectGJ(std::string prompt, CRegistOpSingle::EOpSingle_T type, int single, AcDbObjectIdArray& ids);
int SelectGJ(std::string prompt, std::vector<CRegistOpSingle::EOpSingle_T> types, int single,
             AcDbObjectIdArray& ids);
// Exactly one component of the type, with the point of the accepted pick.
int SelectGJSingle(std::string prompt, CRegistOpSingle::EOpSingle_T type, AcDbObjectId& id, AcGePoint3d& point);
// One entity that an operation (in order) or a class (in order) accepts;
// asks again after a refused pick (then with an empty prompt) and after one
// Esc; two Esc in a row give RTCAN, a right click RTNONE.
int OneSelCommon(std::string prompt, std::vector<CGjOp*> ops, const std::vector<AcRxClass*>& classes,
                 AcDbObjectId& id, AcGePoint3d& point);
// The host's free selection without the openings, slab openings and beams
// hosted by another entity (niches stay).
int SelWithoutDwhSubEnt(AcDbObjectIdArray& ids);

// --- selection helpers (SelectionHelpers.cpp) ---------------------------------
namespace Sel {
// The prompt is followed by "\n". 1 when the user selected.
int MultiSelGj(AcDbObjectIdArray& ids, CRegistOpSingle::EOpSingle_T type, const std::string& prompt);
int MultiSelMulGj(AcDbObjectIdArray& ids, std::vector<CRegistOpSingle::EOpSingle_T> types,
                  const std::string& prompt);
// `id` is untouched unless one was picked.
int SingleSelGj(AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type, const std::string& prompt);
int SingleSelMulGj(AcDbObjectId& id, std::vector<CRegistOpSingle::EOpSingle_T> types, const std::string& prompt);
// One foundation (footings, raft, foundation beam); `id` is null unless picked.
int SingleSelJc(AcDbObjectId& id);
// The kind's entities inside or crossing the polygon (bulges make arcs).
int CrossSelGj(CRegistOpSingle::EOpSingle_T type, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
               AcDbObjectIdArray& ids);
// The same per type, appended; 1 when `ids` is not empty.
int CrossSelGj(std::vector<CRegistOpSingle::EOpSingle_T> types, const AcGePoint3dArray& points,
               const AcGeDoubleArray& bulges, AcDbObjectIdArray& ids);
}  // namespace Sel

// A selection filter (the caller frees it with acutRelRb) of the entity
// class on the layers of the component types, in order; each layer name is
// escaped for the wildcard match. 0 and no filter for an empty class or a
// type without a layer.
int GetFilterForGj(const std::string& className, const std::vector<int>& comTypes, resbuf*& filter);
int GetFilterForGj(const std::string& className, resbuf*& filter);

// --- project data, classes, texts (ProjectData.cpp) ---------------------------
namespace Data {
// The display name of a parameter (emptied first).
int GetParamNameFromDataServe(int comId, const std::string& parm, std::string& displayName);
int GetCurFloorId(int& floorId);
// The current floor's ground elevation.
int GetCurFloorJdBg(double& elevation);
// The names of the type and of its family (the hundreds below 1000, else
// the type itself).
int GetComTypeName(int comType, std::string& familyName, std::string& typeName);
}  // namespace Data

int IsBwc(const AcDbObjectId& id);
int IsWallDe(const AcDbObjectId& id);
// 1 for an opening, slab opening or beam hosted by another entity.
int IsSubEnt(const AcDbObjectId& id);
// The parts joined by ";"; 0 (text untouched) for none.
int ChangeToCcxsFormat(const std::vector<std::string>& parts, std::string& text);
// The slab openings of the current drawing that meet the slab (appended).
void GetBanHoleOn(AcDbObjectId slab, AcDbObjectIdArray& holes);
int GetSys15Path(std::string& folder);
int GetSys16Path(std::string& folder);

// Refreshes the entities of the component after its data changed; the
// kind's inner update runs in every case. 0 when nothing was selected.
int UpDateByComId(int comId, CGjOp::UpDateType_T mode);
// Shows the batch-result dialog; 0 (nothing opened) without operations.
int ShowResult(const AcDbObjectIdArray& succeeded, const AcDbObjectIdArray& failed, const std::vector<CGjOp*>& ops);

// --- error list and highlight guard (HighlightOurGj.cpp) -----------------------
struct ErrorInfo {
    std::string m_strMsg;
    AcDbObjectIdArray m_ids;
};
void AppendErrorInfo(std::vector<ErrorInfo>& target, const std::vector<ErrorInfo>& source);

// Highlights components through their operations for its lifetime. A copy
// holds the same pairs: each copy removes the highlighting again.
class CHighlightOurGj {
public:
    CHighlightOurGj() = default;
    explicit CHighlightOurGj(const AcDbObjectId& id);
    CHighlightOurGj(CGjOp* op, const AcDbObjectId& id);
    explicit CHighlightOurGj(const AcDbObjectIdArray& ids);
    // Entry i of `ops` highlights id i (null entries are passed over).
    CHighlightOurGj(const std::vector<CGjOp*>& ops, const AcDbObjectIdArray& ids);
    CHighlightOurGj(const CHighlightOurGj&) = default;
    CHighlightOurGj& operator=(const CHighlightOurGj&) = default;
    ~CHighlightOurGj();

    int AddIds(const AcDbObjectIdArray& ids);
    // 0 when held already; 1 otherwise (held only when an operation handles it).
    int AddId(const AcDbObjectId& id);
    // 0 when not held; else unhighlights and drops it.
    int RemoveId(const AcDbObjectId& id);

private:
    void Hold(CGjOp* op, const AcDbObjectId& id);

    std::vector<CGjOp*> m_ops;
    AcDbObjectIdArray m_ids;
};

}  // namespace SLPubFun

#pragma once
// Entity picks and selection sets of the editor, over the model space of
// the working database, answered from the script queue (tokens: see
// Host/AcEdInput.h).
//
// Picks work in plan (x and y). A point picks the entity nearest to it
// within the aperture (the PICKBOX system variable, in drawing units: there
// is no screen, so a pixel is one unit); at equal distance the one drawn
// later wins. Curves are measured to their closest point, point entities to
// their position, other entities to their extents box. Picks, windows and
// fences pass over erased and invisible entities and those on layers that
// are off or frozen; a pick by handle takes any entity of model space that
// is not erased.
//
// Windows and polygons: an entity is inside when its extents are (for a
// curve in a polygon: when a point of it is inside and it crosses no edge);
// a crossing selection also takes the entities that cross the boundary
// (curves: a real intersection; other entities: their extents box meets
// it). A fence takes what crosses the open line of its points. Entities
// without extents are found only by "X", "A", "L", "P", "I" and handles.
//
// Selection set names: name[0] a serial number (never reused in the
// process), name[1] a tag no entity name has. Entity names are those of
// acdbGetAdsName (name[0] the object id, name[1] 0).
#include <cstddef>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/Adesk.h"
#include "Host/AdsDef.h"

// One entity: RTNORM with its name and the pick point; RTKWORD for a keyword
// of acedInitGet; RTCAN; RTERROR when the pick found nothing (ERRNO 7, the
// point picked given all the same) or
// the answer was Enter (ERRNO 52). "L" or "Last" (unless acedInitGet gives a
// keyword for it) picks the last entity drawn. Other text is refused and
// asked again. Default prompt "\nSelect object: ".
int acedEntSel(const ACHAR* str, ads_name entres, ads_real* ptres);

// A selection set of the entities that pass `filter` (may be null).
// Modes (a leading "_" is ignored):
//   null or ""   the user selects (prompt "\nSelect objects: "; with pt1 and
//                no mode, the entity at the point pt1 (const ads_real*))
//   ":$"         the same with pt1 = const ACHAR* const[2]: the prompts for
//                adding and for removing
//   ":S"         single: ends after the first answer that selects something
//   ":E"         a point takes everything within the aperture
//   "+."         points only pick (no implied window)
//   ":N" ":U" ":V" "M"   taken and not needed here
//   "W" "C"      window / crossing between the points pt1 and pt2
//   "WP" "CP" "F"  window polygon / crossing polygon / fence through the
//                point chain pt1 (const resbuf*, RTPOINT or RT3DPOINT nodes)
//   "X"          every entity of model space; "A" those not on frozen layers
//   "I"          the pick-first set (acedSSSetFirst)
//   "L"          the last entity drawn; "P" the previous selection
// Colon options can be combined (":S:E", "_+.:E:S").
// While the user selects, the answers are picks (points, handles), an
// implied window (a point that picks nothing, then the other corner: left
// to right a window, right to left a crossing), and the keywords Window,
// Crossing, BOX, WPolygon, CPolygon, Fence, ALL, Last, Previous, Add,
// Remove and Undo; Enter ends.
// Filter: a chain of tests, all of which must pass (see the end of this
// header). RTNORM and a new set (free it with acedSSFree) when something was
// selected; RTERROR when nothing was, for an unknown mode, missing points or
// a filter that cannot be read (the reason is written to the log); RTCAN.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter,
              ads_name ss);

int acedSSFree(const ads_name sname);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
// The entity at index i (0-based): RTERROR for an index out of range.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// Without ename and sname: a new empty set. With ename only: a new set of
// it. With both: ename added to sname (once), result = sname. RTERROR for
// an unknown set or a name that is no entity.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
// RTNORM when ename was in the set and was removed, else RTERROR.
int acedSSDel(const ads_name ename, const ads_name ss);
// RTNORM when ename is in the set, else RTERROR.
int acedSSMemb(const ads_name ename, const ads_name ss);

// Transforms every entity of the set in place by the matrix (row i, column
// j is genmat[i][j]; a point p becomes M * p). The matrix must be a uniform
// scale combined with turns, mirrors and a move: RTERROR, nothing changed,
// for any other matrix (non-uniform, singular, projecting, not finite), an
// unknown set or an entity that cannot be opened for write; RTERROR also
// when an entity refuses the transform (those before it stay transformed).
// RTNORM otherwise, an empty set included.
int acedXformSS(const ads_name ssname, const ads_matrix genmat);

// The pick-first set: a copy of `pset` (null clears it); `unused` is not
// read. acedSSGetFirst gives it as an RTPICKS node holding a new set (the
// caller frees both; null when the set is empty) and no grip set.
int acedSSSetFirst(const ads_name pset, const ads_name unused);
int acedSSGetFirst(resbuf** gset, resbuf** pset);

namespace qned {

// The ids of a set in order (empty for an unknown set).
std::vector<AcDbObjectId> SelectionSetIds(const ads_name ss);
// Sets that were made and not freed yet (to find leaks in tests).
std::size_t OpenSelectionSetCount();

}  // namespace qned

// Filters.
// Tests by group code (texts are wildcard patterns of acutWcMatchEx with
// case ignored; see Host/AcutWcMatch.h):
//   0 or RTDXF0  the entity's DXF class name (LINE, ARC, LWPOLYLINE, ...;
//                the class name for classes without one)
//   100          a class the entity is of, by class name (AcDbCurve, ...)
//   8 layer, 6 linetype, 5 handle (hexadecimal), 410 layout ("Model")
//   62 colour index (256 by layer, 0 by block), 60 visibility (0 visible),
//   370 lineweight, 67 space (0: model space)
//   -3 followed by 1001 nodes: the entity has xdata of an application
//                matching each of the 1001 patterns
// -4 operators:
//   "<AND" ... "AND>", "<OR" ... "OR>"    one or more tests
//   "<XOR" ... "XOR>"                     exactly two
//   "<NOT" ... "NOT>"                     exactly one
//   relational, for the next test: "=" "!=" "/=" "<>" "<" "<=" ">" ">="
//   "*" (always true) "&" (any bit in common) "&=" (all bits of the value);
//   on texts only "=", "*" (match) and "!=" "/=" "<>" (no match).
// Any other group code, an unbalanced group or a wrong operand count makes
// the filter unreadable.

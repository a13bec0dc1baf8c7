#pragma once
// The quantity rules of beams: one rule object serving every beam rule id,
// dispatching each rule to its member.
#include <string>
#include <vector>

#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodGirderTestAccess;

class CCalAlgMethodGirder : public CCalMethod {
public:
    CCalAlgMethodGirder();
    ~CCalAlgMethodGirder() override = default;

    // --- rule dispatch and floor clipping ---
    // (end of rule dispatch and floor clipping)

    // --- base quantities and haunches ---
    // (end of base quantities and haunches)

    // --- junctions and path families ---
    // Once per beam and run: works out how the beam meets its related beams
    // and writes into its bag the slope "XLPD", the per-end junction flags
    // ("iStartInter"/"iEndInter", "iStartExtend"/"iEndExtend",
    // "iNeedMoBanStart"/"iNeedMoBanEnd"), the perpendicular beams
    // "plumbGridObjIdArr", the earthwork part families of foundation beams
    // and the body family ("ExtendSolidPath" ...), then sets
    // "HasNewPolyLine". 1 when it ran or for a beam of type 106 (nothing
    // written); 0 when the mark was already set, or when the beam has no
    // usable "path" (nothing written).
    int CreateNewPathPolyLine(CCalEntity* entity);
    // The priority codes of the beam against `other` at the beam's start and
    // end (0 no decision; > 0 the beam runs through, < 0 it gives way; the
    // magnitude names the deciding test: 11 type 101 over 102, 10 vector
    // mode, 9 width, 8 height and elevation, 7 direction class and list
    // order). 0 when the direction class made the beam give way, else 1.
    int GetJoinPriority(CCalEntity* entity, CCalEntity* other, int& startCode, int& endCode);
    // 1 when the height ranges of the two beams overlap (touching counts).
    int IsHeightOverlap(CCalEntity* entity, CCalEntity* other);
    // Direction class of a one-segment path: -1 not two vertices; 3 a
    // positive bulge above 0.03 or a rise above 0.03; 0 along X; 1 along Y;
    // 2 oblique. A lower class wins over a higher one.
    static int GetPathDirType(const AcDbPolyline* path);
    // Walking the list from the front: 0 when `first` comes first, 1 when
    // `second` does, 2 when neither is in it.
    static int GetListOrder(const std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // The earthwork part families of a foundation beam (types 104, 107,
    // 113): cushion, cushion formwork, excavation, shoring and tamping. Each
    // writes its six keys from the beam's own path ends; 0 (nothing written)
    // for another type or when the beam lacks the part's item.
    int CreateExtendDCPath(CCalEntity* entity);
    int CreateExtendDCMoBanPath(CCalEntity* entity);
    int CreateExtendTFPath(CCalEntity* entity);
    int CreateExtendTFZHPath(CCalEntity* entity);
    int CreateExtendYTDHPath(CCalEntity* entity);
    // Deducts the related walls' axis solids from the item's solids (items
    // 10102, 10103, 10202, 10203, 10502, 10602; rules 3004 to 3007), adding
    // what was removed to the rule's volume and area. 1 when it ran; 0 for
    // another item or rule, or a rule without a description.
    int DoCal_Kou_Qiang(CCalEntity* entity, CCalItem* item, int rule);
    // (end of junctions and path families)

    // --- formwork and plaster faces ---
    // (end of formwork and plaster faces)

private:
    template <int N>
    friend struct CCalAlgMethodGirderTestAccess;

    // --- private: rule dispatch and floor clipping ---
    // (end of private: rule dispatch and floor clipping)

    // --- private: base quantities and haunches ---
    // (end of private: base quantities and haunches)

    // --- private: junctions and path families ---
    // GetJoinPriority with the beam's related-beam list already built.
    int JoinPriorityIn(const std::vector<CCalEntity*>& related, CCalEntity* entity, CCalEntity* other,
                       int& startCode, int& endCode);
    // The beam's related beams: its own type, and for type 101 also 102.
    static std::vector<CCalEntity*> RelatedGirders(CCalEntity* entity);
    // Writes one earthwork part family when the beam is a foundation beam
    // holding one of the items (any item when `items` is empty; with
    // `needsRule` the first such item must have a calculation rule).
    int CreatePartFamily(CCalEntity* entity, const char* prefix, const std::vector<int>& items, bool needsRule);
    // (end of private: junctions and path families)

    // --- private: formwork and plaster faces ---
    // (end of private: formwork and plaster faces)
};

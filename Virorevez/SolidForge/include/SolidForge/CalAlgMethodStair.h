#pragma once
// The quantity rules of stairs (type 403, values by item code from the
// stair's parameter description) and of stair runs (type 408, measured on
// the run's section rebuilt from its run record), with the beams that carry
// a run's ends.
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"
#include "SolidForge/TBData.h"

class AcDbEntity;
class CCalEntity;
class CCalItem;

class CCalAlgMethodStair : public CCalMethod {
public:
    CCalAlgMethodStair();
    ~CCalAlgMethodStair() override = default;

    // --- rule dispatch ---
    // Type 403: the item-code value, then copies of the view's solids (colour
    // 1) to the item and the view's solids released; 1 whatever the rule.
    // Type 408: DoCal_TB. Any other type: 0.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // The type 403 quantity of the item's last id digit from the stair's
    // item-code table; 1, or 0 when no table could be made. A malformed
    // description throws CPropException (reported by the table builder).
    int DoCal_ItemCode(CCalEntity* entity, CCalItem* item);
    // Type 408 by rule: 1037 and 1113 the base quantities, 2059 the top
    // beam's formwork, 2060 the end beams' formwork; 1 for any other rule.
    int DoCal_TB(CCalEntity* entity, CCalItem* item, int ruleId);
    // (end of rule dispatch)

    // --- stair runs ---
    // The base quantity of a run item by its last id digit: projection area
    // and volume, formwork, finish, skirting, soffit, side faces, railing,
    // anti-skid strips. The body measured goes to the item; without one the
    // view's solids are copied. 0 without "BASEPT" or "rotateAngle", for a
    // run kind the digit cannot measure and for a skirting whose formula
    // would divide by zero; else 1.
    int DoCal_TBItem(CCalEntity* entity, CCalItem* item);
    // The stair-well strip beside the run (mm2, not doubled): the gap to an
    // antiparallel run one level up or down, times the runs' overlap along
    // the run, on each side; 0 when there is none.
    double GetWellProjectArea(CCalEntity* entity);
    // (end of stair runs)

    // --- end beams ---
    // Adds "无梁处面层粉刷附加宽度(mm)" x ltk (doubled) to the area when no
    // beam carries the run's high end.
    void AddNoBeamFinishWidth(CCalEntity* entity, CCalItem* item);
    // The formwork of the high-end beam above the run's top, between the
    // run's sides; 1, or 0 without the run's frame or an undescribed rule.
    int DoCal_TopBeamMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    // The formwork of the beams at both ends under the run, less what the
    // run's slab covers; 1, or 0 as DoCal_TopBeamMoBan.
    int DoCal_EndBeamMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    // (end of end beams)

private:
    // --- private: rule dispatch ---
    // Copies of the view's solids to the item, coloured 1 when asked; then
    // the view's solids are released.
    static void CopyViewSolids(CCalEntity* entity, CCalItem* item, bool colour);
    // (end of private: rule dispatch)

    // --- private: stair runs ---
    // Where a run lies: its record, its base point and placement, the
    // down-run direction and the middles of its high and low edges.
    struct RunFrame {
        CTBData data;
        AcGePoint3d base;           // "BASEPT"
        double angle = 0.0;         // "rotateAngle"
        int mirror = 0;             // "bMirror"
        AcGeVector3d perp;          // "vctPerpY", zero when absent
        AcGeMatrix3d place;         // rotation by the angle about the base point
        AcGeVector3d down;          // the placement of (0, -1, 0)
        AcGePoint3d high, low;      // placed, mirrored when "bMirror" is 1
        double PlanLength() const;  // Ln + Lhsn + Lmn + Lln + Lhn
    };
    // Reads the run's frame; 0 when "BASEPT" or "rotateAngle" is absent.
    static int GetRunFrame(CCalEntity* entity, RunFrame& frame);
    // A body built in the run's local frame placed as the run's view places
    // the run's solid.
    static void PlaceBody(const RunFrame& frame, AcDbEntity*& body);
    // (end of private: stair runs)

    // --- private: end beams ---
    // The related entities of the types that the rule names for the run's
    // type (the run's own type once less), in type order; 0 when the rule
    // is not described.
    static int GetCandidates(CCalEntity* entity, int ruleId, std::vector<CCalEntity*>& candidates);
    // The run's frame and the candidates of the rule; 0 without the frame
    // or when the rule is not described.
    static int GetFrameAndCandidates(CCalEntity* entity, int ruleId, RunFrame& frame,
                                     std::vector<CCalEntity*>& candidates);
    // (end of private: end beams)
};

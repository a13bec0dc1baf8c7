// Full-cover mesh on outer walls: one upright face per full-cover border
// kept inside the wall and less its neighbours, and the full cover taken
// out of the strips laid at joints and along paths.
#include <memory>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "RuleErrorLine.h"
#include "MeshSteps.h"

namespace sfmeshcover {

using sfdeductsteps::Factory;

constexpr int kPoleWithCutSolid = 202;

// The upright face of the border between the heights; null when its ends
// coincide or it cannot be made.
AcDbEntity* Cutter(const CGeBorder& border, const AcGeDoubleArray& heights)
{
    return CCreate3DEntity::CreateWall(border.GetBulge(), border.GetPointBegin(), border.GetPointEnd(), heights,
                                       sfmesh::kCutterWidth);
}

// The neighbour's solids the full cover loses to it: a 202 column only its
// deduction solid (none without one).
std::vector<AcDbEntity*> CoverCutters(CCalEntity* nb)
{
    CModelView* view = nb ? nb->GetModelView() : nullptr;
    if (!view) return {};
    if (nb->GetComType() == kPoleWithCutSolid) {
        auto* pole = dynamic_cast<CModelViewPole*>(view);
        AcDbEntity* cut = pole ? pole->GetPoleSubtractSolid() : nullptr;
        if (!cut) return {};
        return {cut};
    }
    return view->GetSolidEntity();
}

// Subtracts each selected border's face from the body.
void CutAlong(const std::vector<CGeBorder>& selected, AcDbEntity*& body, double top, double bottom)
{
    const AcGeDoubleArray heights{top, top, bottom, bottom};
    for (const CGeBorder& border : selected) {
        if (!body) return;
        AcDbEntity* cutter = Cutter(border, heights);
        if (!cutter) continue;
        // A failure leaves the body as the solid service returns it.
        Factory()->booleanOper(CEntityFactory::kSubtract, body, cutter, 0, sfmesh::kTol);
    }
}

constexpr const char* kWallRefused = "墙体实体的布尔运算失败，满铺钢丝网片未按墙体裁剪";

}  // namespace sfmeshcover

int CCalAlgMethodWall::CreateTSWManpuEnt(CCalEntity* entity, CCalItem* item, const std::vector<CGeBorder>& borders,
                                         const AcGeDoubleArray& heights, const std::vector<CCalEntity*>& beams,
                                         const std::vector<CCalEntity*>& columns,
                                         const std::vector<CCalEntity*>& slabs, int& count)
{
    using namespace sfmeshcover;
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view || !item) return 0;
    const std::vector<AcDbEntity*> own = view->GetSolidEntity();
    if (own.size() != 1 || !own.front()) return 0;
    AcDbEntity* wall = own.front();

    for (const CGeBorder& border : borders) {
        if (sfmesh::Near(border.GetPointBegin(), border.GetPointEnd())) continue;
        AcDbEntity* face = Cutter(border, heights);
        if (!face) continue;
        // A wall solid the solid service cannot trust, or an intersection it
        // refuses, leaves the face as built over its border, with an error
        // line for the item.
        AcDbEntity* kept = wall;
        const bool trimmed = Factory()->isSound(wall) &&
                             Factory()->booleanOper(CEntityFactory::kIntersect, face, kept, 1, sfmesh::kTol);
        if (!trimmed) sferrline::Report(entity, item, kWallRefused);
        for (const std::vector<CCalEntity*>* list : {&beams, &columns, &slabs}) {
            for (CCalEntity* nb : *list) {
                if (!face) break;
                for (AcDbEntity* solid : CoverCutters(nb)) {
                    if (!face) break;
                    if (!solid) continue;
                    // A neighbour the solid service refuses is not cut out
                    // and leaves the item an error line.
                    const int done = sfdeductsteps::SubtractInterfering(face, {solid}, sfmesh::kTol).front();
                    if (done == 1)
                        sfdeductsteps::MarkShown(nb, solid);
                    else if (done < 0)
                        sfdeductsteps::ReportRefused(entity, item, nb);
                }
            }
        }
        if (!face) continue;
        CountMeshBody(face, item, nullptr, count, -1);
    }
    return 1;
}

int CCalAlgMethodWall::SubtractManpuAtPoint(const std::vector<CGeBorder>& borders, int flag, AcDbEntity*& body,
                                            AcGePoint3d point, double top, double bottom)
{
    if (flag != 1) return 1;
    std::vector<CGeBorder> selected;
    for (const CGeBorder& border : borders)
        if (border.IsPtOn(point, 1e-6) == 1) selected.push_back(border);
    sfmeshcover::CutAlong(selected, body, top, bottom);
    return 1;
}

int CCalAlgMethodWall::SubtractManpuAlongBx(const std::vector<CGeBorder>& borders, int flag, AcDbEntity*& body,
                                            const CGeBorder& border, double top, double bottom)
{
    if (flag != 1) return 1;
    std::vector<CGeBorder> selected;
    for (const CGeBorder& cover : borders) {
        const int relation = border.GetRelationWith(cover, 1.0);
        if (relation == eGeBorderMeet || relation == eGeBorderAlong) {
            selected.push_back(cover);
        } else if (relation == eGeBorderOnOther) {
            selected.push_back(cover);
            break;
        }
    }
    sfmeshcover::CutAlong(selected, body, top, bottom);
    return 1;
}

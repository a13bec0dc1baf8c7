/*
 * Keeps the 3D solids of one calculation entity and moves, colours, copies and hands them over for
 * display. The solids lie in two lists, and the entity factory's mode decides which one is filled
 * and read, while display operations work on both. GetSolidEntity builds the solids on first
 * demand, and GetNeedShowIDArr passes them to the caller and empties the lists. Solids still held
 * are deleted by ReleaseSolids, which the destructor also runs. The manager at the end creates
 * views by component type.
 */
#include "QuantCore/ModelView.h"
#include "RegisteredClass.h"

#include <string>

#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"
#include "RunStages.h"

IMPLEMENT_DYNCREATE(CModelView, CObject)

namespace {
// A colour from a stored 32-bit colour word, read as the host reads it.
AcCmColor RawColour(unsigned value)
{
    AcCmColor c;
    c.setColor(value);
    return c;
}
}  // namespace

CModelView::CModelView()
{
    m_SolidArr_Mode1.reserve(8);
    m_SolidArr.reserve(8);
}

CModelView::~CModelView() { CModelView::ReleaseSolids(); }

std::vector<AcDbEntity*>& CModelView::CurrentSolids()
{
    // The factory mode must be the same when solids are added and when they are read: one added
    // under mode 1 is not seen by IsGenViewCreate under another mode.
    return CEntityFactory::GetMode() == 1 ? m_SolidArr_Mode1 : m_SolidArr;
}

int CModelView::Show3DModelView_SpecCtrl() { return 1; }

void CModelView::ClearModelViewTrash() {}

int CModelView::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    // This layer serves when the view has no entity to look up a layer for.
    std::string layer = "QN_3DENT";
    if (m_pCalEntity) CProjectCal::Instance()->Get3DLayerName(m_pCalEntity->GetComType(), layer);
    // With show mode 0 nothing is handed over, yet the call succeeds and the solids stay in the
    // view.
    if (m_nShowMode == 0) return 1;
    const AcCmColor colour = RawColour(0xFFFFFF);
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr}) {
        for (AcDbEntity* solid : *arr) {
            if (!solid) continue;
            if (solid->visibility() == AcDb::kInvisible) {
                // A hidden solid is not passed to the caller and its list is cleared below, so
                // this is the last chance to free it.
                delete solid;
                continue;
            }
            QnLayer::SetLayer(solid, layer, colour);
            out.push_back(solid);
        }
        // The pointers are now in the caller's list. If they stayed here too, ReleaseSolids would
        // delete solids that the caller still uses.
        arr->clear();
    }
    return 1;
}

void CModelView::SetModelViewShowMode(int mode)
{
    // The first non-zero mode holds until ReleaseSolids sets it back to 0: after 1, a call with 2
    // changes nothing.
    if (m_nShowMode == 0) m_nShowMode = mode;
}

void CModelView::ShowModelViewEntity()
{
    if (m_nShowMode == 0) return;
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr})
        for (AcDbEntity* solid : *arr)
            if (solid) solid->setVisibility(AcDb::kVisible, true);
}

int CModelView::SetMultiFloor(double height)
{
    // The solids are moved in place, so calls add up: 3000 given twice lifts them by 6000.
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, 0, height));
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr})
        for (AcDbEntity* solid : *arr)
            if (solid) solid->transformBy(move);
    return 1;
}

void CModelView::ReleaseSolids()
{
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr}) {
        for (AcDbEntity* solid : *arr) delete solid;
        arr->clear();
    }
    m_nShowMode = 0;
}

// Builds nothing, so a view that keeps this version returns an empty list from GetSolidEntity
// unless solids were added by other means.
int CModelView::DoGenModelView(AcDbObjectId, int, int) { return 0; }

int CModelView::IsGenViewCreate() { return CurrentSolids().empty() ? 0 : 1; }

void CModelView::AddSolid(AcDbEntity* solid) { CurrentSolids().push_back(solid); }

std::vector<AcDbEntity*> CModelView::GetSolidEntity()
{
    // A component refused for missing or bad values (its error line names
    // them) has no solid: built from a bad value, it would spoil every
    // neighbour it is cut with.
    CPropVariant* refused = nullptr;
    if (CComProp* prop = m_pCalEntity ? m_pCalEntity->GetPropW() : nullptr;
        prop && prop->GetPropW(kMissingParmsKey, refused) && refused)
        return {};
    const int comType = m_pCalEntity ? m_pCalEntity->GetComType() : 0;
    CProjectCal::CCalRunInfo& run = CProjectCal::Instance()->GetCalRunInfo();
    // The run information names this entity before any solid is built, and it is updated even when
    // the solids already exist.
    run.m_nRelComType = comType;
    run.m_RelObjId = m_pCalEntity ? m_pCalEntity->GetAcdbID() : AcDbObjectId();
    // Only the list is copied. The solids themselves still belong to the view and are deleted with
    // it unless they are handed over.
    std::vector<AcDbEntity*> copy = CurrentSolids();
    // Generation runs when the current mode's list is empty, so a view whose build gave no solid
    // tries again on the next call. Without an entity the type is 0 and nothing is built.
    if (copy.empty() && comType != 0) {
        runstages::Scope stage(runstages::Stage::Views);
        DoGenModelView(AcDbObjectId(), m_nComID, comType);
        copy = CurrentSolids();
    }
    return copy;
}

// Works on a drawing object opened by its id, not on the solids held by this view; a null id or a
// failed open returns 0.
int CModelView::SetVisibility(AcDbObjectId objId, int show)
{
    if (objId.isNull()) return 0;
    TQnAcDbOpenAcTion<AcDbEntity> open;
    AcDbEntity* ent = nullptr;
    if (open.Open(ent, objId, AcDb::kForWrite, false, __FILE__, __LINE__) != Acad::eOk || !ent) return 0;
    ent->setVisibility(show ? AcDb::kVisible : AcDb::kInvisible, true);
    return 1;
}

int CModelView::CloneModelView(const std::vector<double>& heights)
{
    std::string layer;
    if (!m_pCalEntity || !CProjectCal::Instance()->Get3DLayerName(m_pCalEntity->GetComType(), layer)) return 0;
    const AcCmColor colour = RawColour(0xFFFFFF);
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, m_pCalEntity->GetFloorLDMBG()));
    CEntityFactory* factory = CEntityFactory::Instance();
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr}) {
        // Copies are collected apart because adding them to the list during the loop would
        // invalidate its iterators.
        std::vector<AcDbEntity*> copies;
        for (AcDbEntity* solid : *arr) {
            if (!solid) continue;
            for (double h : heights) {
                AcDbEntity* copy = factory->clone(solid);
                if (!copy) continue;
                copy->setVisibility(AcDb::kVisible, true);
                // The copy is made before the original is lifted, so h counts from the unlifted
                // position. With heights 3000 and 6000 and a floor elevation of 500, a solid at 0
                // gives copies at 3000 and 6000 and itself ends at 500.
                copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, h)));
                QnLayer::SetLayer(copy, layer, colour);
                // Set after the layer call, which is also given a colour, so that the copy ends
                // with the colour index of its original.
                copy->setColorIndex(solid->colorIndex(), true);
                copies.push_back(copy);
            }
            solid->transformBy(lift);
        }
        // From here on the copies are treated like the originals: shown, coloured and released
        // with them.
        arr->insert(arr->end(), copies.begin(), copies.end());
    }
    return 1;
}

void CModelView::SetModelViewColor(int flag)
{
    AcCmColor colour;
    if (flag != 0) {
        // Any non-zero flag gives index 0, which AutoCAD reads as ByBlock; only flag 0 looks up
        // the project's colour.
        colour.setColorIndex(0);
    } else {
        // A type the project gives no display colour keeps its 3D layer's
        // colour: a colour word of 0 would draw it black, unseen on the
        // display's dark ground.
        int value = 0;
        if (m_pCalEntity && CAccessProject_LayerInfoTable().GetShowColor(m_pCalEntity->GetComType(), value, -1000))
            colour = RawColour(static_cast<unsigned>(value));
        else
            colour.setByLayer();
    }
    // Only solids present now are coloured; those added later keep their own colour until the next
    // call.
    for (auto* arr : {&m_SolidArr_Mode1, &m_SolidArr})
        for (AcDbEntity* solid : *arr)
            if (solid) solid->setColor(colour, true);
}

// ---------------------------------------------------------------- registry

CModelViewManager* CModelViewManager::m_instance = nullptr;

CModelViewManager* CModelViewManager::Instance()
{
    if (!m_instance) m_instance = new CModelViewManager();
    return m_instance;
}

void CModelViewManager::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

CModelViewManager::~CModelViewManager() = default;

// A later registration for the same type replaces the earlier class, and views created before that
// are not affected.
void CModelViewManager::RegisterModelView(int comType, CRuntimeClass* rc) { m_map[comType] = rc; }

CModelView* CModelViewManager::NewModelView(int comType)
{
    return QcNewRegistered<CModelView>(m_map, comType);
}

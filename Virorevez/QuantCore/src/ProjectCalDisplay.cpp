// The driver's side of the 3D display: the display layers, the display
// entities of a drawing, and the way back to plan display.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "ClassLib/StructuredException.h"
#include "CadGlue/QnLayer.h"
#include "CadGlue/QnXdataFlag.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AdsDef.h"
#include "Planlines/CAxisExport.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/ProjectShowModelView.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SharedPanels/CProjectVar.h"
#include "SolidMaker/Custom3dEnt.h"
#include "SolidMaker/EntityFactory.h"

namespace {

constexpr int kNoFloor = -1000;
constexpr int kErrorCode = 1000;
const int kNoModelViewTypes[] = {301, 702, 704, 705, 707, 505};

// A colour word as the layer table stores it, read as the host reads it.
AcCmColor ColourOf(int word)
{
    AcCmColor colour;
    colour.setColor(static_cast<std::uint32_t>(word));
    return colour;
}

// The live entity ids of a database's model space, in drawing order. On
// failure one message goes to the message sink and the result is 0.
int ModelSpaceIds(AcDbDatabase* db, std::vector<AcDbObjectId>& ids)
{
    AcDbBlockTable* table = nullptr;
    const Acad::ErrorStatus es = db ? db->getBlockTable(table, AcDb::kForRead) : Acad::eNoDatabase;
    if (es != Acad::eOk || !table) {
        SL_UIFunction::sendErrorMsg(fmt::format("{} {}", "Error getting BlockTable of DWG", static_cast<int>(es)),
                                    kErrorCode);
        return 0;
    }
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus spaceEs = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (spaceEs != Acad::eOk || !space) {
        SL_UIFunction::sendErrorMsg("Error getting model space of DWG", kErrorCode);
        return 0;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk || !it) {
        space->close();
        SL_UIFunction::sendErrorMsg("Error iterating model space of DWG", kErrorCode);
        return 0;
    }
    for (it->start(); !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk && id.isValid() && !id.isErased()) ids.push_back(id);
    }
    delete it;
    space->close();
    return 1;
}

// Runs `visit` on every model space entity that can be opened for write
// (the entity is closed afterwards); 0 when model space cannot be read.
template <class Visit>
int ForEachWritableEntity(AcDbDatabase* db, Visit visit)
{
    std::vector<AcDbObjectId> ids;
    if (!ModelSpaceIds(db, ids)) return 0;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk || !ent) continue;
        visit(id, ent);
        ent->close();
    }
    return 1;
}

// The display mark of an entity that is open already.
bool HasShowMark(const AcDbEntity* ent)
{
    resbuf* data = ent->xData(CProjectCal::kShowEntityApp);
    if (!data) return false;
    bool marked = false;
    for (const resbuf* rb = data->rbnext; rb; rb = rb->rbnext)
        if (rb->restype == 1070) {
            marked = rb->resval.rint == 1;
            break;
        }
    acutRelRb(data);
    return marked;
}

}  // namespace

int CProjectCal::ClearEntityInfo()
{
    // Each release runs even when one before it fails, so no floor's
    // entities, elevations or move vector outlive it; a failure is told.
    const auto release = [](void (*step)(CProjectCal*), CProjectCal* cal) {
        try {
            step(cal);
        } catch (const CStructuredException&) {
            throw;
        } catch (const std::exception& e) {
            SL_UIFunction::sendErrorMsg(fmt::format("清除计算数据出错!{}", e.what()), 1000);
        } catch (...) {
            SL_UIFunction::sendErrorMsg("清除计算数据出错!", 1000);
        }
    };
    release([](CProjectCal*) { CCalEntitesManager::Release(); }, this);
    release([](CProjectCal* cal) { cal->Del3dModelEntity(); }, this);
    release([](CProjectCal*) {
        if (CEntityModeManager* modes = CEntityModeManager::Instance()) modes->ReSetValueInfo();
    }, this);
    release([](CProjectCal*) { CQNTran3DEntityService::Release(); }, this);
    return 1;
}

void CProjectCal::CreateShowLayer()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!QnLayer::HasLayer(kDefault3DLayer, db))
        QnLayer::CreateNewLayer(kDefault3DLayer, ColourOf(0x00FFFFFF), nullptr, 0, db);
    QnLayer::HideLayer(kDefault3DLayer, 0, db);
    CAccessProject_LayerInfoTable table;
    for (const auto& [type, name] : m_3DLayerMap) {
        if (QnLayer::HasLayer(name, db)) continue;
        int word = 0;
        if (!table.GetShowColor(type, word, kNoFloor)) word = 0;
        QnLayer::CreateNewLayer(name, ColourOf(word), nullptr, 0, db);
    }
}

int CProjectCal::AddShowEntityToDbs(std::vector<AcDbEntity*>& entities, AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    const int added = CEntityFactory::Instance()->AddEntityToDbs(entities, db, &ids);
    for (const AcDbObjectId& id : ids) QnFun::dat::SetXdataFlag(id, kShowEntityApp, 1);
    return added;
}

int CProjectCal::IsShowEntity(AcDbObjectId id) { return QnFun::dat::GetXdataFlag(id, kShowEntityApp) == 1 ? 1 : 0; }

// A polyline on the default layer goes only when a run added it (the user
// may draw on that layer too); custom 3D solids are display entities alone.
void CProjectCal::Del3dModelEntity()
{
    ForEachWritableEntity(acdbCurDwg(), [](const AcDbObjectId&, AcDbEntity* ent) {
        if (CCustom3dEnt::cast(ent)) {
            ent->erase();
            return;
        }
        const std::string layer = ent->layer();
        if (layer.empty()) return;
        if (layer == kDefault3DLayer && AcDbPolyline::cast(ent) && HasShowMark(ent)) ent->erase();
    });
}

void CProjectCal::ReFreshShow_2D()
{
    CTiming timing("全平面显示", 1, "全局统计", 0);
    if (!CProjectVar::Instance()->IsCurMultiView()) {
        CEnt3DEdit::Plane3D();
        Show3DOn(acdbHostApplicationServices()->workingDatabase(), 0);
    }
    const int floor = CSLComponentManager::Instance()->GetCurFloorID();
    ClearEntityInfo();
    Del3dModelEntity();
    CEntityFactory::ClearUpMemory();
    double twist = 0.0;
    if (!SL_UIFunction::GetCurDWG_ViewTwist(twist)) twist = 0.0;
    if (std::fabs(twist) > 0.0001)
        SL_UIFunction::SetCurDWG_ViewTwist(0.0);
    else
        SL_UIFunction::sendCmdLine("plan c", 1);
    SL_UIFunction::sendCmdLine("shademode 2D", 1);
    if (floor != kNoFloor) CAxisExport::HideAM(0);
}

int CProjectCal::Show3DOn(AcDbDatabase* db, int flag)
{
    if (!db) return 0;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return 0;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk || !space) return 0;
    const std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    for (const AcDbObjectId& id : ids)
        if (id.isValid() && !id.isErased()) CEnt3DEdit::Set3DShow(id, flag);
    return 1;
}

int CProjectCal::ShowAllFloor_V2() { return GetProjectShowModelView()->ShowAllFloor(); }

void CProjectCal::FiltNoShowModelView(std::vector<SComIndi>& records)
{
    std::erase_if(records, [](const SComIndi& r) {
        return std::find(std::begin(kNoModelViewTypes), std::end(kNoModelViewTypes), r.m_nComType) !=
               std::end(kNoModelViewTypes);
    });
}

int CProjectCal::GetCurDWG3dEntityMap(std::map<AcDbObjectId, AcDbObjectId>& entities)
{
    return ForEachWritableEntity(acdbCurDwg(), [&](const AcDbObjectId& id, AcDbEntity* ent) {
        const std::string layer = ent->layer();
        if (!layer.empty() && m_LayerName2ComType.count(layer)) entities.emplace(id, id);
    });
}

std::string CProjectCal::TransParms(int, int, const std::string& value)
{
    if (value != "设计室外地坪") return value;
    std::string elevation;
    CAccessProject_ProjectInfoTable().GetProjectSWSJDPBG(elevation);
    if (CAccessProject_FloorTable().CheckUnderBaseFloor()) elevation = "0";
    // Written whole: a fixed buffer would cut a large value's digits off.
    return fmt::format("{:f}", std::atof(elevation.c_str()) * 1000.0);
}

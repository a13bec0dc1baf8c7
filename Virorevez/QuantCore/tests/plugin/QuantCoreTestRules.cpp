// A plug-in of test rules for the calculation commands, loaded after
// QuantCore. At load it registers:
//   - a base rule under every base rule number of the installation's default
//     calculation rules: volume Width x Length x Height (mm3) of the
//     component's property bag (0 when one of them is missing);
//   - a box model view for every component type of those rules: the plan
//     extents of the drawing object raised by the component's Height (or
//     the floor height), so that the 3D displays have solids to draw;
//   - a property bag that asks the progress window to stop while the floor
//     named by QN_TESTRULES_STOP (a floor id) is being initialised.
// The base rule faults (writes through a null pointer) for the component
// whose id QN_TESTRULES_FAULT names, and fails (throws a property exception)
// for the one QN_TESTRULES_FAIL names; with QN_TESTRULES_STATE set it prints
// the host's state at its first run on each floor (see below), so that a
// test sees the command's scopes.
// Group "QNTESTRULES":
//   QNTESTAXIS   creates the axis marker layer in the current drawing (shown)
//   QNTESTSTATE  prints "测试状态: SAVETIME=<n> 轴号隐藏=<0|1|-> 楼层=<id>"
// At unload it takes back what it registered and releases the entity store,
// whose entities may hold its objects.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CPropException.h"
#include "PartOps/CRegistOpSingle.h"
#include "Planlines/CAxisExport.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/RuleDataSets.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "ShapeKinds/QnComEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnMfcFun.h"

namespace {

constexpr const char* kGroup = "QNTESTRULES";

int EnvInt(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : -1;
}

int SaveTime()
{
    resbuf value{};
    return acedGetVar("SAVETIME", &value) == RTNORM ? value.resval.rint : -1;
}

double PropDouble(CCalEntity* entity, const char* key, bool& found)
{
    found = false;
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    CPropVariant* value = nullptr;
    if (!prop || prop->GetPropW(key, value) != 1 || !value) return 0.0;
    found = true;
    return value->GetAsDouble();
}

// Plan extents of a drawing object: 1 and the box, else 0.
int PlanBox(const AcDbObjectId& id, AcGePoint3d& lo, AcGePoint3d& hi)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return 0;
    AcDbExtents box;
    if (ent->getGeomExtents(box) != Acad::eOk) return 0;
    lo = box.minPoint();
    hi = box.maxPoint();
    return 1;
}

// Every component entity, whatever its kind.
class AnyComponentOp : public CGjOp {
public:
    int GetComId(const AcDbObjectId& id, int& comId) override
    {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        const QnComEntity* com = ent.openStatus() == Acad::eOk ? QnComEntity::Of(ent.object()) : nullptr;
        if (!com) return 0;
        comId = com->ComIdValue();
        return 1;
    }
    int SetComId(const AcDbObjectId& id, int comId) override
    {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        QnComEntity* com = ent.openStatus() == Acad::eOk ? QnComEntity::Of(ent.object()) : nullptr;
        return com ? com->SetComIdValue(comId) : 0;
    }
    int CheckId(const AcDbObjectId& id) override
    {
        int comId = 0;
        return GetComId(id, comId);
    }
    int CheckComType(int type) override { return type > 0 ? 1 : 0; }
    int GetFilter(resbuf*& filter) override
    {
        filter = nullptr;
        return 0;
    }
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override
    {
        AcGePoint3d lo, hi;
        if (!PlanBox(id, lo, hi)) return 0;
        points = {AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(hi.x, lo.y, 0), AcGePoint3d(hi.x, hi.y, 0),
                  AcGePoint3d(lo.x, hi.y, 0)};
        bulges.assign(4, 0.0);
        return 1;
    }
};
AnyComponentOp g_anyComponent;
constexpr CRegistOpSingle::EOpSingle_T kOpType = CRegistOpSingle::eOpOtherSolid;

// The state of the host while a command runs, printed at the first rule run
// on each floor: "测试规则: 楼层=<id> SAVETIME=<n> 轴号隐藏=<0|1|->".
int g_nStateFloor = -2000;

std::string MarkersHidden()
{
    return QnLayer::HasLayer(CAxisExport::MarkerLayer) ? std::to_string(QnLayer::IsLayerHide(CAxisExport::MarkerLayer))
                                                      : "-";
}

class BoxVolumeRule : public CCalAlgRule {
public:
    int DoCal(CCalEntity* entity, CCalItem*, int) override
    {
        const int floor = CSLComponentManager::Instance()->GetCurFloorID();
        if (floor != g_nStateFloor && EnvInt("QN_TESTRULES_STATE") == 1) {
            g_nStateFloor = floor;
            acutPrintf("\n测试规则: 楼层=%d SAVETIME=%d 轴号隐藏=%s", floor, SaveTime(), MarkersHidden().c_str());
        }
        if (entity && entity->GetComID() == EnvInt("QN_TESTRULES_FAULT")) {
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
        }
        if (entity && entity->GetComID() == EnvInt("QN_TESTRULES_FAIL")) throw CPropException("测试规则失败", 1);
        bool w = false, l = false, h = false;
        const double volume =
            PropDouble(entity, CComParmsSet_ParmName::Width, w) * PropDouble(entity, CComParmsSet_ParmName::Length, l) *
            PropDouble(entity, CComParmsSet_ParmName::Height, h);
        SetVolume(w && l && h ? volume : 0.0);
        SetCalFormula(w && l && h ? "W*L*H" : "");
        return 1;
    }
};

// A box of the drawing object's plan extents, Height (else 3000) tall.
class BoxModelView : public CModelView {
    DECLARE_DYNCREATE(BoxModelView)
public:
    int DoGenModelView(AcDbObjectId objId, int, int) override
    {
        AcGePoint3d lo, hi;
        if (!PlanBox(objId, lo, hi)) return 0;
        if (hi.x - lo.x < 1.0 || hi.y - lo.y < 1.0) return 0;
        bool found = false;
        double height = PropDouble(GetCalEntity(), CComParmsSet_ParmName::Height, found);
        if (!found || height <= 0.0) height = 3000.0;
        const AcGePoint3dArray pts = {AcGePoint3d(lo.x, lo.y, lo.z), AcGePoint3d(hi.x, lo.y, lo.z),
                                      AcGePoint3d(hi.x, hi.y, lo.z), AcGePoint3d(lo.x, hi.y, lo.z)};
        AcDbEntity* solid = CEntityFactory::Instance()->extrude(pts, AcGeDoubleArray(4, 0.0), pts[0],
                                                                AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, height));
        if (!solid) return 0;
        AddSolid(solid);
        return 1;
    }
};
IMPLEMENT_DYNCREATE(BoxModelView, CModelView)

// Asks the run to stop while the floor named by QN_TESTRULES_STOP initialises.
class StoppingProp : public CComProp {
    DECLARE_DYNCREATE(StoppingProp)
public:
    void InitProp(const AcDbObjectId& id, int comId, int comType) override
    {
        CComProp::InitProp(id, comId, comType);
        const int floor = EnvInt("QN_TESTRULES_STOP");
        if (floor >= 0 && CSLComponentManager::Instance()->GetCurFloorID() == floor)
            QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
    }
};
IMPLEMENT_DYNCREATE(StoppingProp, CComProp)

BoxVolumeRule* g_pRule = nullptr;
std::set<int> g_types;

// Registers the rule under type family x 1,000,000 + base rule number, for
// every base rule number (1001-1199), on every type that has a base rule in
// the default rules ("基本规则", parameter ids T..01): a bill line may choose
// a base rule the installation does not list.
void RegisterRules()
{
    NDataModelDataSet* rules = CQDDE_JSGZ_Controler::Instance()->GetQDDEJSGZDataSet();
    if (!rules) return;
    for (int row = 1; row <= rules->GetRowCount(); ++row) {
        const std::string parmId = rules->GetAsString(CRuleParmDataSet::ParmID, row);
        if (parmId.size() != 7 || parmId.compare(5, 2, "01") != 0) continue;
        for (const char* field : {CRuleParmDataSet::Value, CRuleParmDataSet::DefValue, CRuleParmDataSet::ListData})
            if (std::atoi(rules->GetAsString(field, row).c_str()) / 1000 == 1)
                g_types.insert(std::atoi(parmId.substr(0, 3).c_str()));
    }
    std::vector<unsigned> ids;
    for (int type : g_types)
        for (int ruleNo = 1001; ruleNo <= 1199; ++ruleNo)
            ids.push_back(static_cast<unsigned>(CProjectCal::ComposeCalRuleId(type, ruleNo)));
    CRegistOpSingle::RegistMe(kOpType, &g_anyComponent);
    g_pRule = new BoxVolumeRule;
    CCalAlgRuleLib::Instance()->RegisterCalAlgRule(ids, g_pRule);
    for (int type : g_types) {
        CModelViewManager::Instance()->RegisterModelView(type, RUNTIME_CLASS(BoxModelView));
        CComPropObjManager::Instance()->RegisterComPropRuntimeClass(type, RUNTIME_CLASS(StoppingProp));
    }
}

void UnregisterRules()
{
    CCalEntitesManager::Release();
    CRegistOpSingle::UnRegistMe(kOpType, &g_anyComponent);
    if (g_pRule) CCalAlgRuleLib::Instance()->RemoveCalAlgRule(g_pRule);
    g_pRule = nullptr;
    for (int type : g_types) {
        CModelViewManager::Instance()->RegisterModelView(type, nullptr);
        CComPropObjManager::Instance()->RegisterComPropRuntimeClass(type, nullptr);
    }
    g_types.clear();
}

void AxisCommand()
{
    QnLayer::CreateNewLayer(CAxisExport::MarkerLayer, AcCmColor());
    QnLayer::HideLayer(CAxisExport::MarkerLayer, 0);
}

void StateCommand()
{
    acutPrintf("\n测试状态: SAVETIME=%d 轴号隐藏=%s 楼层=%d", SaveTime(), MarkersHidden().c_str(),
               CSLComponentManager::Instance()->GetCurFloorID());
    g_nStateFloor = -2000;
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        RegisterRules();
        acedRegCmds->addCommand(kGroup, "QNTESTAXIS", "QNTESTAXIS", ACRX_CMD_MODAL, &AxisCommand);
        acedRegCmds->addCommand(kGroup, "QNTESTSTATE", "QNTESTSTATE", ACRX_CMD_MODAL, &StateCommand);
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup(kGroup);
        UnregisterRules();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

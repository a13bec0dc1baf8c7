#include "SolidForge/RegisterCalClasses.h"

#include <initializer_list>
#include <vector>

#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ZoomSelect.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlgMethodBody.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/CalAlgMethodFace.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlgMethodLine.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/ComPropApron.h"
#include "SolidForge/ComPropBal_Awning.h"
#include "SolidForge/ComPropBase.h"
#include "SolidForge/ComPropBoard.h"
#include "SolidForge/ComPropBody.h"
#include "SolidForge/ComPropDoor.h"
#include "SolidForge/ComPropDrain.h"
#include "SolidForge/ComPropFace.h"
#include "SolidForge/ComPropFlooring.h"
#include "SolidForge/ComPropGirder.h"
#include "SolidForge/ComPropHJD.h"
#include "SolidForge/ComPropHandrail.h"
#include "SolidForge/ComPropLine.h"
#include "SolidForge/ComPropLinetypeCom.h"
#include "SolidForge/ComPropMetope_Cylinder.h"
#include "SolidForge/ComPropOutWin.h"
#include "SolidForge/ComPropPole.h"
#include "SolidForge/ComPropRamp.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ComPropStair.h"
#include "SolidForge/ComPropStep.h"
#include "SolidForge/ComPropSunshade_Roofing.h"
#include "SolidForge/ComPropTigerWin.h"
#include "SolidForge/ComPropWall.h"
#include "SolidForge/ComPropWindowsill.h"
#include "SolidForge/ComPropYTYPZS.h"
#include "SolidForge/ComPropZhuMao.h"
#include "SolidForge/EntityModeBase.h"
#include "SolidForge/EntityModeBoard.h"
#include "SolidForge/EntityModeGrider.h"
#include "SolidForge/EntityModeSTJSJ.h"
#include "SolidForge/EntityModeWall.h"
#include "SolidForge/ModelViewApron.h"
#include "SolidForge/ModelViewBWC.h"
#include "SolidForge/ModelViewBal_Awning.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidForge/ModelViewBody.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewHJD.h"
#include "SolidForge/ModelViewHandrail.h"
#include "SolidForge/ModelViewLinetypeCom.h"
#include "SolidForge/ModelViewOutWin.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidForge/ModelViewRamp.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidForge/ModelViewStair.h"
#include "SolidForge/ModelViewStep.h"
#include "SolidForge/ModelViewSunshade_Roofing.h"
#include "SolidForge/ModelViewTigerWin.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidForge/ModelViewWindowsill.h"
#include "SolidForge/ModelViewYTYPZS.h"
#include "SolidForge/ModelViewZhuMao.h"
#include "SolidForge/ZoomSelectBase.h"
#include "SolidForge/ZoomSelectDecorate.h"
#include "SolidForge/ZoomSelectGirder.h"
#include "SolidForge/ZoomSelectPole.h"
#include "SolidForge/ZoomSelectSTJSJ.h"
#include "SolidForge/ZoomSelectWall.h"
#include "SolidForge/ZoomSelectYTYPZS.h"

namespace sfreg {

using Types = std::vector<int>;

// Type ids from `first` to `last`, inclusive.
Types Span(int first, int last)
{
    Types ids;
    for (int t = first; t <= last; ++t) ids.push_back(t);
    return ids;
}

void ComProps(const Types& types, CRuntimeClass* rc)
{
    for (int t : types) CComPropObjManager::Instance()->RegisterComPropRuntimeClass(t, rc);
}
void ModelViews(const Types& types, CRuntimeClass* rc)
{
    for (int t : types) CModelViewManager::Instance()->RegisterModelView(t, rc);
}
void EntityModes(const Types& types, CRuntimeClass* rc)
{
    for (int t : types) CEntityModeManager::Instance()->RegisterEntityMode(t, rc);
}
void ZoomSelects(const Types& types, CRuntimeClass* rc)
{
    for (int t : types) CZoomSelectManager::Instance()->RegisterZoomSelect(t, rc);
}

// Rule ids from `first` to `last` inclusive, or one id.
struct IdRange {
    IdRange(unsigned id) : first(id), last(id) {}
    IdRange(unsigned from, unsigned to) : first(from), last(to) {}
    unsigned first, last;
};

// A rule list: the ranges one after the other, in the order given.
std::vector<unsigned> RuleIds(std::initializer_list<IdRange> ranges)
{
    std::vector<unsigned> ids;
    for (const IdRange& r : ranges)
        for (unsigned id = r.first; id <= r.last; ++id) ids.push_back(id);
    return ids;
}

// The library owns the rule object from here on.
void RegisterRule(const std::vector<unsigned>& ids, CCalAlgRule* rule)
{
    CCalAlgRuleLib::Instance()->RegisterCalAlgRule(ids, rule);
}

// Beam types with a loader and a view (103 has neither).
const Types kBeams = {101, 102, 104, 105, 106, 107, 108, 111, 112, 113};
const Types kBeamsWithElevation = {101, 102, 103, 104, 105, 106, 107, 108, 111, 112, 113};

}  // namespace sfreg

void RegisterWallCalClasses()
{
    using namespace sfreg;
    const Types walls = Span(302, 309);
    ComProps(Types{301}, RUNTIME_CLASS(CComPropWall));
    ComProps(walls, RUNTIME_CLASS(CComPropWall));
    EntityModes(walls, RUNTIME_CLASS(CEntityModeWall));
    ModelViews(walls, RUNTIME_CLASS(CModelViewWall));
    ZoomSelects(walls, RUNTIME_CLASS(CZoomSelectWall));

    RegisterRule(RuleIds({{3001001, 3001050}, {3002001, 3002058}, {3003001, 3003136}}),
                 new CCalAlgMethodWall);
}

void RegisterGirderCalClasses()
{
    using namespace sfreg;
    ZoomSelects(kBeamsWithElevation, RUNTIME_CLASS(CZoomSelectGirder));
    EntityModes(kBeamsWithElevation, RUNTIME_CLASS(CEntityModeGrider));
    ComProps(kBeams, RUNTIME_CLASS(CComPropGirder));
    ModelViews(kBeams, RUNTIME_CLASS(CModelViewGrider));

    RegisterRule(RuleIds({{1001012, 1001102}, 1002020, 1002021, 1002028, {1003001, 1003135}}),
                 new CCalAlgMethodGirder);
}

void RegisterBoardCalClasses()
{
    using namespace sfreg;
    const Types slabs = {401, 402, 404, 405, 406};
    const Types stairs = {403, 408};
    ComProps(slabs, RUNTIME_CLASS(CComPropBoard));
    ComProps(stairs, RUNTIME_CLASS(CComPropStair));
    EntityModes(slabs, RUNTIME_CLASS(CEntityModeBoard));
    ModelViews(slabs, RUNTIME_CLASS(CModelViewBoard));
    ModelViews(stairs, RUNTIME_CLASS(CModelViewStair));

    RegisterRule(RuleIds({{4001033, 4001036}, 4002005, 4002025, 4002051, {4003001, 4003113}}),
                 new CCalAlgMethodBoard);

    RegisterRule(RuleIds({4001037, 4001113, 4002059, 4002060}), new CCalAlgMethodStair);
}

void RegisterPoleCalClasses()
{
    using namespace sfreg;
    const Types columns = {201, 202, 203, 204};
    ComProps(columns, RUNTIME_CLASS(CComPropPole));
    ComProps(Types{205}, RUNTIME_CLASS(CComPropZhuMao));
    ModelViews(columns, RUNTIME_CLASS(CModelViewPole));
    ModelViews(Types{205}, RUNTIME_CLASS(CModelViewZhuMao));
    ZoomSelects(Types{201, 202, 203, 204, 205}, RUNTIME_CLASS(CZoomSelectPole));

    RegisterRule(RuleIds({{2001007, 2001114}, 2002002, {2003003, 2003132}}), new CCalAlgMethodPole);
}

void RegisterBaseCalClasses()
{
    using namespace sfreg;
    Types foundations = Span(501, 509);
    foundations.push_back(512);
    const Types pits = {510, 511};
    ComProps(foundations, RUNTIME_CLASS(CComPropBase));
    ComProps(pits, RUNTIME_CLASS(CComPropSTJSJ));
    ZoomSelects(foundations, RUNTIME_CLASS(CZoomSelectBase));
    ZoomSelects(pits, RUNTIME_CLASS(CZoomSelectSTJSJ));
    EntityModes(foundations, RUNTIME_CLASS(CEntityModeBase));
    EntityModes(pits, RUNTIME_CLASS(CEntityModeSTJSJ));
    ModelViews(foundations, RUNTIME_CLASS(CModelViewBase));
    ModelViews(pits, RUNTIME_CLASS(CModelViewSTJSJ));

    RegisterRule(RuleIds({{5001017, 5001114}, {5002020, 5002048}, {5003001, 5003134}}),
                 new CCalAlgMethodBase);
}

void RegisterDoorCalClasses()
{
    using namespace sfreg;
    const Types doors = {601, 602, 603, 607};
    const Types bayWindows = {604, 605};
    ComProps(doors, RUNTIME_CLASS(CComPropDoor));
    ComProps(bayWindows, RUNTIME_CLASS(CComPropOutWin));
    ComProps(Types{606}, RUNTIME_CLASS(CComPropTigerWin));
    ComProps(Types{608}, RUNTIME_CLASS(CComPropWindowsill));
    ModelViews(doors, RUNTIME_CLASS(CModelViewDoor));
    ModelViews(bayWindows, RUNTIME_CLASS(CModelViewOutWin));
    ModelViews(Types{606}, RUNTIME_CLASS(CModelViewTigerWin));
    ModelViews(Types{608}, RUNTIME_CLASS(CModelViewWindowsill));

    // 6001029 comes after the range, as the rule list has always had it.
    RegisterRule(RuleIds({{6001049, 6001101}, 6001029, 6002020, {6003006, 6003082}}), new CCalAlgMethodDoor);
}

void RegisterSporadicCalClasses()
{
    using namespace sfreg;
    ZoomSelects(Types{815}, RUNTIME_CLASS(CZoomSelectYTYPZS));

    const Types balconies = {801, 802};
    const Types lineTypes = {805, 811, 813, 814, 816, 817};
    ComProps(balconies, RUNTIME_CLASS(CComPropBal_Awning));
    ComProps(Types{803}, RUNTIME_CLASS(CComPropHandrail));
    ComProps(Types{804}, RUNTIME_CLASS(CComPropApron));
    ComProps(lineTypes, RUNTIME_CLASS(CComPropLinetypeCom));
    ComProps(Types{812}, RUNTIME_CLASS(CComPropLinetypeCom));
    ComProps(Types{806}, RUNTIME_CLASS(CComPropStep));
    ComProps(Types{807}, RUNTIME_CLASS(CComPropRamp));
    ComProps(Types{808}, RUNTIME_CLASS(CComPropDrain));
    ComProps(Types{809}, RUNTIME_CLASS(CComPropHJD));
    ComProps(Types{815}, RUNTIME_CLASS(CComPropYTYPZS));
    // 812 keeps the base view, unlike its line-type siblings.
    ModelViews(balconies, RUNTIME_CLASS(CModelViewBal_Awning));
    ModelViews(Types{803}, RUNTIME_CLASS(CModelViewHandrail));
    ModelViews(Types{804}, RUNTIME_CLASS(CModelViewApron));
    ModelViews(lineTypes, RUNTIME_CLASS(CModelViewLinetypeCom));
    ModelViews(Types{806}, RUNTIME_CLASS(CModelViewStep));
    ModelViews(Types{807}, RUNTIME_CLASS(CModelViewRamp));
    ModelViews(Types{808}, RUNTIME_CLASS(CModelViewDrain));
    ModelViews(Types{809}, RUNTIME_CLASS(CModelViewHJD));
    ModelViews(Types{815}, RUNTIME_CLASS(CModelViewYTYPZS));

    RegisterRule(RuleIds({8001001, 8001026, 8001027, 8001029, 8001040, 8001044, 8001089, 8001091, 8001092,
                          8001103, {8001107, 8001113}, 8001115, 8001116, 8001120, {8002001, 8002024},
                          {8003001, 8003117}}),
                 new CCalAlgMethodSporadicCom);
}

void RegisterDecorateCalClasses()
{
    using namespace sfreg;
    const Types wallFinishes = {704, 705, 707};
    ComProps(Types{702}, RUNTIME_CLASS(CComPropFlooring));
    ComProps(wallFinishes, RUNTIME_CLASS(CComPropMetope_Cylinder));
    ComProps(Types{710, 711}, RUNTIME_CLASS(CComPropSunshade_Roofing));
    ComProps(Types{712}, RUNTIME_CLASS(CComPropMetope_Cylinder));
    ModelViews(Types{710, 711}, RUNTIME_CLASS(CModelViewSunshade_Roofing));
    ModelViews(Types{712}, RUNTIME_CLASS(CModelViewBWC));
    ZoomSelects(Types{704, 705, 707, 712}, RUNTIME_CLASS(CZoomSelectDecorate));

    RegisterRule(RuleIds({{7001087, 7001090}, 7001115, {7002001, 7002061}, {7003001, 7003138}}),
                 new CCalAlgMethodDecorate);
}

void RegisterLineFaceBodyCalClasses()
{
    using namespace sfreg;
    ComProps(Types{902}, RUNTIME_CLASS(CComPropLine));
    ComProps(Types{903}, RUNTIME_CLASS(CComPropFace));
    ComProps(Types{904}, RUNTIME_CLASS(CComPropBody));
    ModelViews(Types{904}, RUNTIME_CLASS(CModelViewBody));

    RegisterRule(RuleIds({9001094}), new CCalAlgMethodLine);
    RegisterRule(RuleIds({9001095}), new CCalAlgMethodFace);
    RegisterRule(RuleIds({9001093, 9001096, 9001097}), new CCalAlgMethodBody);
}

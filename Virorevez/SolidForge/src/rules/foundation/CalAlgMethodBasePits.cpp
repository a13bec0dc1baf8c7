// The set-up steps of pits (510) and sump wells (511): the raft that holds
// the component, written once per run into the component's property bag.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "CadGlue/PropVariant.h"
#include "CmdCore/AreaOprFast.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CPropException.h"
#include "PartOps/SLPubFun.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "ViewBagValues.h"

namespace calalgbasepits {

constexpr int kRaftType = 507;

void AddValue(CComProp* bag, const std::string& name, const CPropVariant& value)
{
    bag->GetProps()->AddValue(name, value);
}

std::string Handle(const AcDbObjectId& id)
{
    std::string text;
    SL_UIFunction::ObjectID2sHandle(id, text);
    return text;
}

// The message text with the component id and the handle put in.
std::string Format(const char* pattern, int comId, const std::string& handle)
{
    const int size = std::snprintf(nullptr, 0, pattern, comId, handle.c_str());
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, comId, handle.c_str());
    return text;
}

[[noreturn]] void Fail(const std::string& text)
{
    SL_UIFunction::sendErrorMsg(text, 1001);
    throw CPropException(text, 0);
}

// The raft whose drawing object the handle names, or null.
CCalEntity* RaftByHandle(const std::string& handle)
{
    if (handle.empty()) return nullptr;
    AcDbObjectId id;
    if (!SL_UIFunction::sHandle2ObjectID(handle, id)) return nullptr;
    return CCalEntitesManager::Instance()->FindEntity(kRaftType, id);
}

// The area that the raft's drawing outline shares with the outline.
double OverlapArea(CCalEntity* raft, const AcDbPolyline* outline)
{
    CGjOp* op = SLPubFun::GetGJOpSuitable(raft->GetAcdbID());
    AcDbPolyline bound;
    if (!op || !outline || !op->GetBoundary(raft->GetAcdbID(), bound)) return 0.0;
    std::vector<CGeArea> pieces;
    CAreaOprFast().IntersectArea(&bound, outline, pieces);
    double sum = 0.0;
    for (const CGeArea& piece : pieces) {
        AcDbPolyline poly;
        double area = 0.0;
        if (piece.GetPoly(&poly) && poly.getArea(area) == Acad::eOk) sum += std::fabs(area);
    }
    return sum;
}

// Of the usable rafts among the related ids, the one that overlaps the
// outline most (the first one on equal overlaps and without any), or null.
CCalEntity* RaftByOverlap(CComProp* bag, const AcDbPolyline* outline)
{
    CPropVariant* related = viewbag::Find(bag, "GJRelation");
    if (!related) return nullptr;
    CCalEntity* best = nullptr;
    double bestArea = 0.0;
    for (const AcDbObjectId& id : related->GetAsObjectIdArray()) {
        CCalEntity* raft = CCalEntitesManager::Instance()->FindEntity(kRaftType, id);
        if (!raft || raft->GetCalEntityMode() == -1) continue;
        const double area = OverlapArea(raft, outline);
        if (!best || area > bestArea) {
            best = raft;
            bestArea = area;
        }
    }
    return best;
}

std::mutex* Lock(CComProp* bag)
{
    auto* loader = dynamic_cast<CComPropSTJSJ*>(bag);
    return loader ? loader->GetLock() : nullptr;
}

// The normal of the plane through the three points, turned up unless the
// plane stands (nearly) upright; points that span no plane count as level.
AcGeVector3d UpwardNormal(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    AcGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    if (normal.length() < 1e-9) return AcGeVector3d(0, 0, 1);
    normal.normalize();
    if (normal.z < 0.03) normal = -normal;
    return normal;
}

// The raft's top plane points: level at `z`, or its "Pt_Plane1" to
// "Pt_Plane3" (each where present) for an inclined raft.
void PlanePoints(CComProp* raftBag, double z, bool inclined, AcGePoint3d (&points)[3])
{
    points[0] = AcGePoint3d(0, 0, z);
    points[1] = AcGePoint3d(0, 1000, z);
    points[2] = AcGePoint3d(1000, 0, z);
    if (!inclined) return;
    const char* names[] = {"Pt_Plane1", "Pt_Plane2", "Pt_Plane3"};
    for (int i = 0; i < 3; ++i) viewbag::Point(raftBag, names[i], points[i]);
}

int Integer(CComProp* bag, const std::string& name)
{
    CPropVariant* value = viewbag::Find(bag, name);
    return value ? value->GetAsInteger() : 0;
}

std::string Text(CComProp* bag, const std::string& name)
{
    CPropVariant* value = viewbag::Find(bag, name);
    return value ? value->GetAsString() : std::string();
}

}  // namespace calalgbasepits

int CCalAlgMethodBase::InitPit_MTJInfo(CCalEntity* pit)
{
    namespace pits = calalgbasepits;
    CComProp* bag = pit ? pit->GetPropW() : nullptr;
    if (!bag) return 0;
    CQN_RITICAL_SECTION scope(pit, pits::Lock(bag));
    if (viewbag::Find(bag, "i_IsInit")) return 1;
    const AcDbPolyline* outline = viewbag::Polyline(bag, "POLY");
    CCalEntity* raft = pits::RaftByHandle(pits::Text(bag, "mtj_hdl"));
    if (!raft) raft = pits::RaftByOverlap(bag, outline);
    // Without an outline there is no top point to find: reported as a pit
    // outside every raft.
    if (!raft || !outline)
        pits::Fail(pits::Format("在井坑ComID：%d，Handle：%s的范围，没有找到满堂基础", pit->GetComID(),
                                pits::Handle(pit->GetAcdbID())));
    double floor = 0.0;
    if (!GetFloorElevation(raft, floor)) return 0;

    CComProp* raftBag = raft->GetPropW();
    double z = 0.0;
    viewbag::Real(raftBag, "d_jdbg", z);
    AcGePoint3d plane[3];
    pits::PlanePoints(raftBag, z, pits::Integer(raftBag, "i_MTJMode") == 1, plane);
    const AcGeVector3d vertical = pits::UpwardNormal(plane[0], plane[1], plane[2]);
    AcGePoint3d top, low;
    CCalAlg_Common::GetPlaneFarPoints(outline, AcGePlane(plane[0], vertical), top, low);

    pits::AddValue(bag, "pt_MTJTop", CPropVariant(top));
    pits::AddValue(bag, "vt_MTJVer", CPropVariant(vertical));
    pits::AddValue(bag, "i_IsInit", CPropVariant(1));
    return 1;
}

int CCalAlgMethodBase::InitSTJSJ_MTJInfo(CCalEntity* well)
{
    namespace pits = calalgbasepits;
    auto* loader = well ? dynamic_cast<CComPropSTJSJ*>(well->GetPropW()) : nullptr;
    if (!loader) return 0;
    CQN_RITICAL_SECTION scope(well, loader->GetLock());
    if (viewbag::Find(loader, "i_IsInit")) return 1;
    const int count = pits::Integer(loader, "i_SingleJSJNum");

    char handleKey[32];
    std::snprintf(handleKey, sizeof handleKey, "str_mj_hdl%d", 0);
    CCalEntity* raft = pits::RaftByHandle(pits::Text(loader, handleKey));
    if (!raft) {
        AcDbPolyline own;
        CGjOp* op = SLPubFun::GetGJOpSuitable(well->GetAcdbID());
        if (op && op->GetBoundary(well->GetAcdbID(), own)) raft = pits::RaftByOverlap(loader, &own);
    }
    if (!raft)
        pits::Fail(pits::Format("在实体集水井ComID：%d，Handle：%s的范围，没有找到满堂基础", well->GetComID(),
                                pits::Handle(well->GetAcdbID())));
    loader->SetMTJEntity(raft);
    double floor = 0.0;
    if (!GetFloorElevation(raft, floor)) return 0;

    CComProp* raftBag = raft->GetPropW();
    const AcDbPolyline* raftOutline = viewbag::Polyline(raftBag, "JMPOLY");
    double z = 0.0;
    viewbag::Real(raftBag, "d_jdbg", z);
    double thickness = viewbag::TextNumber(pits::Text(raftBag, "hd"));
    AcGeVector3d vertical(0, 0, 1);
    AcGePoint3d under(0, 0, z);
    if (raftOutline && raftOutline->numVerts() > 0) {
        raftOutline->getPointAt(0, under);
        under.z = z;
    }
    if (pits::Integer(raftBag, "i_MTJMode") == 1) {
        AcGePoint3d plane[3];
        pits::PlanePoints(raftBag, z, true, plane);
        vertical = pits::UpwardNormal(plane[0], plane[1], plane[2]);
        under = AcGePoint3d(0, 0, 0);
        viewbag::Point(raftBag, "Pt_top", under);
        z = under.z;
        const double cosine = std::cos(vertical.angleTo(AcGeVector3d(0, 0, 1)));
        if (std::fabs(cosine) > 1e-9) thickness /= cosine;
    }
    under.z -= thickness;

    // A call after a refused well starts the list afresh.
    std::vector<CComPropSTJSJ::CSTJSJInfo*>& records = loader->GetSTJSJInfos();
    for (CComPropSTJSJ::CSTJSJInfo* record : records) delete record;
    records.clear();
    for (int i = 0; i < count; ++i) {
        const std::string index = std::to_string(i);
        AcDbPolyline* outline = viewbag::Polyline(loader, "Polyline" + index);
        CPropVariant* pitches = viewbag::Find(loader, "Pitches" + index);
        double depth = 0.0;
        if (!outline || !pitches || !viewbag::Real(loader, "d_Depth" + index, depth)) {
            // A well without its outline, slopes or depth is not measured,
            // and the run is told which.
            SL_UIFunction::sendErrorMsg(pits::Format("集水井ComID：%d，Handle：%s", well->GetComID(),
                                                     pits::Handle(well->GetAcdbID())) +
                                            "的单井" + index + "数据不全，未计算",
                                        1000);
            continue;
        }
        if (depth >= under.z) pits::Fail("集水井高度高于满堂基础Handle：" + pits::Handle(raft->GetAcdbID()) + "最低点");
        auto* record = new CComPropSTJSJ::CSTJSJInfo();
        record->m_pPoly = outline;
        for (double pitch : pitches->GetAsDoubleArray()) record->m_arrPitches.push_back(pitch);
        record->m_dDepth = depth;
        records.push_back(record);
    }

    pits::AddValue(loader, "d_MTJbh", CPropVariant(thickness));
    pits::AddValue(loader, "d_MTJdbg", CPropVariant(z));
    pits::AddValue(loader, "pt_MTJdi", CPropVariant(under));
    pits::AddValue(loader, "vt_MTJVer", CPropVariant(vertical));
    if (raftOutline) pits::AddValue(loader, "pl_MTJPolyLine", CPropVariant(raftOutline));
    pits::AddValue(loader, "i_IsInit", CPropVariant(1));
    return 1;
}

// The top and bottom surfaces of foundations: flat at an elevation, or a
// sloped plane through three points (rafts).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "Host/AcGeTol.h"
#include "Host/AcGeVector3d.h"
#include "PartOps/CGjDataBase.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CLineTypeOpBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"

namespace SLPubFun {
namespace Data {

namespace {

constexpr const char* kFoundationUnit = ".\\SLPubFun";
constexpr int kRaftComType = 507;

// The operation of the type when it is registered and accepts the id.
CGjOp* FoundationOpFor(CRegistOpSingle::EOpSingle_T type, const AcDbObjectId& id)
{
    CGjOp* op = nullptr;
    if (!CRegistOpSingle::GetMe(type, op) || !op || op->CheckId(id) != 1) return nullptr;
    return op;
}

// The thickness parameter of a foundation of the type.
const char* ThicknessParmOfType(int type)
{
    if (type == kRaftComType) return GjParam::Jc::strMTJHd;
    if (type == 504) return GjParam::Jc::strCTHd;
    return CComParmsSet_ParmName::Height;
}

// The lowest (or highest) point where the vertical lines through the points
// meet the surface; false, the result untouched, when none meets it.
bool SurfaceHit(const CBgInfo& info, const AcGePoint3dArray& points, AcGePoint3d& result, int lowest)
{
    if (info.m_kind == 1) {
        result.set(0.0, 0.0, info.m_elevation);
        return true;
    }
    // The plane through the three points; a vertical line meets it unless
    // it is vertical itself (or the points do not span a plane).
    AcGeVector3d normal = (info.m_pt2 - info.m_pt1).crossProduct(info.m_pt3 - info.m_pt1);
    const double length = normal.length();
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    normal /= length;
    if (std::fabs(normal.z) <= AcGeContext::gTol.equalVector()) return false;
    bool found = false;
    for (const AcGePoint3d& p : points) {
        const double z = info.m_pt1.z - (normal.x * (p.x - info.m_pt1.x) + normal.y * (p.y - info.m_pt1.y)) / normal.z;
        const AcGePoint3d hit(p.x, p.y, z);
        if (!found || (lowest == 1 ? hit.z < result.z : hit.z > result.z)) result = hit;
        found = true;
    }
    return found;
}

}  // namespace

int CBgInfo::GetMostLow(const AcGePoint3dArray& points, AcGePoint3d& result, int lowest) const
{
    if (points.empty()) return 0;
    // A surface that no vertical line meets gives no point.
    return SurfaceHit(*this, points, result, lowest) ? 1 : 0;
}

int CBgInfo::GetBgInPt(const AcGePoint3d& point, double& elevation) const
{
    // A surface that no vertical line meets has no elevation at the point.
    AcGePoint3d result(0.0, 0.0, 0.0);
    if (!SurfaceHit(*this, AcGePoint3dArray{point}, result, 1)) return 0;
    elevation = result.z;
    return 1;
}

int GetJcHd(int comId, double& thickness)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 9:05", [&] {
        int type = -1;
        TransComIdToComType(comId, type);
        std::string text;
        if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType,
                                                   ThicknessParmOfType(type), text)) {
            partops::PrintLocated("无法从数据库取得<<基础>>厚度", kFoundationUnit, 2310);
            return 0;
        }
        // A thickness that is no finite number would carry into every elevation.
        const double read = std::atof(text.c_str());
        if (!std::isfinite(read)) {
            partops::PrintLocated("无法从数据库取得<<基础>>厚度", kFoundationUnit, 2310);
            return 0;
        }
        thickness = read;
        return 1;
    });
}

int GetJcDingBg(const AcDbObjectId& id, CBgInfo& info)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 9:03", [&] {
        if (!QnFun::ent::IsObjectValid(id)) return 0;
        info.m_elevation = 0.0;
        std::vector<CGjOp*> ops;
        CRegistOpSingle::GetMe({CRegistOpSingle::eOpStripFooting, CRegistOpSingle::eOpIsolatedFooting,
                                CRegistOpSingle::eOpRaftFoundation, CRegistOpSingle::eOpBeam},
                               ops);
        int comId = -1, type = -1;
        bool decided = false;
        for (CGjOp* op : ops) {
            if (!op || op->CheckId(id) != 1) continue;
            int opComId = -1, opType = -1;
            if (op->GetComId(id, opComId) != 1 || op->GetComType(id, opType) != 1) continue;
            comId = opComId;
            type = opType;
            decided = true;
            break;
        }
        if (!decided) {
            partops::PrintLocated("无法取得comtype", kFoundationUnit, 2360);
            return 0;
        }
        switch (type) {
            case kRaftComType: {
                auto* raft = dynamic_cast<CAreaTypeOpBase*>(FoundationOpFor(CRegistOpSingle::eOpRaftFoundation, id));
                if (!raft) return 0;
                CGjAreaTypeData* raw = nullptr;
                const int read = raft->GetData(id, raw);
                std::unique_ptr<CGjAreaTypeData> data(raw);
                if (!read || !data) return 0;
                AcGePoint3d p1, p2, p3;
                if (!data->GetBg(p1, p2, p3)) return 0;
                info.m_pt1 = p1;
                info.m_pt2 = p2;
                info.m_pt3 = p3;
                info.m_kind = 0;
                return 1;
            }
            case 501:
            case 503:
            case 504:
            case 509:
            case 104: {
                double thickness = 0.0;
                CBgInfo bottom;
                if (!GetJcHd(comId, thickness) || !GetJcDibg(id, bottom)) return 0;
                info.m_kind = 1;
                info.m_elevation = thickness + bottom.m_elevation;
                return 1;
            }
            case 502:
                return GetJcDibg(id, info);
            default:
                return 0;
        }
    });
}

int GetJcDibg(const AcDbObjectId& id, CBgInfo& info)
{
    return partops::Guard("\n FILE:SLPubFun 19/6/2008 14:12", [&] {
        if (CGjOp* raft = FoundationOpFor(CRegistOpSingle::eOpRaftFoundation, id)) {
            // Only a raft has its bottom under its top plane; the top of any
            // other component the raft operation takes would ask this again.
            int type = -1;
            if (raft->GetComType(id, type) != 1 || type != kRaftComType) return 0;
            if (GetJcDingBg(id, info) == 1) {
                int comId = -1;
                double thickness = 0.0;
                if (raft->GetComId(id, comId) != 1 || !GetJcHd(comId, thickness)) thickness = 0.0;
                AcGeVector3d n = (info.m_pt2 - info.m_pt1).crossProduct(info.m_pt3 - info.m_pt2);
                if (n.z > 0) n = -n;
                const double length = n.length();
                if (!(length > 0.0)) {
                    QnFun::oth::QnAcutPrintf("%s", "满堂基础不能为竖直的!");
                    return 0;
                }
                const AcGeVector3d move = n / length * thickness;
                info.m_pt1 += move;
                info.m_pt2 += move;
                info.m_pt3 += move;
                return 1;
            }
        }
        if (auto* footing = dynamic_cast<CDotTypeOpBase*>(FoundationOpFor(CRegistOpSingle::eOpIsolatedFooting, id))) {
            CGjDotTypeData* raw = nullptr;
            const int read = footing->GetData(id, raw);
            std::unique_ptr<CGjDotTypeData> data(raw);
            double bottom = 0.0, second = 0.0;
            // A kind that cannot give the bottom gives no surface.
            if (read && data && data->GetBg(id, bottom, second) == 1) {
                info.m_kind = 1;
                info.m_elevation = bottom;
                return 1;
            }
        }
        if (auto* strip = dynamic_cast<CLineTypeOpBase*>(FoundationOpFor(CRegistOpSingle::eOpStripFooting, id))) {
            CGjLineTypeData* raw = nullptr;
            const int read = strip->GetData(id, raw);
            std::unique_ptr<CGjLineTypeData> data(raw);
            double start = 0.0, end = 0.0;
            if (read && data && data->GetDibg(start, end) == 1) {
                info.m_kind = 1;
                info.m_elevation = start;
                return 1;
            }
        }
        if (CGjOp* beam = FoundationOpFor(CRegistOpSingle::eOpBeam, id)) {
            CGjDataBase* raw = nullptr;
            const int read = beam->GetData(id, raw);
            std::unique_ptr<CGjDataBase> data(raw);
            auto* line = dynamic_cast<CGjLineTypeData*>(data.get());
            double start = 0.0, end = 0.0;
            if (read && line && line->GetDataFrom(id) && line->GetDingbg(start, end) == 1) {
                info.m_kind = 1;
                info.m_elevation = start;
                return 1;
            }
        }
        return 0;
    });
}

}  // namespace Data
}  // namespace SLPubFun

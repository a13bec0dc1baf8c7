// Elevations of components taken from the slab under them.
#include <cmath>
#include <memory>

#include <fmt/printf.h>

#include "AreaGeom/GeArea.h"
#include "CadGlue/QnFun.h"
#include "PartOps/CGjDataBase.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SubCallBack.h"
#include "PartOpsPrint.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/QnCommon.h"

namespace SLPubFun {

namespace {

constexpr const char* kElevUnit = "SLPubFun";
// The smallest overlap that counts (square drawing units).
constexpr double kMinOverlapArea = 100.0;

// The form's single `%s` takes the unit name; the result is the text that Guard prints when a body
// throws.
std::string Marker(const char* form) { return fmt::sprintf(form, kElevUnit); }

}  // namespace

// The slab's three plane points, lowered by its thickness unless the top
// surface is asked for, appended to `points`.
int GetPtsOnBan(AcDbObjectId slab, AcGePoint3dArray& points, double& elevation, int& sloped, int useTop)
{
    // The marker is a named local because Guard takes only a char pointer, so the string has to
    // outlive the guarded call.
    const std::string marker = Marker("\n FILE:%s 1/8/2008 15:34");
    return partops::Guard(marker.c_str(), [&] {
        CGjOp* op = nullptr;
        if (!CRegistOpSingle::GetMe(CRegistOpSingle::eOpSlab, op) || !op) return 0;
        CGjDataBase* raw = nullptr;
        if (!op->GetData(slab, raw) || !raw) return 0;
        // From here the data object handed out by GetData is deleted on each way out, a throw
        // included.
        std::unique_ptr<CGjDataBase> data(raw);
        auto* area = dynamic_cast<CGjAreaTypeData*>(data.get());
        AcGePoint3d p[3];
        if (!area || !area->GetBg(p[0], p[1], p[2])) return 0;
        double thickness = 0.0;
        // A nonzero `useTop` keeps the thickness at 0, so the points stay on the top plane. A
        // failed thickness read is no failure of the call: it prints a message, sets back whatever
        // the read may have written, and goes on with the top surface.
        if (!useTop) {
            int comId = -1;
            if (!data->GetComId(comId) ||
                !Data::GetDataFromDataServe(comId, GjParam::Ban::strBh, thickness)) {
                partops::PrintLocated("注意:取得板厚出现问题,将使用板顶标高", ".\\SLPubFun", 2120);
                thickness = 0.0;
            }
        }
        // The shift is straight down in z, for a sloped slab too: a point at z 3000 with thickness
        // 120 is appended at 2880.
        for (AcGePoint3d& q : p) {
            q.z -= thickness;
            points.push_back(q);
        }
        // Two comparisons against the first point settle all three heights. Heights 2880, 2880 and
        // 3000 make the slab sloped, and `elevation` then keeps the caller's value.
        if (qncommon::CompareDbl(p[0].z, p[1].z) != 0 || qncommon::CompareDbl(p[2].z, p[0].z) != 0) {
            sloped = 1;
        } else {
            sloped = 0;
            elevation = p[0].z;
        }
        return 1;
    });
}

// Callers must look at `sloped` before the other results. A sloped slab fills the three points and
// leaves `elevation` alone; a flat one sets `elevation` and only the z of the points, so their x
// and y stay as passed in.
int GetBanBg(const AcDbObjectId& slab, int& sloped, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
             double& elevation, int useTop)
{
    const std::string marker = Marker("\n FILE:%s 27/8/2008 8:58");
    return partops::Guard(marker.c_str(), [&] {
        // GetPtsOnBan appends, so the array has to start empty for the test on exactly three
        // points to hold.
        AcGePoint3dArray points;
        double z = 0.0;
        int isSloped = 0;
        if (!GetPtsOnBan(slab, points, z, isSloped, useTop)) return 0;
        sloped = isSloped;
        if (isSloped) {
            if (points.size() != 3) {
                partops::PrintLocated("获取斜板参数出现严重错误!", ".\\SLPubFun", 2150);
                return 0;
            }
            p1 = points[0];
            p2 = points[1];
            p3 = points[2];
        } else {
            elevation = z;
            p1.z = p2.z = p3.z = z;
        }
        return 1;
    });
}

// The overlap area of two components, answered by the object registered
// under CMD_CORE; 0 when none is registered.
int GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area)
{
    const std::string marker = Marker("\n FILE:%s 27/8/2008 10:09");
    return partops::Guard(marker.c_str(), [&] {
        SubCallBack::CQnObject* object = nullptr;
        if (!SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object) || !object) return 0;
        auto* core = dynamic_cast<SubCallBack::CCmdCoreObject*>(object);
        if (!core) return 0;
        return core->GetIntersectArea(a, b, area);
    });
}

// The candidate that overlaps the component most (by more than 100).
int GetLargeIntersect(const AcDbObjectId& id, const AcDbObjectIdArray& candidates, AcDbObjectId& best)
{
    // The limit `m` rises with each better candidate. With overlaps of 80, 1200 and 3000 it goes
    // from 100 to 1200 to 3000 and the third wins. When no candidate qualifies, `best` keeps what
    // the caller passed, and the closing validity check decides the result, so pass in a null id.
    const std::string marker = Marker("\n FILE:%s 27/8/2008 9:47");
    return partops::Guard(marker.c_str(), [&] {
        CGeArea own;
        own.ResignFrom(id);
        const double a = own.GetArea();
        double m = kMinOverlapArea;
        for (const AcDbObjectId& c : candidates) {
            double s = 0.0;
            if (GetIntersectArea(c, id, s) != 1) continue;
            if (s > m) {
                m = s;
                best = c;
            } else if (qncommon::CompareDbl(s, m) == 0 && std::fabs(a - m) > std::fabs(a - s)) {
                m = s;
                best = c;
            }
        }
        return QnFun::ent::IsObjectValid(best);
    });
}

int TryGetBgFromBan(const AcDbObjectId& id, int& sloped, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                    double& elevation, int useTop)
{
    const std::string marker = Marker("\n FILE:%s 27/8/2008 9:06");
    return partops::Guard(marker.c_str(), [&] {
        AcDbObjectIdArray slabs, meeting;
        GetObjsOfKey(CRegistOpSingle::eOpSlab, slabs);
        // Only the slabs that meet the component's outline are measured.
        if (slabs.empty() || !GetObjIn(id, slabs, meeting)) return 0;
        // Starts null, so that GetLargeIntersect gives 0 when no slab overlaps enough.
        AcDbObjectId best;
        if (!GetLargeIntersect(id, meeting, best)) return 0;
        return GetBanBg(best, sloped, p1, p2, p3, elevation, useTop);
    });
}

}  // namespace SLPubFun

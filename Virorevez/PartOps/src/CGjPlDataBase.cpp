/*
 * Copies component id, name, colour and elevation between plan entities and plain data objects.
 * The common base handles the fields shared by the kinds of data; the line and area kinds call it
 * first and then treat the entity's elevation record. Setters that take an id read the entity into
 * a temporary data object, change it, write the whole object back and recolour the entity. Getters
 * that take an id prefer an elevation held by the entity and otherwise look up a parameter of its
 * component. Entity access runs inside partops::Guard, and 0 reports failure.
 */
#include "PartOps/CGjPlDataBase.h"

#include <fmt/printf.h>

#include "CadGlue/GeoPlan.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbObject.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SubCallBack.h"
#include "PartOpsPrint.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ToolChest/QnCommon.h"

namespace {

constexpr const char* kCusUnit = ".\\CusBase";
// Marks an entity whose elevation is its own and no longer follows the component.
constexpr int kOwnBgColor = 160;

int IsValidId(const AcDbObjectId& id) { return QnFun::ent::IsObjectValid(id); }

// The parameter holding the default top elevation of a line component type.
const char* DefaultTopParm(int type)
{
    // A type without a case gives nullptr, which GetDingbg turns into a 0 result. Type 705, for
    // example, shares its parameter with 704, 707 and 712.
    switch (type) {
        case 306: return GjParam::WallParam::strDbg;
        case 704: case 705: case 707: case 712: return GjParam::Zs::strJdbg;
        case 804: case 808: case 813: return GjParam::Lxgj::strJdbg;
        default: return nullptr;
    }
}

// Stores one flag of read data back on the entity, then marks the text with the
// own-elevation colour or returns it to the component's colour. The write's result.
template <class Data>
int StoreFlagAndColour(Data& data, const AcDbObjectId& id, int Data::*flagMember, int flag,
                       bool ownColour)
{
    // The data must come from GetDataFrom on the same id: SetDataTo writes the other fields too,
    // and m_nComId picks the colour to return to.
    data.*flagMember = flag;
    const int result = data.SetDataTo(id);
    if (ownColour)
        SLPubFun::SetCusPlEntColor(id, kOwnBgColor);
    else
        SLPubFun::SetCusPlEntColorByComId(id, data.m_nComId);
    return result;
}

}  // namespace

// --- common part -------------------------------------------------------------

int CGjPlDataBase::SetDataTo(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 13:16", [&] {
        if (!IsValidId(id)) return 0;
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForWrite);
        if (!ent) return 0;
        ent->SetComId(m_nComId);
        ent->SetFreedomDraw(m_nFreedomDraw);
        // An empty name leaves the entity's present name alone, so a data object that was never
        // given one cannot wipe it.
        if (!m_strName.empty()) ent->SetGjName(m_strName);
        ent->SetTextColor(m_nTextColor);
        return 1;
    });
}

int CGjPlDataBase::GetDataFrom(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 13:19", [&] {
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
        if (!ent) return 0;
        // -1 stands for "no component id". It is set again after a failed GetComId, so that
        // whatever the call left in the variable is not stored.
        int comId = -1;
        if (!ent->GetComId(comId)) comId = -1;
        m_nComId = comId;
        m_nFreedomDraw = ent->IsFreedonDraw();
        ent->GetGjName(m_strName);
        m_nTextColor = ent->GetTextColor();
        return 1;
    });
}

int CGjPlDataBase::GetComId(int& comId) const
{
    // The caller's variable is written even when the result is 0, so it then holds -1.
    comId = m_nComId;
    return m_nComId == -1 ? 0 : 1;
}

int CGjPlDataBase::GetProjectComId(int& comId) const
{
    // Stricter than GetComId: -2 is refused as well. With m_nComId at -2, GetComId returns 1 and
    // this returns 0, though both hand out the value.
    comId = m_nComId;
    return (m_nComId == -1 || m_nComId == -2) ? 0 : 1;
}

int CGjPlDataBase::SetComId(int comId)
{
    m_nComId = comId;
    return 1;
}

int CGjPlDataBase::SetGjName(const std::string& name)
{
    // An empty name is refused and the former one stays.
    if (name.empty()) return 0;
    m_strName = name;
    return 1;
}

int CGjPlDataBase::GetGjName(std::string& name) const
{
    name = m_strName;
    return 1;
}

int CGjPlDataBase::SetSizeInfo(const std::string& size)
{
    // Held in this object alone; SetDataTo does not write it to the entity.
    m_strSizeInfo = size;
    return 1;
}

int CGjPlDataBase::GetSizeInfo(std::string& size) const
{
    size = m_strSizeInfo;
    return 1;
}

int CGjPlDataBase::SetFreedomDaw(int flag)
{
    m_nFreedomDraw = flag;
    return 1;
}

int CGjPlDataBase::GetGjNameShortName(std::string& name) const
{
    // Cuts at the first '(': "KL1(2)" gives "KL1". A name that starts with '(' is returned whole,
    // since the cut would leave nothing.
    const auto pos = m_strName.find('(');
    name = (pos == std::string::npos || pos == 0) ? m_strName : m_strName.substr(0, pos);
    return 1;
}

int CGjPlDataBase::IsSameComId(const AcDbObjectId& a, const AcDbObjectId& b)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 13:58", [&] {
        CGjPlDataBase da, db;
        // A failed read gives the same 0 as different ids. Two entities without a component id
        // both read as -1 and count as the same.
        if (!da.GetDataFrom(a) || !db.GetDataFrom(b)) return 0;
        return da.m_nComId == db.m_nComId ? 1 : 0;
    });
}

// --- point data -------------------------------------------------------------------

int CCusGjDotTypeData::SetDataTo(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 10:34", [&] { return CGjPlDataBase::SetDataTo(id); });
}

int CCusGjDotTypeData::GetDataFrom(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 10:34", [&] { return CGjPlDataBase::GetDataFrom(id); });
}

int CCusGjDotTypeData::SetComId(int comId) { return CGjPlDataBase::SetComId(comId); }
// Accepts -2 as an id, unlike the line and area versions, which go through GetProjectComId.
int CCusGjDotTypeData::GetComId(int& comId) { return CGjPlDataBase::GetComId(comId); }
int CCusGjDotTypeData::GetGjNameTextFromEnt(std::string& name) { return GetGjNameShortName(name); }
int CCusGjDotTypeData::SetGjName(const std::string& name) { return CGjPlDataBase::SetGjName(name); }
int CCusGjDotTypeData::SetSizeInfo(const std::string& size) { return CGjPlDataBase::SetSizeInfo(size); }

// --- line data ----------------------------------------------------------------------

int CCusGjLineTypeData::GetDataFrom(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 14:18", [&] {
        if (!IsValidId(id) || !CGjPlDataBase::GetDataFrom(id)) return 0;
        // The members that take no id (end points, outline, elevations) work on this stored id, so
        // they need a GetDataFrom call first.
        m_objId = id;
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
        if (!ent) return 0;
        if (const CBGData* bg = ent->GetBGData()) {
            // The kOwnTop bit and m_nUseDefault are opposites: bit set means 0. Elevations are
            // read just in that case; otherwise the two members keep their earlier values.
            m_nUseDefault = (bg->GetBGMode() & CBGData::kOwnTop) ? 0 : 1;
            if (m_nUseDefault == 0) {
                // CBGLine has separate start and end elevations, while CBGLine_JD has a single one
                // that is copied to both members, so callers can treat the two kinds alike.
                if (auto* line = dynamic_cast<const CBGLine*>(bg)) {
                    m_dStartDingbg = line->GetStartDingBG();
                    m_dEndDingbg = line->GetEndDingBG();
                } else if (dynamic_cast<const CBGLine_JD*>(bg)) {
                    m_dStartDingbg = m_dEndDingbg = bg->GetDingBG();
                }
            }
        }
        return 1;
    });
}

int CCusGjLineTypeData::SetDataTo(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 14:18", [&] {
        if (!IsValidId(id) || !CGjPlDataBase::SetDataTo(id)) return 0;
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForWrite);
        if (!ent) return 0;
        if (CBGData* bg = ent->GetBGData()) {
            // With the default in use only the mode is changed; the start and end members are not
            // written to the record.
            if (m_nUseDefault) {
                bg->ChangeBGMode(CBGData::kOwnTop);
            } else {
                // A CBGLine_JD record takes just the start value: with 3.0 and 3.6 held here, 3.0
                // is passed on and the end value is dropped.
                bg->AppendBGMode(CBGData::kOwnTop);
                if (auto* line = dynamic_cast<CBGLine*>(bg))
                    line->SetDingBG(m_dStartDingbg, m_dEndDingbg);
                else if (auto* jd = dynamic_cast<CBGLine_JD*>(bg))
                    jd->SetDingBG(m_dStartDingbg);
            }
        }
        return 1;
    });
}

int CCusGjLineTypeData::SetComId(int comId) { return CGjPlDataBase::SetComId(comId); }

// Refuses -2 as well as -1; GetComIdFromEnt below refuses -1 alone.
int CCusGjLineTypeData::GetComId(int& comId) { return GetProjectComId(comId); }

int CCusGjLineTypeData::SetGjName(const std::string& name) { return CGjPlDataBase::SetGjName(name); }
int CCusGjLineTypeData::SetSizeInfo(const std::string& size) { return CGjPlDataBase::SetSizeInfo(size); }
int CCusGjLineTypeData::GetGjNameTextFromEnt(std::string& name) { return GetGjNameShortName(name); }
int CCusGjLineTypeData::GetComIdFromEnt(int& comId) { return CGjPlDataBase::GetComId(comId); }

int CCusGjLineTypeData::GetStartPtAndPt(AcGePoint3d& start, AcGePoint3d& end)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 14:24",
                          [&] { return QnFun::geo::GetEndPt(m_objId, start, end); });
}

int CCusGjLineTypeData::GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return QnPoly::GetPlPtAndBugle(m_objId, points, bulges);
}

int CCusGjLineTypeData::GetDingbg(double& start, double& end)
{
    // The flag is needed for the call but not passed on, so the caller cannot tell an own
    // elevation from the component's default.
    int flag = 0;
    return GetDingbg(m_objId, start, end, flag);
}

int CCusGjLineTypeData::SetDingbg(const AcDbObjectId& id, double start, double end)
{
    return partops::Guard("\n FILE:CusBase 21/4/2008 17:50", [&] {
        if (!IsValidId(id)) return 0;
        // Reading first keeps id, name, colour and draw flag intact, because SetDataTo writes them
        // back together with the elevations.
        CCusGjLineTypeData data;
        if (!data.GetDataFrom(id)) return 0;
        // Has to be 0 before the write, or SetDataTo would take the default branch and skip the
        // two elevations.
        data.m_nUseDefault = 0;
        data.m_dStartDingbg = start;
        data.m_dEndDingbg = end;
        data.SetDataTo(id);
        return SLPubFun::SetCusPlEntColor(id, kOwnBgColor);
    });
}

int CCusGjLineTypeData::GetDingbg(const AcDbObjectId& id, double& start, double& end, int& useDefault)
{
    return partops::Guard("\n FILE:CusBase 21/4/2008 17:50", [&] {
        if (!IsValidId(id)) return 0;
        CCusGjLineTypeData data;
        if (!data.GetDataFrom(id)) return 0;
        // Handed out before the default lookup, so it can be set although the function later
        // returns 0; start and end are written on success only.
        useDefault = data.m_nUseDefault;
        if (useDefault == 0) {
            start = data.m_dStartDingbg;
            end = data.m_dEndDingbg;
            return 1;
        }
        // The default is found in three steps: component type, then the parameter name for that
        // type, then the parameter's value for the component id. A failure in one of them ends
        // with 0.
        int type = -1;
        if (!data.GetComType(type)) {
            partops::PrintLocated("无法取得comtype!", kCusUnit, 488);
            return 0;
        }
        const char* parm = DefaultTopParm(type);
        if (!parm) return 0;
        int comId = -1;
        data.GetComId(comId);
        double value = 0.0;
        if (!SLPubFun::Data::GetDataFromDataServe(comId, parm, value)) return 0;
        // The component has one value, used for both ends: 2.9 gives 2.9 and 2.9. The callback, if
        // installed, receives the pair and may make them differ.
        double first = value, second = value;
        if (SubCallBack::g_pGetDingbgFromAttachEnt)
            SubCallBack::g_pGetDingbgFromAttachEnt(id, comId, parm, first, second);
        start = first;
        end = second;
        useDefault = 1;
        return 1;
    });
}

int CCusGjLineTypeData::SetUseDefaultDingbg(const AcDbObjectId& id, int flag)
{
    return partops::Guard("\n FILE:CusBase 22/4/2008 14:29", [&] {
        CCusGjLineTypeData data;
        if (!data.GetDataFrom(id)) return 0;
        // Flag 1 returns the entity to the component's colour. Flag 0 makes SetDataTo store the
        // start and end values held in data as the entity's own.
        return StoreFlagAndColour(data, id, &CCusGjLineTypeData::m_nUseDefault, flag, flag != 1);
    });
}

// --- area data -----------------------------------------------------------------------

int CCusGjAreaTypeData::GetDataFrom(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 10:45", [&] {
        if (!CGjPlDataBase::GetDataFrom(id)) return 0;
        AcDbObjectPointer<QnAcDbAreaTypeEntBase> ent(id, AcDb::kForRead);
        if (!ent) return 0;
        ent->GetBg(m_pt1, m_pt2, m_pt3);
        m_nXb = ent->IsBGWithProp();
        m_nOwnFlat = ent->IsGDTZ();
        // Set last, so a failed read leaves the object tied to the entity it had before.
        m_objId = id;
        return 1;
    });
}

int CCusGjAreaTypeData::SetDataTo(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 10:45", [&] {
        if (!CGjPlDataBase::SetDataTo(id)) return 0;
        AcDbObjectPointer<QnAcDbAreaTypeEntBase> ent(id, AcDb::kForWrite);
        if (!ent) return 0;
        // An entity whose record is not a CBGArea gets the common fields and still reports 1.
        if (auto* area = dynamic_cast<CBGArea*>(ent->GetBGData())) {
            // A sloped plane keeps its points too: without them the plane
            // just set would be lost.
            // A flat write keeps the type's default unless the component has
            // an elevation of its own.
            if (m_nXb)
                area->ChangeBGMode(3);
            else
                area->SetBGMode(m_nOwnFlat ? ent->GetBGModeProject() : 0);
            // Written after the mode and for sloped and flat areas alike, so a read, flag change
            // and write carries the points through.
            area->SetPtOn(m_pt1, m_pt2, m_pt3);
        }
        return 1;
    });
}

int CCusGjAreaTypeData::SetComId(int comId) { return CGjPlDataBase::SetComId(comId); }

// Refuses -2 as well as -1, as the line version does.
int CCusGjAreaTypeData::GetComId(int& comId) { return GetProjectComId(comId); }

int CCusGjAreaTypeData::SetGjName(const std::string& name) { return CGjPlDataBase::SetGjName(name); }
int CCusGjAreaTypeData::GetGjNameTextFromEnt(std::string& name) { return GetGjNameShortName(name); }
int CCusGjAreaTypeData::GetComIdFromEnt(int& comId) { return CGjPlDataBase::GetComId(comId); }
int CCusGjAreaTypeData::SetSizeInfo(std::string size) { return CGjPlDataBase::SetSizeInfo(size); }

int CCusGjAreaTypeData::GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return QnPoly::GetPlPtAndBugle(m_objId, points, bulges);
}

int CCusGjAreaTypeData::SetBg(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    // Changes this object alone; the entity follows with SetDataTo. The slope flag is not derived
    // from the points here, so it has to be set apart, as the overload with an id does.
    m_pt1 = p1;
    m_pt2 = p2;
    m_pt3 = p3;
    m_nOwnFlat = 1;
    return 1;
}

int CCusGjAreaTypeData::GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3)
{
    int mode = 0;
    double elevation = 0.0;
    AcGePoint3d a, b, c;
    if (!GetBg(m_objId, mode, a, b, c, elevation)) return 0;
    // Mode 1 is a sloped plane, returned as its three points. Otherwise the plane is level: the
    // stored points lend their x and y, and the z of all three becomes the elevation, for example
    // 3.2, 3.2 and 3.2.
    if (mode == 1) {
        p1 = a;
        p2 = b;
        p3 = c;
    } else {
        p1 = m_pt1;
        p2 = m_pt2;
        p3 = m_pt3;
        p1.z = p2.z = p3.z = elevation;
    }
    return 1;
}

int CCusGjAreaTypeData::SetXb(int flag)
{
    m_nXb = flag;
    return 1;
}

int CCusGjAreaTypeData::IsSetXb() { return m_nXb; }

int CCusGjAreaTypeData::GetBgFromEnt(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) const
{
    p1 = m_pt1;
    p2 = m_pt2;
    p3 = m_pt3;
    return 1;
}

int CCusGjAreaTypeData::SetBg(const AcDbObjectId& id, const AcGePoint3d& p1, const AcGePoint3d& p2,
                              const AcGePoint3d& p3)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 10:40", [&] {
        CCusGjAreaTypeData data;
        if (!data.GetDataFrom(id)) return 0;
        data.SetBg(p1, p2, p3);
        // Two comparisons cover three points. Heights 3.0, 3.0 and 3.5 agree in the first pair and
        // differ in the second, giving 1; three times 3.0 gives 0.
        data.m_nXb = (qncommon::CompareDbl(p1.z, p2.z) != 0 || qncommon::CompareDbl(p2.z, p3.z) != 0) ? 1 : 0;
        const int result = data.SetDataTo(id);
        SLPubFun::SetCusPlEntColor(id, kOwnBgColor);
        return result;
    });
}

int CCusGjAreaTypeData::GetBg(const AcDbObjectId& id, int& mode, AcGePoint3d& p1, AcGePoint3d& p2,
                              AcGePoint3d& p3, double& elevation)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 10:40", [&] {
        // The order of preference is a sloped plane, then the entity's own flat elevation, then
        // the component's parameter. The flat branches do not write mode, so callers must pass it
        // in as 0, as the callers in this file do.
        elevation = 0.0;
        int xb = 0, gdtz = 0, comId = -1;
        {
            // The inner scope closes the entity before the later calls, one of which receives the
            // same id.
            AcDbObjectPointer<QnAcDbAreaTypeEntBase> ent(id, AcDb::kForRead);
            if (!ent) return 0;
            xb = ent->IsSetXb();
            gdtz = ent->IsGDTZ();
            ent->GetBg(p1, p2, p3);
            if (!ent->GetComId(comId)) comId = -1;
        }
        if (xb) {
            mode = 1;
            return 1;
        }
        if (gdtz) {
            elevation = p1.z;
            return 1;
        }
        int type = -1;
        if (!SLPubFun::TransComIdToComType(comId, type)) return 0;
        // Just these three types have a default here; a component of another type ends with 0.
        if (type != 702 && type != 710 && type != 711) return 0;
        const std::string parm = GjParam::Zs::strDibg;
        if (parm.empty()) return 0;
        if (!SLPubFun::Data::GetDataFromDataServe(comId, parm, elevation)) {
            const std::string message = fmt::sprintf("检查检索关键字 %s 是否正确!", parm);
            partops::PrintLocated(message.c_str(), kCusUnit, 916);
            return 0;
        }
        // The value read above is the starting point. Types 710 and 711 may have it replaced by
        // TryGetBgFromBan, whose result is not checked, so the component's value stands if the
        // call changes nothing. Type 702 keeps it as read.
        if (SLPubFun::Data::HasBeTrans(comId, parm) == 1) {
            if (type == 710) SLPubFun::TryGetBgFromBan(id, mode, p1, p2, p3, elevation, 0);
            if (type == 711) SLPubFun::TryGetBgFromBan(id, mode, p1, p2, p3, elevation, 1);
        }
        return 1;
    });
}

int CCusGjAreaTypeData::SetHasSetXb(const AcDbObjectId& id, int flag)
{
    return partops::Guard("\n FILE:CusBase 22/4/2008 15:13", [&] {
        CCusGjAreaTypeData data;
        if (!data.GetDataFrom(id)) return 0;
        // Flag 1 gives the own-elevation colour, another value the component's colour.
        StoreFlagAndColour(data, id, &CCusGjAreaTypeData::m_nXb, flag, flag == 1);
        return 1;
    });
}

int CCusGjAreaTypeData::GetBgInAreaByPt(const AcDbObjectId& id, const AcGePoint3d& point, double& z)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 16:00", [&] {
        if (!IsValidId(id)) return 0;
        int mode = 0;
        double elevation = 0.0;
        AcGePoint3d p1, p2, p3;
        if (!GetBg(id, mode, p1, p2, p3, elevation)) return 0;
        // A level area has the same height everywhere, so the point plays no part.
        if (mode == 0) {
            z = elevation;
            return 1;
        }
        QnCls::geo::CGeoPlan plane;
        AcGePoint3d on;
        // Points that do not define a plane, or a point that cannot be placed on it, give 0 and
        // leave z untouched.
        if (!plane.InitData(p1, p2, p3) || !plane.GetPtOnPlan(point, on)) return 0;
        z = on.z;
        return 1;
    });
}

int CCusGjAreaTypeData::GetAngle(const AcDbObjectId& id, double& angle)
{
    return partops::Guard("\n FILE:Gj 27/3/2008 19:35", [&] {
        if (!IsValidId(id)) return 0;
        int mode = 0;
        double elevation = 0.0;
        AcGePoint3d p1, p2, p3;
        if (!GetBg(id, mode, p1, p2, p3, elevation)) return 0;
        // A level area answers 0.0 at once; its three points need not form a usable plane.
        if (mode == 0) {
            angle = 0.0;
            return 1;
        }
        QnCls::geo::CGeoPlan plane;
        if (!plane.InitData(p1, p2, p3)) return 0;
        return plane.GetAngle(angle);
    });
}

// The descriptive values of a calculated component for its section row:
// extra values, plan shape flag, section width and height, path length,
// section label, section area and girth, width and elevations.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "EntityProps.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

using namespace qnprops;

namespace {

using PN = CComParmsSet_ParmName;

// Beams: 101-108 and 111-113.
bool IsBeam(int type) { return qnprops::TypeIn(type, 101, 108) || qnprops::TypeIn(type, 111, 113); }
int Family(int type) { return type / 100; }

double CurveLength(const AcDbCurve* curve)
{
    double length = 0.0;
    if (curve) QnFun::geo::GetLenth(curve, length);
    return length;
}

// The shape parameters of a component by name, and its vector id.
struct ShapeParms {
    std::map<std::string, double> values;
    int vectorId = 0;
    double Get(const std::string& name) const
    {
        auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
};

ShapeParms ReadShapeParms(int comId)
{
    ShapeParms out;
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
    if (!set) return out;
    using F = CProject_VectorParmsTable::CFieldInfo;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        const std::string name = set->GetAsString(F::parmname, row);
        if (!out.values.count(name)) out.values[name] = std::atof(set->GetAsString(F::parmvalue, row).c_str());
    }
    if (set->GetRowCount() > 0) out.vectorId = std::atoi(set->GetAsString(F::vectorid, 1).c_str());
    return out;
}

// One shape parameter through the components table; 0 when absent.
double VectorParm(int comId, const char* name)
{
    std::string value = "0";
    CAccessProject_ComponentsTable().GetVectorParmValue(comId, name, value);
    return std::atof(value.c_str());
}

double Largest(const AcGeDoubleArray& list) { return list.empty() ? 0.0 : *std::max_element(list.begin(), list.end()); }
double Smallest(const AcGeDoubleArray& list) { return list.empty() ? 0.0 : *std::min_element(list.begin(), list.end()); }

// The slope of a sloped outline: the rise of the elevation list over the
// outline's length, for an outline without arcs.
double Slope(const CCalEntity* e)
{
    const AcDbPolyline* poly = Polyline(e, "POLY");
    const AcGeDoubleArray list = Doubles(e, "DiBGARR");
    double slope = 0.0;
    if (poly && !list.empty()) {
        bool arc = false;
        for (unsigned i = 0; i < poly->numVerts(); ++i) {
            double bulge = 0.0;
            poly->getBulgeAt(i, bulge);
            if (qncommon::CompareDbl(bulge, 0.0) != 0) arc = true;
        }
        const bool varies = std::any_of(list.begin(), list.end(),
                                        [&](double v) { return qncommon::CompareDbl(v, list.front()) != 0; });
        if (!arc && varies) {
            const double length = CurveLength(poly);
            if (qncommon::CompareDbl(length, 0.0) > 0) slope = (Largest(list) - Smallest(list)) / length;
        }
    }
    return qncommon::GetNear(slope, 1);
}

double Area(const AcDbPolyline* poly)
{
    double area = 0.0;
    if (poly) poly->getArea(area);
    return area;
}

std::string StoredLabel(int comId)
{
    std::string bz;
    CAccessProject_ComponentsTable().GetComponentBz(comId, bz);
    return bz;
}

}  // namespace

int CProjectCal::GetSumResult_GJJM_Extend(CCalEntity* e, std::string& text)
{
    text.clear();
    const int type = e->GetComType();
    if (IsBeam(type)) {
        text = fmt::format("1|{:.3f};2|{:.3f};4|{:.3f};", Double(e, "XLPD"), Double(e, "WTFHeight") / 1000.0,
                           Double(e, "JCHeight") / 1000.0);
    } else if (type == 401) {
        double angle = 0.0;
        if (Integer(e, "BANTYPE") == 1) {
            const AcGePoint3d a = Point(e, "PTBASE1"), b = Point(e, "PTBASE2"), c = Point(e, "PTBASE3");
            // Three points in a line (or on one point) span no plane: no
            // tilt. The test is relative to the sides' lengths, as the
            // cross product of points given in decimals is rounding, not 0.
            const AcGeVector3d u = a - b, v = c - b;
            const double span = u.crossProduct(v).length();
            if (std::isfinite(span) && span > 1e-9 * u.length() * v.length()) {
                AcGeVector3d normal = AcGePlane(a, b, c).normal();
                if (qncommon::CompareDbl(normal.z, 0.0) == -1) normal = AcGeVector3d(-normal.x, -normal.y, -normal.z);
                angle = qncommon::GetNear(normal.angleTo(AcGeVector3d::kZAxis) * 180.0 / 3.141592653589793, 1);
            }
        }
        text = fmt::format("1|{:.1f}", angle);
    } else if (qnprops::TypeIn(type, 501, 504) || type == 507 || type == 509 || type == 511) {
        text = fmt::format("2|{:.3f};4|{:.3f};", Double(e, "WTFHeight") / 1000.0, Double(e, "JCHeight") / 1000.0);
    } else if (type == 702 || type == 704 || type == 705 || type == 707 || type == 710) {
        int room = -1, wall = -1;
        for (CCalEntity* same : SameTypeEntities(e)) {
            if (Has(same, "s_roomComId")) room = Integer(same, "s_roomComId");
            if (const CPropVariant* v = Find(same, "id_RelateWall"))
                if (CCalEntity* w = CCalEntitesManager::Instance()->FindEntity(v->GetAsObjectId())) wall = w->GetComID();
        }
        text = fmt::format("3|{};5|{}", room, wall);
    } else if (type == 805 || type == 811) {
        text = fmt::format("1|{:.3f}", Slope(e));
    } else if (type == 808) {
        text = fmt::format("2|{:.3f}", Double(e, "WTFHeight") / 1000.0);
    }
    return 1;
}

int CProjectCal::GetSumResult_GJJM_PMXZ(CCalEntity* e, int& flag)
{
    const int type = e->GetComType();
    const char* name = IsBeam(type) ? "Bulge"
                       : (qnprops::TypeIn(type, 302, 308) || type == 501 || type == 502) ? "d_ZxBugle"
                                                                            : nullptr;
    if (name) flag = std::fabs(Double(e, name)) < 0.0001 ? 0 : 1;
    return 1;
}

int CProjectCal::GetSumResult_GJJM_B_H(CCalEntity* e, std::string& width, std::string& height)
{
    const int type = e->GetComType();
    const int comId = e->GetComID();
    if (IsBeam(type)) {
        width.clear();
        if (const AcDbPolyline* path = Polyline(e, "JMPath")) {
            AcDbExtents ext;
            if (path->getGeomExtents(ext) == Acad::eOk) {
                const double dx = ext.maxPoint().x - ext.minPoint().x;
                const double dy = ext.maxPoint().y - ext.minPoint().y;
                width = QnMfc::Fun::DoubleToString(std::sqrt(dx * dx + dy * dy), 3);
            }
        }
        Attribute(comId, PN::Length, height);
    } else if (qnprops::TypeIn(type, 201, 203)) {
        Attribute(comId, PN::Width, width);
        Attribute(comId, PN::Length, height);
    } else if (qnprops::TypeIn(type, 601, 603)) {
        Attribute(comId, PN::Length, width);
        Attribute(comId, PN::Width, height);
    } else if (type == 604 || type == 605) {
        const ShapeParms s = ReadShapeParms(comId);
        const double w = type == 604 ? s.Get("a") : 2.0 * s.Get("a") + Double(e, "DK1") + Double(e, "DK2");
        width = F6(w);
        height = F6(s.Get("H"));
    } else if (type == 606) {
        const ShapeParms s = ReadShapeParms(comId);
        const double w = s.Get("a") + 2.0 * s.Get("cqh") + 2.0 * s.Get("tcc");
        switch (s.vectorId) {
        case 60601: case 60602: case 60603: case 60607: case 60608:
            width = F6(w);
            height = F6(s.Get("H") + s.Get("cxqg") + s.Get("dbh") + s.Get("pg"));
            break;
        case 60604: case 60605: case 60606:
            width = F6(w);
            height = F6(s.Get("H") + s.Get("cxqg") + s.Get("pg"));
            break;
        default:
            break;
        }
    }
    return 1;
}

std::string CProjectCal::GetSumResult_GJJM_PathLength(CCalEntity* e)
{
    const int type = e->GetComType();
    if (IsBeam(type)) {
        const AcDbPolyline* path = Polyline(e, "path");
        return path ? F6(CurveLength(path)) : std::string();
    }
    if (qnprops::TypeIn(type, 302, 309) || type == 501 || type == 502 || type == 704) {
        double length = 0.0;
        QnFun::geo::GetLenth(Point(e, "Pt_StartPtOfZx"), Point(e, "Pt_EndPtOfZx"), Double(e, "d_ZxBugle"), length);
        return F6(length);
    }
    return std::string();
}

std::string CProjectCal::GetSumResult_GJJM_JMBZ(CCalEntity* e)
{
    const int type = e->GetComType();
    const int comId = e->GetComID();
    std::string label;
    if (Family(type) == 3) return label;
    if (Family(type) == 1) {
        if (Integer(e, "HasChangeJM") == 1)
            label = QnMfc::Fun::DoubleToString(Double(e, "JMWidth"), 3) + "*" +
                    QnMfc::Fun::DoubleToString(Double(e, "JMHeight"), 3);
    } else if (Family(type) == 2) {
        int mode = 2;
        CComponentsContainer::CheckVectorMode_Zhu(comId, mode);
        if (mode == 2) {
            label = StoredLabel(comId);
        } else {
            std::string w, l;
            Attribute(comId, PN::Width, w);
            Attribute(comId, PN::Length, l);
            label = w + "*" + l;
        }
    }
    if (label.empty()) label = StoredLabel(comId);
    return label;
}

int CProjectCal::GetSumResult_GJJM_JMArea_Length(CCalEntity* e, std::string& area, std::string& girth)
{
    const int type = e->GetComType();
    double a = 0.0, g = 0.0;
    if (IsBeam(type)) {
        const AcDbPolyline* path = Polyline(e, "JMPath");
        a = Area(path);
        g = CurveLength(path);
    } else if (qnprops::TypeIn(type, 201, 204)) {
        if (const CPropVariant* v = Find(e, "PtArr_PtArrOfJm")) {
            AcGePoint3dArray pts = v->GetAsPoint3dArray();
            AcGeDoubleArray bulges = Doubles(e, "dArr_dBugleArrOfJm");
            const std::string vectorId = Has(e, "VectorID") ? Text(e, "VectorID") : std::string("0");
            bool build = true;
            if (vectorId == "20104" || vectorId == "20404") {
                // These shapes carry an inner outline first: keep the outer one.
                if (pts.size() == 6 && bulges.size() == 6) {
                    pts.erase(pts.begin(), pts.begin() + 3);
                    bulges.erase(bulges.begin(), bulges.begin() + 3);
                } else {
                    build = false;
                }
            }
            if (build) {
                std::unique_ptr<AcDbPolyline> poly(
                    CQn3DOpr::Instance()->CreatePolyline(pts, bulges, AcGeVector3d(0, 0, 1), 1));
                a = Area(poly.get());
                g = CurveLength(poly.get());
            }
        }
    } else if (qnprops::TypeIn(type, 601, 603) || qnprops::TypeIn(type, 605, 608) || type == 1004 || type == 1005) {
        std::vector<CreateEntityPubFun::CSectioninfo> sections;
        CreateEntityPubFun::GetSectionPolyLine(e->GetComID(), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), sections);
        if (!sections.empty()) {
            std::unique_ptr<AcDbPolyline> poly(CQn3DOpr::Instance()->CreatePolyline(
                sections.front().m_ptArr, sections.front().m_bulgeArr, AcGeVector3d(0, 0, -1), 1));
            a = Area(poly.get());
        }
    } else if (type == 604) {
        if (CCalItem* item = e->GetCalItem(60401)) a = item->GetCalArea();
    } else {
        return 1;
    }
    area = F6(a);
    girth = F6(g);
    return 1;
}

std::string CProjectCal::GetSumResult_GJJM_Width(CCalEntity* e)
{
    const int type = e->GetComType();
    std::string width;
    if (Family(type) == 3) {
        for (CCalEntity* same : SameTypeEntities(e))
            if (Has(same, "Width")) width = Text(same, "Width");
    } else if (type == 401) {
        width = Text(e, "Width");
    }
    return width;
}

int CProjectCal::GetSumResult_GJJM_BG(CCalEntity* e, std::string& topText, std::string& bottomText)
{
    topText.clear();
    bottomText.clear();
    const int type = e->GetComType();
    const int comId = e->GetComID();
    double top = 0.0, bottom = 0.0;
    // An attribute that must be read: false leaves both texts empty.
    auto attribute = [comId](const char* name, double& value) {
        std::string text;
        if (!Attribute(comId, name, text)) return false;
        value = std::atof(text.c_str());
        return true;
    };
    auto attributeOr0 = [comId](const char* name) {
        std::string text;
        Attribute(comId, name, text);
        return std::atof(text.c_str());
    };
    auto pointZ = [e](const char* name) { return Point(e, name).z; };
    const AcGeDoubleArray list = Doubles(e, "DiBGARR");

    if (IsBeam(type)) {
        const double z = (pointZ("startpoint") + pointZ("endpoint")) / 2.0;
        const double h = Double(e, "JMHeight");
        if (type == 104 || type == 106 || type == 107 || type == 113) {
            top = z + h;
            bottom = z;
        } else {
            top = z;
            bottom = z - h;
        }
    } else if (qnprops::TypeIn(type, 201, 205)) {
        top = Double(e, "d_dDingbg");
        bottom = Double(e, "d_dDibg");
    } else if (qnprops::TypeIn(type, 302, 309) || type == 704 || type == 705 || type == 707 || type == 712) {
        const std::vector<CCalEntity*> same = SameTypeEntities(e);
        if (const CCalEntity* f = same.empty() ? nullptr : same.front()) {
            if (Family(type) == 3) {
                top = (Double(f, "d_BgOfStartPt") + Double(f, "d_BgOfEndPt")) / 2.0;
                bottom = (Double(f, "d_dStartDibg") + Double(f, "d_dEndDibg")) / 2.0;
            } else {
                top = (Double(f, "d_dStartDingbg") + Double(f, "d_dEndDingbg")) / 2.0;
                bottom = Double(f, "d_dDibg");
            }
        }
    } else if (type == 401 || type == 402 || type == 407) {
        top = Has(e, "PTBOTTOMMOST") ? pointZ("PTBOTTOMMOST") : Double(e, "TOPBG");
        bottom = top - TextNumber(e, "Width");
    } else if (type == 403) {
        bottom = pointZ("BASEPT");
        const double h1 = VectorParm(comId, "H1"), h2 = VectorParm(comId, "H2"), h3 = VectorParm(comId, "H3");
        const int id = CComponentsContainer::GetComParms_VectorID(comId);
        if (qnprops::TypeIn(id, 40301, 40309) || qnprops::TypeIn(id, 40311, 40320) || qnprops::TypeIn(id, 40325, 40327))
            top = bottom + h1 + h2 + h3;
        else if (id == 40310 || id == 40322 || id == 40323)
            top = bottom + 2.0 * h1;
        else if (id == 40321)
            top = bottom + h1 + (h2 > h3 ? h2 : h3);
        else if (id == 40324)
            top = bottom + 2.0 * h1 + h2;
    } else if (type == 404 || type == 405) {
        bottom = pointZ(type == 404 ? "GBAN_PTBEGIN" : "PTINSERT");
        const char* rise = type == 404 ? "GBAN_GG" : "GG";
        top = Has(e, rise) ? bottom + Double(e, rise) : 0.0;
    } else if (type == 406) {
        top = Double(e, "TOPBG");
        bottom = Double(e, "DOWNBG");
    } else if (qnprops::TypeIn(type, 501, 504) || type == 509) {
        bottom = Double(e, "d_jdbg");
        top = bottom + attributeOr0(PN::Height);
    } else if (type == 505 || type == 506) {
        top = Double(e, "d_dDingbg");
        bottom = top - attributeOr0(PN::Height);
    } else if (type == 507) {
        const double z1 = Has(e, "Pt_top") ? pointZ("Pt_top") : Double(e, "d_jdbg");
        const double z2 = Has(e, "Pt_Bottom") ? pointZ("Pt_Bottom") : Double(e, "d_jdbg");
        top = (z1 + z2) / 2.0;
        bottom = top - TextNumber(e, "hd");
    } else if (qnprops::TypeIn(type, 601, 605) || type == 607) {
        double w = 0.0;
        if (!attribute(PN::Width, w)) return 0;
        bottom = Double(e, "BOTTOMBG");
        top = bottom + w;
    } else if (type == 606) {
        bottom = pointZ("PTBASE");
    } else if (type == 608) {
        top = Double(e, "CTDBG");
        bottom = top - Double(e, "CTHigh");
    } else if (type == 702) {
        bottom = Double(e, "d_dBgForNoXie");
        top = bottom + 0.03;
    } else if (type == 710 || type == 711) {
        top = Has(e, "Pt_TopMost") ? pointZ("Pt_TopMost") : Double(e, "d_dBgForNoXie");
        bottom = (Has(e, "Pt_BotMost") ? pointZ("Pt_BotMost") : Double(e, "d_dBgForNoXie")) - 0.03;
    } else if (type == 801 || type == 802) {
        bottom = Double(e, "BBG");
        top = Has(e, "ctbhd") ? bottom + TextNumber(e, "ctbhd") : 0.0;
    } else if (type == 803) {
        top = Largest(list) + Double(e, "lggd");
        bottom = Smallest(list);
    } else if (type == 804) {
        double w = 0.0;
        if (!attribute(PN::Width, w)) return 0;
        top = pointZ("PTBASE");
        bottom = top - w;
    } else if (type == 805) {
        double w = 0.0;
        const int id = CComponentsContainer::GetComParms_VectorID(comId);
        if (id == 80502)
            w = VectorParm(comId, "H3");
        else if (id == 80503)
            w = VectorParm(comId, "d");
        else if (qnprops::TypeIn(id, 80505, 80509))
            w = VectorParm(comId, "H2");
        else if (!attribute(PN::Width, w))
            return 0;
        top = Largest(list) + w;
        bottom = Smallest(list);
    } else if (type == 806 || type == 807) {
        // Both 0.
    } else if (type == 808 || type == 811 || type == 813) {
        top = (Largest(list) + Smallest(list)) / 2.0;
        if (type == 808) {
            bottom = top - VectorParm(comId, "H");
        } else {
            double d = 0.0;
            if (!attribute(type == 811 ? PN::Length : PN::Width, d)) return 0;
            bottom = Smallest(list) - d;
        }
    } else if (type == 814) {
        double d = 0.0;
        if (!attribute(PN::Length, d)) return 0;
        top = Largest(list) + d;
        bottom = Smallest(list);
    } else if (type == 815) {
        top = Double(e, "TOPGB");
        bottom = Has(e, "hd") ? top - Double(e, "hd") : 0.0;
    } else {
        return 1;
    }
    topText = F6(top);
    bottomText = F6(bottom);
    return 1;
}

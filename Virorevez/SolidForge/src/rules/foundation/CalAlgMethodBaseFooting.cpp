// Point-placed foundations: the one-time section and placement preparations,
// the section and cushion outlines the footing rules and the view share, the
// excavation heights written once per component, and the column sizes that
// a footing takes from the column standing on it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace footingprep {

// The text starts out empty, so a lookup that writes nothing reads as shape number 0 in the
// callers. No table here lists 0, and so no size is transferred.
std::string Attribute(int comId, const char* name)
{
    std::string text;
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, text);
    return text;
}

// The column kinds by shape number: given by sizes, by a diameter, or none.
enum class ColumnKind { None, Sizes, Diameter };

// A shape number outside both lists gives None, on which CParmInfoSet leaves the footing's
// parameters alone.
ColumnKind KindOf(int vectorId)
{
    if (sfbag::IsOneOf(vectorId, {20101, 20202, 20307, 20401})) return ColumnKind::Sizes;
    if (sfbag::IsOneOf(vectorId, {20102, 20104, 20402, 20404})) return ColumnKind::Diameter;
    return ColumnKind::None;
}

// The (column parameter, footing parameter) pairs of a footing shape for the
// column kind, "H" first; empty when nothing is transferred.
std::vector<std::pair<std::string, std::string>> FootingPairs(int vectorId, ColumnKind kind)
{
    using P = std::vector<std::pair<std::string, std::string>>;
    if (kind == ColumnKind::Diameter)
        return sfbag::IsOneOf(vectorId, {50309, 50310, 50311}) ? P{{"R", "R1"}} : P{};
    if (kind != ColumnKind::Sizes) return {};
    const auto sizes = [](const char* h, const char* b) { return P{{"H", h}, {"B", b}}; };
    if (vectorId == 50301 || vectorId == 50306) return sizes("B3", "A3");
    if (vectorId == 50302 || vectorId == 50315 || vectorId == 50316) return sizes("B1", "A1");
    if (sfbag::IsOneOf(vectorId, {50303, 50304, 50305, 50307, 50308})) return sizes("B2", "A2");
    if (vectorId == 50312 || vectorId == 50313) return sizes("B", "A");
    if (vectorId == 50314) return sizes("B3", "A1");
    if (vectorId == 50321) return sizes("t2", "t1");
    return {};
}

constexpr const char* kMode = "parmmode";
constexpr const char* kName = "parmname";
constexpr const char* kValue = "parmvalue";

}  // namespace footingprep

// A null entity or a missing property is treated like 51202 and gives 0; only a property with
// another value gives 1.
int CCalAlgMethodBase::IsNotComponentType51202(CCalEntity* entity)
{
    const CPropVariant* kind = sfbag::Value(entity ? entity->GetPropW() : nullptr, "componenttype");
    return !kind || kind->GetAsString() == "51202" ? 0 : 1;
}

// The outline has two sources. Type 507 copies the stored JMPOLY with its own vertices; the other
// types analyse the component's section at the origin and carry it to its place with mat_trans.
// Both arrays are cleared first, so on failure the caller finds them empty.
int CCalAlgMethodBase::GetSectionPolyline(CCalEntity* entity, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    points.clear();
    bulges.clear();
    if (!entity) return 0;
    CComProp* prop = entity->GetPropW();
    if (entity->GetComType() == 507) {
        const AcDbPolyline* outline = viewbag::Polyline(prop, "JMPOLY");
        if (!outline) return 0;
        for (unsigned i = 0; i < outline->numVerts(); ++i) {
            AcGePoint3d p;
            double b = 0.0;
            outline->getPointAt(i, p);
            outline->getBulgeAt(i, b);
            points.push_back(p);
            bulges.push_back(b);
        }
        return 1;
    }
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double bottom = sfbag::Number(prop, "d_jdbg");
    AcGeMatrix3d place = AcGeMatrix3d::kIdentity;
    // An entity without mat_trans keeps the identity, which leaves the section around the origin
    // in plan.
    if (const CPropVariant* m = sfbag::Value(prop, "mat_trans")) place = m->GetAsMatrix3d();
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(entity->GetComID(), AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis,
                                                sections) ||
        sections.empty()) {
        SL_UIFunction::sendErrorMsg("截面分析出错!", 1000);
        return 0;
    }
    // Only the first section is taken, even when the analysis finds several.
    for (AcGePoint3d p : sections[0].GetPtArr()) {
        p.z += bottom - floor;
        points.push_back(place * p);
    }
    bulges = AcGeDoubleArray(sections[0].GetBulgeArr());
    return 1;
}

// Widens the section in plan and lays the result flat at the cushion's underside, from where
// CalDLJ_DC extrudes upwards. The caller's arrays are cleared only once the widened outline
// exists, so a failure leaves them as they were.
int CCalAlgMethodBase::GetDCOutline(CCalEntity* entity, CCalItem* item, AcGePoint3dArray& points,
                                    AcGeDoubleArray& bulges)
{
    AcGePoint3dArray section;
    AcGeDoubleArray sectionBulges;
    if (!GetSectionPolyline(entity, section, sectionBulges)) return 0;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double thick = sfbag::ItemNumber(item, "垫层厚度(mm)");
    const double bottom = sfbag::Number(entity->GetPropW(), "d_jdbg");
    double offset = 0.0, width = 0.0, total = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
    // The level is that of the cushion's underside: a bottom at -1500 with offset 0 and a
    // thickness of 100 gives -1600.
    const double z = bottom - offset - thick;
    // The outline is worked on at height 0, and the real level is put on each vertex at the end.
    for (AcGePoint3d& p : section) p.z = 0.0;
    // Padding with 0 makes edges without a bulge straight and gives the polyline one bulge for
    // each point.
    sectionBulges.resize(section.size(), 0.0);
    std::unique_ptr<AcDbPolyline> outline(
        CQn3DOpr::Instance()->CreatePolyline(section, sectionBulges, AcGeVector3d::kZAxis, 1));
    if (!outline) return 0;
    CQNGeoOpr::Instance()->RemoveVertexNotNeed(outline.get(), 3);
    AcDbPolyline* widened = nullptr;
    CCalAlg_Common::OffsetPolyline(outline.get(), sfbag::ItemNumber(item, "垫层外伸宽度(mm)"), widened);
    // The widened outline is a separate polyline and needs its own owner; it is null when the
    // offset produced nothing.
    std::unique_ptr<AcDbPolyline> owned(widened);
    if (!owned) return 0;
    points.clear();
    bulges.clear();
    for (unsigned i = 0; i < owned->numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0.0;
        owned->getPointAt(i, p);
        owned->getBulgeAt(i, b);
        p.z = z;
        points.push_back(p);
        bulges.push_back(b);
    }
    return 1;
}

int CCalAlgMethodBase::SetWTFHeight(CComProp* bag, double ground, double excavation, double foundation)
{
    return sfbag::SetWTFHeight(bag, ground, excavation, foundation);
}

// Stores the section's height and plan outline in the entity's bag. DoCal_DLJ calls this for each
// rule, and the i_IsInit mark keeps the section from being analysed again.
int CCalAlgMethodBase::InitProp_Section(CCalEntity* entity)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop || sfbag::Value(prop, "i_IsInit")) return 1;
    CPropVariants* bag = prop->GetProps();
    bag->AddValue("JMHeight",
                  CPropVariant(viewbag::TextNumber(footingprep::Attribute(entity->GetComID(),
                                                                          CComParmsSet_ParmName::Height))));
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    CreateEntityPubFun::GetSectionPolyLine(entity->GetComID(), AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, sections);
    AcDbPolyline outline;
    if (!sections.empty()) {
        const CreateEntityPubFun::CSectioninfo& s = sections[0];
        // The shorter of the two lists sets the count, so neither is read past its end when points
        // and bulges differ in number.
        const std::size_t n = std::min(s.GetPtArr().size(), s.GetBulgeArr().size());
        for (std::size_t j = 0; j < n; ++j)
            outline.addVertexAt(static_cast<unsigned>(j), AcGePoint2d(s.GetPtArr()[j].x, s.GetPtArr()[j].y),
                                s.GetBulgeArr()[j]);
    }
    outline.setClosed(true);
    // The outline is stored even when no section was found, so a reader of PI_JMPath must expect a
    // polyline without vertices.
    bag->AddValue("PI_JMPath", CPropVariant(outline));
    bag->AddValue("i_IsInit", CPropVariant(1));
    return 1;
}

// Builds mat_trans, which GetSectionPolyline and CalDLJ_MoBan use to bring a shape drawn at the
// origin to its place.
int CCalAlgMethodBase::InitProp_Placement(CCalEntity* entity)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop || sfbag::Value(prop, "i_IsInit")) return 1;
    AcGePoint3d at = sfbag::Point(prop, "Pt_InsertPt");
    at.z = sfbag::Number(prop, "d_jdbg");
    const CPropVariant* dirValue = sfbag::Value(prop, "Ver_Rote");
    // A missing direction becomes the zero vector, for which atan2 gives 0, so the shape is not
    // turned.
    const AcGeVector3d dir = dirValue ? dirValue->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    const AcGeMatrix3d move = AcGeMatrix3d::translation(at - AcGePoint3d::kOrigin);
    // The plan angle of the direction, anticlockwise from X, in [0, 2pi).
    double angle = std::atan2(dir.y, dir.x);
    // atan2 returns negative angles for directions below the X axis: (0, -1) gives -pi/2, which
    // becomes 3pi/2.
    if (angle < 0) angle += 2 * std::numbers::pi;
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, at);
    AcGeMatrix3d mirror = AcGeMatrix3d::kIdentity;
    // The vector handed over is the direction turned by a quarter: (1, 0) gives (0, 1). If no
    // mirror matrix can be made, the identity is put back so that a half-written one is not used.
    if (sfbag::Integer(prop, "b_IsMirror") != 0 &&
        !QnFun::geo::GetMirrorMatrix(at, AcGeVector3d(-dir.y, dir.x, 0), mirror))
        mirror = AcGeMatrix3d::kIdentity;
    // The product acts from right to left: move to the insertion point, then turn, then mirror.
    // The turn and the mirror are both set up about the insertion point, so they must come after
    // the move.
    prop->GetProps()->AddValue("mat_trans", CPropVariant(mirror * turn * move));
    prop->GetProps()->AddValue("i_IsInit", CPropVariant(1));
    return 1;
}

std::string CCalAlgMethodBase::SizeText(double value) { return CalPubFun::FormatDouble(value, 3); }

// Lends the footing the sizes of the column standing on it for as long as the object lives. The
// sizes are written to the parameters of the footing's component, not to the single entity, and
// the destructor puts the old texts back. Each early return leaves m_comId unset, which tells the
// destructor that there is nothing to restore.
CCalAlgMethodBase::CParmInfoSet::CParmInfoSet(int columnId, CCalEntity* footing)
{
    namespace fp = footingprep;
    if (columnId <= 0 || !footing) return;
    CComProp* prop = footing->GetPropW();
    const CPropVariant* off = sfbag::Value(prop, "jdszk");
    // A jdszk of 2 switches the transfer off, and the footing keeps its own sizes.
    if (off && off->GetAsString() == "2") return;
    const double margin = viewbag::TextNumber(sfbag::Value(prop, "kd") ? sfbag::Value(prop, "kd")->GetAsString() : "");
    const double d = std::fabs(sfbag::Number(prop, "PoleRoteAngleForDlj") - sfbag::Number(prop, "d_RoteAngle"));
    // A difference of a quarter or three quarters of a turn puts the column crosswise to the
    // footing; 0 or a half turn leaves the sides where they are.
    const bool turned = std::fabs(d - 1.5707963267948966) < 0.0001 || std::fabs(d - 4.71238898038469) < 0.0001;

    // The column's size parameters, widened by the margin.
    const fp::ColumnKind kind =
        fp::KindOf(std::atoi(fp::Attribute(columnId, CComParmsSet_ParmName::VectorID).c_str()));
    if (kind == fp::ColumnKind::None) return;
    std::vector<std::pair<std::string, std::string>> column;
    {
        std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(columnId));
        // Table rows count from 1, so the last one is GetRowCount() itself.
        for (int row = 1; set && row <= set->GetRowCount(); ++row) {
            if (set->GetAsString(fp::kMode, row) != "TextParm") continue;
            // A size that is no number gives the footing nothing: it keeps
            // its own value rather than the margin alone.
            const std::string text = set->GetAsString(fp::kValue, row);
            if (!qncommon::IsNumeric(text)) continue;
            const double value = viewbag::TextNumber(text);
            // A side gets the margin at both ends, a radius only once: with a margin of 50, a side
            // of 400 becomes 500 and a diameter of 400 becomes a radius of 250.
            if (kind == fp::ColumnKind::Sizes)
                column.emplace_back(set->GetAsString(fp::kName, row), SizeText(value + 2 * margin));
            else
                column.emplace_back("R", SizeText(value / 2 + margin));
        }
    }
    // Swapping the names is enough to turn the column: H 400 and B 600 become B 400 and H 600. R
    // keeps its name, since a circle looks the same from each side.
    if (turned)
        for (auto& [name, value] : column) name = name == "H" ? "B" : name == "B" ? "H" : name;

    // Into the footing's parameters of the pairs, each pair serving the
    // first row of its name.
    const int footingId = footing->GetComID();
    auto pairs = fp::FootingPairs(std::atoi(fp::Attribute(footingId, CComParmsSet_ParmName::VectorID).c_str()), kind);
    if (pairs.empty()) return;
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(footingId));
    if (!set) return;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        const std::string name = set->GetAsString(fp::kName, row);
        auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.second == name; });
        if (pair == pairs.end()) continue;
        const std::string from = pair->first;
        pairs.erase(pair);
        // The old text is saved before the row is overwritten, together with the row number by
        // which the destructor finds it again.
        m_saved.push_back({row, set->GetAsString(fp::kValue, row)});
        // If the column has several sizes of this name, the last one stays in the row.
        for (const auto& [columnName, value] : column)
            if (columnName == from) {
                set->SetAsString(fp::kValue, row, value);
                m_written.emplace_back(name, value);
            }
    }
    CSLComponentManager::Instance()->SetVectorParmDataSet(footingId, set.get());
    // Set last, after the changed table is stored: from here on the destructor has something to
    // undo.
    m_comId = footingId;
}

// Fetches the table afresh and writes the saved texts back by row number, so rows must not be
// added, removed or reordered while the object lives.
CCalAlgMethodBase::CParmInfoSet::~CParmInfoSet()
{
    if (m_comId <= 0 || m_saved.empty()) return;
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(m_comId));
    if (!set) return;
    for (const auto& [row, value] : m_saved) set->SetAsString(footingprep::kValue, row, value);
    CSLComponentManager::Instance()->SetVectorEntityInfo(m_comId, set.get());
}

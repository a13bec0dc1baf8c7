// Formula rewriting: the variables of a bill or quota line's formula
// replaced by the component's sizes, and the lengths it needs.
#include <cstdlib>
#include <vector>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "EntityProps.h"
#include "Host/AcDbPolyline.h"
#include "OpeningKit/CDWHExport.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalSpecInfo.h"
#include "QuantCore/ProjectCal.h"
#include "SharedPanels/CMangeMidstVariable.h"
#include "SharedPanels/CVariables.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

namespace {

using V = CVariables;

bool OneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type) return true;
    return false;
}

// Rounds to three decimals. Heights and the pipe-like lengths of types 302 to 309 go through it,
// while the object measurements below are turned into text by qncommon::CStr instead.
std::string Ds3(double value) { return QnMfc::Fun::DoubleToString(value, 3); }

// The result of GetLenth is not checked: a measurement that writes nothing leaves 0.0, and the
// formula then holds a zero length.
double ObjectLength(const AcDbObjectId& id)
{
    double length = 0.0;
    QnFun::geo::GetLenth(id, length);
    return length;
}

double ObjectArea(const AcDbObjectId& id)
{
    double area = 0.0;
    QnFun::geo::GetArea(id, area);
    return area;
}

// Replaces the variable by the value that `make` gives, only when the
// formula holds it.
template <class Make>
void Put(std::string& formula, const char* name, Make make)
{
    // `make` runs only once the name is found, so objects are not measured for formulas that do
    // not use the variable.
    if (CCalSpecInfo::HasVariable(formula, name)) CCalSpecInfo::ReplaceVariable(formula, name, make());
}

}  // namespace

// Picks the replacements by component type and rewrites its own copy of the formula, step by step.
// Returns 0 with the text unchanged when the type has no variable data set, otherwise 1, even if
// no branch matched or some variable stayed in the text.
int CProjectCal::ChangeFormulas(CCalEntity* e, CCalItem* item, std::string formula, std::string& out)
{
    const int type = e->GetComType();
    if (!CMangeMidstVariable::Instance()->GetDataSet(type, nullptr)) {
        out = formula;
        return 0;
    }
    // H of columns and walls: the section row's elevations, in metres.
    auto height = [this, e]() {
        // GetSumResult_GJJM_BG fills both elevations as text in millimetres. With top 3300 and
        // bottom 300 the height is 3000 / 1000 = 3 metres; text that is not a number counts as 0
        // in atof.
        std::string top, bottom;
        GetSumResult_GJJM_BG(e, top, bottom);
        return Ds3((std::atof(top.c_str()) - std::atof(bottom.c_str())) / 1000.0);
    };
    auto widthProperty = [this, e]() {
        // Stays empty when the entity has no "Width", because GetParmValue then leaves it
        // untouched.
        std::string text;
        GetParmValue(e, "Width", text);
        return CCalSpecInfo::MillimetresToMetres(text);
    };
    auto ownLength = [e]() { return qncommon::CStr(ObjectLength(e->GetAcdbID()) / 1000.0); };
    // Square millimetres to square metres, hence the divisor of a million: 2500000 becomes 2.5.
    auto ownArea = [e]() { return qncommon::CStr(ObjectArea(e->GetAcdbID()) / 1000000.0); };

    if (OneOf(type, {101, 102, 105, 106, 111, 112})) {
        CCalSpecInfo::ReplaceLWD(e, formula);
    } else if (OneOf(type, {104, 107, 113})) {
        CCalSpecInfo::ReplaceZTMLen(e, item, formula);
        CCalSpecInfo::ReplaceLWD(e, formula);
    } else if (OneOf(type, {201, 202, 204})) {
        Put(formula, V::H, height);
        // One GetSectionSize call serves both variables, so it is made when either is present. W
        // takes the section's width and D its length.
        if (CCalSpecInfo::HasVariable(formula, V::W) || CCalSpecInfo::HasVariable(formula, V::D)) {
            std::string length, width, h = "NULL";
            CCalSpecInfo::GetSectionSize(e, length, width, h);
            CCalSpecInfo::ReplaceVariable(formula, V::W, CCalSpecInfo::MillimetresToMetres(width));
            CCalSpecInfo::ReplaceVariable(formula, V::D, CCalSpecInfo::MillimetresToMetres(length));
        }
    } else if (type == 203) {
        Put(formula, V::H, height);
    } else if (qnprops::TypeIn(type, 302, 309)) {
        // Sums the path lengths of all pieces found, so a union gets the total of its children
        // rather than the length of one object.
        Put(formula, V::L, [&] { return Ds3(GetSumLength(e) / 1000.0); });
        Put(formula, V::W, [&] {
            CCalEntity* source = e;
            // A union takes its width from its first child; the other children are not compared
            // with it. A union without children falls back to its own property.
            if (e->IsUnionEntity() && !e->GetChildEntityArr()->empty()) source = e->GetChildEntityArr()->front();
            std::string text;
            GetParmValue(source, "Width", text);
            return CCalSpecInfo::MillimetresToMetres(text);
        });
        Put(formula, V::H, height);
    } else if (type == 401 || type == 402) {
        // For these types H is the "Width" property, not the difference of elevations used for
        // columns and walls.
        Put(formula, V::H, widthProperty);
        Put(formula, V::L, ownLength);
        Put(formula, V::S, ownArea);
    } else if (OneOf(type, {404, 405, 406})) {
        Put(formula, V::H, widthProperty);
    } else if (type == 501) {
        CCalSpecInfo::ReplaceZTMLen(e, item, formula);
        CCalSpecInfo::ReplaceL(e, formula);
    } else if (type == 502) {
        CCalSpecInfo::ReplaceL(e, formula);
    } else if (OneOf(type, {503, 504, 509, 511})) {
        CCalSpecInfo::ReplaceZTMLen(e, item, formula);
    } else if (type == 507) {
        CCalSpecInfo::ReplaceZTMLen(e, item, formula);
        Put(formula, V::L, ownLength);
        Put(formula, V::S, ownArea);
    } else if (qnprops::TypeIn(type, 601, 603)) {
        // H comes from the width that GetSectionSize gives; the length and h it also fills are not
        // used here.
        Put(formula, V::H, [e] {
            std::string length = "NULL", width, h = "NULL";
            CCalSpecInfo::GetSectionSize(e, length, width, h);
            return qncommon::CStr(std::atof(width.c_str()) / 1000.0);
        });
        // W and L from the opening's own outline: its length along the wall
        // and the girth of its frame.
        Put(formula, V::W, [e] {
            double length = 0.0;
            CDWHExport::GetDWHLength(e->GetAcdbID(), length);
            return qncommon::CStr(length / 1000.0);
        });
        Put(formula, V::L, [e] {
            double girth = 0.0;
            CDWHExport::GetDWHGirth(e->GetAcdbID(), girth);
            return qncommon::CStr(girth / 1000.0);
        });
    } else if (OneOf(type, {702, 710, 711})) {
        Put(formula, V::L, ownLength);
    } else if (OneOf(type, {704, 705, 707, 712, 808, 811, 813, 814, 902})) {
        Put(formula, V::L, [e] {
            // A union entity measures its children, another its own object.
            AcDbObjectIdArray ids;
            e->GetEntityObjecId_ChildArr(ids);
            double sum = 0.0;
            for (const AcDbObjectId& id : ids) sum += ObjectLength(id);
            return qncommon::CStr(sum / 1000.0);
        });
    } else if (type == 801 || type == 802) {
        // Lq takes the edges marked "1" and L those marked "2". Each replacement calls GetKBLength
        // again, so a formula with both walks the outline twice.
        Put(formula, V::Lq, [&] {
            double first = 0.0, second = 0.0;
            GetKBLength(e, first, second);
            return qncommon::CStr(first / 1000.0);
        });
        Put(formula, V::L, [&] {
            double first = 0.0, second = 0.0;
            GetKBLength(e, first, second);
            return qncommon::CStr(second / 1000.0);
        });
    } else if (type == 903) {
        // Set when the formula needs L but the entity has no LENGTH. L then stays in the text and
        // S is left unreplaced too, while the function still returns 1.
        bool stop = false;
        if (CCalSpecInfo::HasVariable(formula, V::L)) {
            if (!qnprops::Has(e, "LENGTH"))
                stop = true;
            else
                CCalSpecInfo::ReplaceVariable(formula, V::L, qncommon::CStr(qnprops::Double(e, "LENGTH") / 1000.0));
        }
        if (!stop) Put(formula, V::S, [e] { return qncommon::CStr(qnprops::Double(e, "AREA") / 1000000.0); });
    }
    out = formula;
    return 1;
}

// Adds up the path lengths, in millimetres, of the entities behind the child ids. Gives 0 for a
// null entity, when there is no entity manager, or when nothing is found.
double CProjectCal::GetSumLength(CCalEntity* e)
{
    if (!e || !CCalEntitesManager::CheckInstance()) return 0.0;
    AcDbObjectIdArray ids;
    e->GetEntityObjecId_ChildArr(ids);
    int type = e->GetComType();
    bool typeTaken = false;
    double sum = 0.0;
    for (const AcDbObjectId& id : ids) {
        CCalEntity* found = CCalEntitesManager::Instance()->FindEntity(type, id);
        if (!found) continue;
        // The lookup needs a type. It starts with the entity's own, and for a union switches to
        // that of the first child found, which then serves for the remaining ids.
        if (e->IsUnionEntity() && !typeTaken) {
            type = found->GetComType();
            typeTaken = true;
        }
        sum += std::atof(GetSumResult_GJJM_PathLength(found).c_str());
    }
    return sum;
}

// Matches the outline's edges by position with the "|"-separated kinds in STRINFO. With edges of
// 4000, 1500, 3000 and 1000 and kinds "1|2|0|1", first is 5000 and second 1500. Returns 1 even
// without an outline or kinds, with both sums at zero.
int CProjectCal::GetKBLength(CCalEntity* e, double& first, double& second)
{
    first = 0.0;
    second = 0.0;
    const AcDbPolyline* poly = qnprops::Polyline(e, "POLY");
    const std::string kindsText = qnprops::Text(e, "STRINFO");
    if (!poly || kindsText.empty()) return 1;
    std::vector<std::string> kinds;
    qncommon::Split(kindsText, "|", kinds);
    std::vector<CGeBorder> edges;
    AreaOpr::GetBorderFrom(poly, edges);
    // Stops at the shorter list, so an edge without a kind is not counted.
    for (std::size_t i = 0; i < edges.size() && i < kinds.size(); ++i) {
        if (kinds[i] != "1" && kinds[i] != "2") continue;
        double length = 0.0;
        // The bulge goes along with the end points because an arc edge is longer than its chord.
        QnFun::geo::GetLenth(edges[i].GetPointBegin(), edges[i].GetPointEnd(), edges[i].GetBulge(), length);
        (kinds[i] == "1" ? first : second) += length;
    }
    return 1;
}

// Returns 0 and leaves `text` as it was when the property is missing, so callers start from a text
// of their own choosing.
int CProjectCal::GetParmValue(CCalEntity* e, const std::string& name, std::string& text)
{
    if (!qnprops::Has(e, name)) return 0;
    text = qnprops::Text(e, name);
    return 1;
}

// For a union, gives the entity of its first child id if the manager finds it; later ids are not
// tried. Otherwise a value already in `available` is kept, and only a null one becomes `e`, so
// pass null to get that fallback.
int CProjectCal::GetAvailableEntity(CCalEntity* e, CCalEntity*& available)
{
    if (e && e->IsUnionEntity() && CCalEntitesManager::CheckInstance()) {
        AcDbObjectIdArray ids;
        e->GetEntityObjecId_ChildArr(ids);
        if (!ids.empty())
            if (CCalEntity* found = CCalEntitesManager::Instance()->FindEntity(e->GetComType(), ids.front()))
                available = found;
    }
    if (!available) available = e;
    return 1;
}

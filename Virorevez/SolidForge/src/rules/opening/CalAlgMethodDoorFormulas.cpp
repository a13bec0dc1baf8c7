// The perimeter of an opening's section with its bottom edges, and the
// formulas and sized values of the frame, plaster, lining, sill and curtain
// box rules.
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/CalAlg_Common.h"

#include "DoorSteps.h"

namespace sfdoorformulas {

using namespace sfdoorsteps;

// The width attribute each plaster or lining rule reads, and whether its
// formula leaves out the bottom edges.
struct WidthRule {
    int rule;
    const char* attribute;
    bool withoutBottom;
};
constexpr WidthRule kWidthRules[] = {
    {1063, "门窗内侧计算粉刷宽度(mm)", true}, {1066, "门窗内侧计算粉刷宽度(mm)", true},
    {1064, "门窗外侧计算粉刷宽度(mm)", true}, {1068, "门窗外侧计算粉刷宽度(mm)", true},
    {1065, "筒子板计算宽度(mm)", true},       {1067, "门窗内侧计算粉刷宽度(mm)", false},
    {1069, "门窗外侧计算粉刷宽度(mm)", false},
};

const WidthRule* FindWidthRule(int rule)
{
    for (const WidthRule& w : kWidthRules)
        if (w.rule == rule) return &w;
    return nullptr;
}

// The values of the rules measured by the perimeter P with bottom edges B;
// false for a rule that is not one of them.
bool PerimeterRule(CCalAlgRule& r, int rule, double P, double B, CPropVariants* attrs, const std::string& unit)
{
    if (rule == 1061) {
        if (unit == "m") {
            r.SetCalFormula(Num(P) + "-" + Num(B));
            r.SetLength(P - B);
        }
        return true;
    }
    const WidthRule* w = FindWidthRule(rule);
    if (!w) return false;
    const double width = AttrNumber(attrs, w->attribute);
    if (w->withoutBottom) {
        r.SetCalFormula("(" + Num(P) + "-" + Num(B) + ")*" + Num(width));
        r.SetArea((P - B) * width * 2);
    } else {
        r.SetCalFormula(Num(P) + "*" + Num(width));
        r.SetArea(P * width * 2);
    }
    return true;
}

// The sill formula of rule 1070 (its body's measures stand).
void SillFormula(CCalAlgRule& r, CPropVariants* attrs, const std::string& unit)
{
    const std::string l = Num(AttrNumber(attrs, "窗台计算长度(mm)"));
    const std::string b = Num(AttrNumber(attrs, "窗台计算宽度(mm)"));
    if (unit == "m2")
        r.SetCalFormula(l + "*" + b);
    else
        r.SetCalFormula(l + "*" + b + "*" + Num(AttrNumber(attrs, "窗台计算厚度(mm)")));
}

bool NeedsPerimeter(int rule, const std::string& unit)
{
    return (rule == 1061 && unit == "m") || (rule >= 1063 && rule <= 1069);
}

}  // namespace sfdoorformulas

int CCalAlgMethodDoor::GetSectionPerimeter(int comId, double& perimeter, double& bottom)
{
    perimeter = 0.0;
    bottom = 0.0;
    std::vector<int> kinds;
    if (!sfdoorsteps::EdgeKindNumbers(comId, kinds)) return 0;
    std::size_t j = 0;
    const bool read = sfdoorsteps::ForEachSectionEdge(comId, [&](const AcGePoint3d& a, const AcGePoint3d& b, double bulge) {
        // A list shorter than the edges repeats its last kind (an empty one
        // fails here, as reading past its end).
        if (j >= kinds.size()) kinds.push_back(kinds.at(kinds.size() - 1));
        const double length = CCalAlg_Common::GetSegmentLength(a, b, bulge);
        perimeter += length;
        if (kinds.at(j++) == 2) bottom += length;
    });
    return read ? 1 : 0;
}

int CCalAlgMethodDoor::SetRuleFormula(int rule, int comId, CPropVariants* attrs, const std::string& unit,
                                      double attachment)
{
    using namespace sfdoorformulas;
    if (rule < 1061 || rule > 1071) return 1;
    if (rule == 1062) {
        double L = 0.0, H = 0.0;
        if (!ComNumber(comId, CComParmsSet_ParmName::Length, L) || !ComNumber(comId, CComParmsSet_ParmName::Width, H))
            return 0;
        SetCalFormula(Num(L) + "*(" + Num(H) + "+" + Num(attachment) + ")");
        SetArea(L * (H + attachment) * 2);
        return 1;
    }
    if (rule == 1070) {
        SillFormula(*this, attrs, unit);
        return 1;
    }
    if (rule == 1071) {
        const double c = AttrNumber(attrs, "窗帘盒长度(mm)");
        SetCalFormula(Num(c));
        SetLength(c);
        return 1;
    }
    if (!NeedsPerimeter(rule, unit)) return 1;
    double P = 0.0, B = 0.0;
    if (!GetSectionPerimeter(comId, P, B)) return 0;
    PerimeterRule(*this, rule, P, B, attrs, unit);
    return 1;
}

int CCalAlgMethodDoor::SetRuleFormula_Poly(int rule, const AcDbPolyline* plan, double height, CPropVariants* attrs,
                                           const std::string& unit, double attachment)
{
    using namespace sfdoorformulas;
    if (rule < 1061 || rule > 1071) return 1;
    double S = 0.0;
    if (!plan || !QnFun::geo::GetLenth(plan, S)) return 0;
    const double P = 2 * (height + S), B = S;
    switch (rule) {
    case 1061:
        if (unit != "m") {
            SetCalFormula(Num(S) + "*" + Num(height));
            return 1;
        }
        break;
    case 1062:
        SetCalFormula(Num(S) + "*(" + Num(height) + "+" + Num(attachment) + ")");
        SetArea(S * (height + attachment) * 2);
        return 1;
    case 1070:
        SillFormula(*this, attrs, unit);
        return 1;
    case 1071: {
        const double c = AttrNumber(attrs, "窗帘盒长度(mm)");
        SetCalFormula(Num(c));
        SetLength(c);
        SetArea(c * 2);
        return 1;
    }
    default:
        break;
    }
    PerimeterRule(*this, rule, P, B, attrs, unit);
    return 1;
}

// The bodies the rules of an opening measure: the section face, the face
// with the attachment height (1062) and the window sill (1070).
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "BoolFailure.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/Create3DEntity.h"

#include "DoorSteps.h"
#include "EntityModeBag.h"

namespace sfdoorbodies {

using namespace sfdoorsteps;

// The sill of rule 1070 from the corner: a face L x W for "m2", else a box
// L x W x T. Null when a size is missing.
AcDbEntity* SillBody(const AcGePoint3d& corner, CPropVariants* attrs, const std::string& unit)
{
    const CPropVariant* l = Attr(attrs, "窗台计算长度(mm)");
    const CPropVariant* w = Attr(attrs, "窗台计算宽度(mm)");
    const CPropVariant* t = Attr(attrs, "窗台计算厚度(mm)");
    if (!l || !w || !t) return nullptr;
    const double L = l->GetAsDouble(), W = w->GetAsDouble(), T = t->GetAsDouble();
    if (unit == "m2") {
        const AcGePoint3dArray pts = {corner, corner + AcGeVector3d(L, 0, 0), corner + AcGeVector3d(L, W, 0),
                                      corner + AcGeVector3d(0, W, 0)};
        return Factory()->CreateFaceBody(pts, AcGeDoubleArray(4, 0.0), AcGeVector3d(0, 0, 1));
    }
    return Factory()->createBox(corner, L, W, T);
}

// Measures the body into the rule's values and colours it as measured.
AcDbEntity* Finish(CCalAlgRule& rule, AcDbEntity* body)
{
    if (!body) return nullptr;
    double volume = 0.0, area = 0.0;
    Measure(body, volume, area);
    body->setColorIndex(1, true);
    rule.SetVolume(volume);
    rule.SetArea(area);
    return body;
}

}  // namespace sfdoorbodies

AcDbEntity* CCalAlgMethodDoor::CreateCalSolid(AcGePoint3d base, AcGeVector3d sectionDir, int comId,
                                              CPropVariants* attrs, int rule, const std::string& unit,
                                              CComProp* prop)
{
    using namespace sfdoorbodies;
    // A direction without a horizontal part would squash the body flat.
    if (!Places(sectionDir)) return nullptr;
    Owned body;
    if (rule == 1070) {
        double L = 0.0;
        const CPropVariant* l = Attr(attrs, "窗台计算长度(mm)");
        if (l) L = l->GetAsDouble();
        body.body = SillBody(AcGePoint3d(SectionMiddle(comId) - L / 2, 0, 0), attrs, unit);
    } else if (rule == 1062) {
        double L = 0.0, H = 0.0;
        const CPropVariant* a = Attr(attrs, "附件高度(mm)");
        if (!ComNumber(comId, CComParmsSet_ParmName::Length, L) || !ComNumber(comId, CComParmsSet_ParmName::Width, H) ||
            !a)
            return nullptr;
        const double top = H + a->GetAsDouble();
        const double l = SectionMiddle(comId) - L / 2, r = l + L;
        const AcGePoint3dArray pts = {{l, 0, 0}, {r, 0, 0}, {r, 0, top}, {l, 0, top}};
        body.body = Factory()->CreateFaceBody(pts, AcGeDoubleArray(4, 0.0), AcGeVector3d(0, 1, 0));
    } else {
        AcGeVector3d normal(0, 1, 0), up(0, 0, 1);
        if (sfbag::Integer(prop, "n_nIsXQiang") != 0) {
            const CPropVariant* tilt = sfbag::Value(prop, "vctDir");
            const CPropVariant* from = sfbag::Value(prop, "PTBEGIN");
            const CPropVariant* to = sfbag::Value(prop, "PTEND");
            if (!tilt || !from || !to) return nullptr;
            normal = tilt->GetAsVector3d().crossProduct(to->GetAsPoint3d() - from->GetAsPoint3d());
            up = tilt->GetAsVector3d();
            if (!(normal.length() > 0) || !(up.length() > 0)) return nullptr;
            normal = normal.normal();
            up = up.normal();
        }
        std::vector<CreateEntityPubFun::CSectioninfo> sections;
        CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d(0, 0, 0), normal, up, sections);
        for (const CreateEntityPubFun::CSectioninfo& s : sections) {
            AcDbEntity* face = Factory()->CreateFaceBody(s.GetPtArr(), s.GetBulgeArr(), normal);
            // A face left out would be measured as a smaller opening.
            if (!UniteInto(body.body, face)) sfbool::ThrowBoolFailed();
        }
    }
    if (!body.body) return nullptr;
    body.body->transformBy(Placement(base, sectionDir));
    return Finish(*this, body.Release());
}

AcDbEntity* CCalAlgMethodDoor::CreateCalSolid_Poly(AcGePoint3d base, const AcDbPolyline* plan, double height,
                                                   CPropVariants* attrs, int rule, const std::string& unit)
{
    using namespace sfdoorbodies;
    if (rule == 1070) return Finish(*this, SillBody(base, attrs, unit));
    if (!plan || !(height > 0)) return nullptr;
    return Finish(*this, CCreate3DEntity::CreateFaceBody_By_Section(plan, AcGeVector3d(0, 0, 1), height));
}

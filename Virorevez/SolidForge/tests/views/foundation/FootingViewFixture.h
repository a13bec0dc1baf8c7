#pragma once
// Footings, piles and type-512 foundations for the view builder tests: a
// component with a rectangle section or with box bodies, the natural ground
// and item attributes from texts. Floor 1 lies at 0.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbEntity.h"
#include "SectionShapeFixture.h"
#include "SolidMeasure.h"

namespace sffootingview {

using sffoundation::Bag;

inline Bag Attrs(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Bag bag;
    for (const auto& [name, text] : texts) bag.emplace_back(name, CPropVariant(std::string(text)));
    return bag;
}

// A box body of the shape from the plan corner (0, 0): `x` along X, `y`
// along Y, `h` high (formulas, so that a parameter may stand in them); the
// outline runs counter-clockwise, or clockwise with `clockwise`.
inline std::unique_ptr<CQNVectorEntityInfo_CFT> BoxBody(const std::string& x, const std::string& y,
                                                        const std::string& h, bool clockwise = false)
{
    using Pt = CQNVectorEntityInfo_Pt;
    auto box = clockwise ? std::make_unique<CQNVectorEntityInfo_CFT>(Pt(x, "0", "0"), Pt("0", "0", "0"), Pt("0", y, "0"))
                         : std::make_unique<CQNVectorEntityInfo_CFT>(Pt("0", y, "0"), Pt("0", "0", "0"), Pt(x, "0", "0"));
    box->SetGD(h);
    box->SetEntRelation(1);
    return box;
}

class FootingViewTest : public sffoundation::FoundationTest {
protected:
    // A component of the type whose section is the rectangle (0, 0) to
    // (w, d) under the shape number.
    int SectionComponent(int type, double w, double d, long long shapeNumber = 100001)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "S" + std::to_string(++m_count), 1, comId), 1);
        sftest::StoreRectangleSection(comId, shapeNumber + m_count, "S", w, d);
        return comId;
    }
    // A component of the type whose shape is the bodies.
    int ShapeComponent(int type, std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies,
                       long long shapeNumber = 51202)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "B" + std::to_string(++m_count), 1, comId), 1);
        CQNVectorEntityInfo shape;
        for (auto& body : bodies) shape.AddSimEnt(std::move(body));
        sftest::StoreShape(comId, shapeNumber * 100 + m_count, "B", shape);
        return comId;
    }
    int BoxComponent(int type, const std::string& x, const std::string& y, const std::string& h,
                     bool clockwise = false)
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies;
        bodies.push_back(BoxBody(x, y, h, clockwise));
        return ShapeComponent(type, std::move(bodies));
    }
    void Ground(double level)
    {
        Sql("UPDATE ProjectInfo SET parmvalue = ? WHERE parmname = 'ZRDPG'", {std::to_string(level)});
    }
    static void Layer(CCalEntity* e, int id, const char* width, const char* thick, const char* position = "0")
    {
        Item(e, id, "m3", Attrs({{"垫层外伸宽度(mm)", width}, {"垫层厚度(mm)", thick}, {"垫层相对位置", position}}));
    }
    static double Number(CCalEntity* e, const char* key) { return Key(e, key) ? Key(e, key)->GetAsDouble() : -99; }
    // A strip whose trench crosses footings: its bottom -1500 less a 100
    // cushion, up to the ground (-300 in the crossing tests: 1300 deep), its
    // 600 section widened by the work face 400 on each side: the top width
    // W is 1400.
    CCalEntity* TrenchStrip(double x0, double y0, double x1, double y1, double bulge = 0.0, int type = 501)
    {
        CCalEntity* s = Add(type, sffoundation::StripBag(x0, y0, x1, y1, -1500, 300, bulge));
        Layer(s, 50103, "0", "100");
        Item(s, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "400"}, {"土方放坡系数", "0"}}));
        return s;
    }
    // A footing on the 1000 square about its insertion point, bottom -1500,
    // its work face 300 and cushion width 100 (of the component's section
    // for the pits).
    CCalEntity* CentredFooting(const AcGePoint3d& at, int comId = 0)
    {
        CCalEntity* f =
            Add(503, {{"d_jdbg", CPropVariant(-1500.0)}, {"Pt_InsertPt", CPropVariant(at)}, CentredSquare()}, comId);
        Layer(f, 50303, "100", "100");
        Item(f, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
        return f;
    }
    static std::pair<std::string, CPropVariant> CentredSquare()
    {
        return {"PI_JMPath",
                CPropVariant(*sftest::Polyline({{-500, -500, 0}, {500, -500, 0}, {500, 500, 0}, {-500, 500, 0}}, true))};
    }
    static CModelViewBase* View(CCalEntity* e) { return dynamic_cast<CModelViewBase*>(e->GetModelView()); }

    CModelViewBase m_view;
    int m_count = 0;
};

}  // namespace sffootingview

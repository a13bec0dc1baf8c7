#pragma once
// Drain ditches for the view tests: a component of shape 80801 (B 400,
// H 500, sides b1 and b6), its calculation entity on floor 1 with a path
// bag and items, and the drain view bound to them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuiltViewFixture.h"
#include "PlacedViewFixture.h"
#include "PolylineFixture.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/ModelViewDrain.h"

namespace sfdrain {

using sfvalues::Bag;
using sfvalues::ItemCase;

// An item of a case with its rule numbers, in list order.
struct RuledItem {
    int id;
    Bag attrs;
    std::vector<int> rules;
};

class DrainTest : public sfbuilt::BuiltViewTest {
protected:
    // A ditch of shape 80801, 400 wide inside and 500 deep.
    int Ditch(double b1, double b6, const std::string& vectorId = "80801")
    {
        return ShapeComponent(808,
                              {{"B", "400"}, {"H", "500"}, {"b1", std::to_string(b1)}, {"b6", std::to_string(b6)},
                               {"b2", std::to_string(b6)}, {"c", "0"}, {"h4", "0"}},
                              std::stoi(vectorId));
    }

    // The path bag: base point at the path's first vertex (z 0), start
    // direction, elevations, and the extra values.
    static Bag PathBag(const AcDbPolyline* path, const AcGeVector3d& start, const AcGeDoubleArray& levels,
                       const Bag& extra = {})
    {
        AcGePoint3d base;
        path->getPointAt(0, base);
        Bag bag{{"PTBASE", AcGePoint3d(base.x, base.y, 0)}, {"VECTOR", start}, {"POLY", path}, {"DiBGARR", levels}};
        bag.insert(bag.end(), extra.begin(), extra.end());
        return bag;
    }

    // The drain's view on its entity (type 808, floor 1, with the items).
    std::unique_ptr<sftest::PlacedView<CModelViewDrain>> View(int comId, const Bag& bag,
                                                               const std::vector<RuledItem>& items = {})
    {
        auto e = Entity(808, bag);
        e->SetComID(comId);
        for (const RuledItem& item : items) {
            AddItem(*e, item.id, item.attrs);
            for (int rule : item.rules) e->GetCalItems()->back()->AddCalAlgRule(nullptr, rule);
        }
        return std::make_unique<sftest::PlacedView<CModelViewDrain>>(std::move(e), comId);
    }

    // A cushion item: thickness, extension and position, as texts.
    static RuledItem Cushion(double thick, double extend, int position)
    {
        return {80803,
                {{"垫层厚度(mm)", std::to_string(thick)},
                 {"垫层外伸宽度(mm)", std::to_string(extend)},
                 {"垫层相对位置", std::to_string(position)}},
                {}};
    }

    // Bags that no build of the view takes: each lacks a value it needs.
    std::vector<std::pair<const char*, Bag>> Incomplete() const
    {
        const Bag full = PathBag(m_alongY.get(), m_y, {0, -100});
        return {
            {"no base point", sftest::Without(full, "PTBASE")},
            {"no direction", sftest::Without(full, "VECTOR")},
            {"no path", sftest::Without(full, "POLY")},
            {"no elevations", sftest::Without(full, "DiBGARR")},
            {"empty elevations", PathBag(m_alongY.get(), m_y, {})},
            {"sloped, an elevation short", PathBag(m_threeY.get(), m_y, {0, -100})},
        };
    }

    // The straight path 2000 long along +Y from the origin, and its direction;
    // the same path with a vertex halfway.
    const std::unique_ptr<AcDbPolyline> m_alongY = sftest::Polyline({{0, 0, 0}, {0, 2000, 0}}, false);
    const std::unique_ptr<AcDbPolyline> m_threeY =
        sftest::Polyline({{0, 0, 0}, {0, 1000, 0}, {0, 2000, 0}}, false);
    const AcGeVector3d m_y{0, 1, 0};
};

}  // namespace sfdrain

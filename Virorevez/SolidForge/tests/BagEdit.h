#pragma once
// Editing a property bag of the value fixture case by case, and measuring a
// copy of a solid that its view keeps.
#include <string>

#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sftest {

// Replaces the named value, or appends it when the bag has none.
inline void SetValue(sfvalues::Bag& bag, const std::string& name, const CPropVariant& value)
{
    for (auto& [key, v] : bag)
        if (key == name) {
            v = value;
            return;
        }
    bag.emplace_back(name, value);
}

inline void DropValue(sfvalues::Bag& bag, const std::string& name)
{
    std::erase_if(bag, [&](const auto& entry) { return entry.first == name; });
}

// The measures of a copy: the solid itself stays with its owner.
inline Body MeasuredCopy(const AcDbEntity* solid)
{
    return Measured(solid ? CEntityFactory::Instance()->clone(solid) : nullptr);
}

}  // namespace sftest

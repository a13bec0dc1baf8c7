/*
 * Answers volume and area queries from a per-thread ring of eight recent shapes, asking the
 * factory only when no kept shape equals the body's and then overwriting the oldest entry.
 */
#include "MeasureMemo.h"

#include <array>
#include <cstddef>

#include "Host/AcDb3dSolid.h"
#include "SolidMaker/EntityFactory.h"

namespace sfmeasure {
namespace {

struct Kept {
    TopoDS_Shape shape;
    int answer = 0;
    double volume = 0.0, area = 0.0;
};

constexpr std::size_t kKept = 8;

}  // namespace

int MassProp(const AcDbEntity* body, double& volume, double& area)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcDb3dSolid* solid = body ? AcDb3dSolid::cast(body) : nullptr;
    // With no shape to compare, the factory's answer passes through without being kept.
    if (!solid || solid->isNull()) return factory->getMassProp(body, volume, area);
    thread_local std::array<Kept, kKept> kept;
    thread_local std::size_t next = 0;
    const TopoDS_Shape& shape = solid->shape();
    for (const Kept& k : kept)
        if (!k.shape.IsNull() && k.shape.IsEqual(shape)) {
            volume = k.volume;
            area = k.area;
            return k.answer;
        }
    const int answer = factory->getMassProp(body, volume, area);
    kept[next] = Kept{shape, answer, volume, area};
    // Slot 7 is followed by slot 0; a hit does not renew its entry.
    next = (next + 1) % kKept;
    return answer;
}

}  // namespace sfmeasure

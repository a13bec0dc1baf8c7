#include "Planlines/CAxisPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Planlines/CAxisExport.h"

namespace {
std::unique_ptr<CAxisPosition>& Slot()
{
    static std::unique_ptr<CAxisPosition> instance;
    return instance;
}

struct Marker {
    AcGePoint3d at;
    std::string text;
};

// The number of the marker nearest to an end of the line ("" without markers).
std::string NumberOf(const AcGePoint3d& a, const AcGePoint3d& b, const std::vector<Marker>& markers)
{
    double best = std::numeric_limits<double>::max();
    std::string number;
    for (const Marker& m : markers) {
        const double d = std::min(m.at.distanceTo(a), m.at.distanceTo(b));
        if (d < best) {
            best = d;
            number = m.text;
        }
    }
    return number;
}

// The places (1-based) of the axes enclosing [lo, hi] in sorted positions.
void Enclosing(const std::vector<double>& at, double lo, double hi, int& low, int& high)
{
    low = high = 0;
    if (at.empty()) return;
    const double tol = 1e-6;
    for (int i = 0; i < static_cast<int>(at.size()); ++i)
        if (at[i] <= lo + tol) low = i + 1;
    for (int i = static_cast<int>(at.size()) - 1; i >= 0; --i)
        if (at[i] >= hi - tol) high = i + 1;
    if (low == 0) low = 1;
    if (high == 0) high = static_cast<int>(at.size());
}
}  // namespace

CAxisPosition* CAxisPosition::Instance()
{
    if (!Slot()) Slot().reset(new CAxisPosition());
    return Slot().get();
}

void CAxisPosition::Release() { Slot().reset(); }

int CAxisPosition::RegetAllAxis()
{
    m_x.clear();
    m_y.clear();
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<Marker> markers;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        const std::string layer = ent->layer();
        if (layer == CAxisExport::AxisLayer) {
            if (auto* line = AcDbLine::cast(ent)) lines.emplace_back(line->startPoint(), line->endPoint());
        } else if (layer == CAxisExport::MarkerLayer) {
            if (auto* text = AcDbText::cast(ent)) markers.push_back({text->position(), text->textString()});
        }
        ent->close();
    }
    delete it;
    space->close();
    for (const auto& [a, b] : lines) {
        const std::string number = NumberOf(a, b, markers);
        if (std::fabs(b.y - a.y) >= std::fabs(b.x - a.x)) m_x.push_back({(a.x + b.x) / 2, number});
        else m_y.push_back({(a.y + b.y) / 2, number});
    }
    auto byPlace = [](const Axis& l, const Axis& r) { return l.at < r.at; };
    std::sort(m_x.begin(), m_x.end(), byPlace);
    std::sort(m_y.begin(), m_y.end(), byPlace);
    return static_cast<int>(m_x.size() + m_y.size());
}

std::string CAxisPosition::GetGJAxisPos(const AcDbObjectId& id, PosInfo& info) const
{
    return GetGJAxisPos(std::vector<AcDbObjectId>{id}, info);
}

std::string CAxisPosition::GetGJAxisPos(const std::vector<AcDbObjectId>& ids, PosInfo& info) const
{
    info = PosInfo();
    AcDbExtents all;
    bool any = false;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents ext;
        if (ent->getGeomExtents(ext) == Acad::eOk) {
            all.addExt(ext);
            any = true;
        }
        ent->close();
    }
    if (!any || (m_x.empty() && m_y.empty())) return {};
    auto places = [](const std::vector<Axis>& axes) {
        std::vector<double> at;
        for (const Axis& a : axes) at.push_back(a.at);
        return at;
    };
    Enclosing(places(m_x), all.minPoint().x, all.maxPoint().x, info.left, info.right);
    Enclosing(places(m_y), all.minPoint().y, all.maxPoint().y, info.bottom, info.top);
    auto span = [](const std::vector<Axis>& axes, int lo, int hi) -> std::string {
        if (lo == 0) return {};
        if (lo == hi) return axes[lo - 1].number;
        return axes[lo - 1].number + "-" + axes[hi - 1].number;
    };
    return span(m_x, info.left, info.right) + "/" + span(m_y, info.bottom, info.top);
}

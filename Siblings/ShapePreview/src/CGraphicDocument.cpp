#include "ShapePreview/CGraphicDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

void CShapeBox::Add(double x, double y)
{
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void ArcSweep(const CShapeItem& arc, double& start, double& sweep)
{
    // Reduced first: stepping huge angles by whole turns never ends.
    sweep = arc.end - arc.start;
    // Ends far apart overflow the difference (a NaN sweep would never end
    // the quadrant walk): it is taken from the ends reduced to one turn.
    if (!std::isfinite(sweep)) sweep = std::fmod(arc.end, 360.0) - std::fmod(arc.start, 360.0);
    if (sweep < 0) {
        sweep = std::fmod(sweep, 360.0);
        if (sweep < 0) sweep += 360.0;
    }
    sweep = std::min(sweep, 360.0);
    start = std::fmod(arc.start, 360.0);
    if (start < 0) start += 360.0;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the next blank-separated field from `pos`.
bool NextField(const std::string& line, std::size_t& pos, std::string& field)
{
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    const std::size_t from = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    field = line.substr(from, pos - from);
    return !field.empty();
}

bool NextNumber(const std::string& line, std::size_t& pos, double& value)
{
    std::string f;
    if (!NextField(line, pos, f)) return false;
    const char* end = f.data() + f.size();
    const auto r = std::from_chars(f.data(), end, value);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

bool ReadRecord(const std::string& line, CShapeItem& item)
{
    std::size_t pos = 0;
    std::string tag;
    NextField(line, pos, tag);
    if (tag == "L") {
        item.kind = CShapeItem::Line;
        return NextNumber(line, pos, item.x1) && NextNumber(line, pos, item.y1) && NextNumber(line, pos, item.x2) &&
               NextNumber(line, pos, item.y2) && line.find_first_not_of(" \t", pos) == std::string::npos;
    }
    if (tag == "A") {
        item.kind = CShapeItem::Arc;
        return NextNumber(line, pos, item.x1) && NextNumber(line, pos, item.y1) &&
               NextNumber(line, pos, item.radius) && NextNumber(line, pos, item.start) &&
               NextNumber(line, pos, item.end) && item.radius > 0 &&
               line.find_first_not_of(" \t", pos) == std::string::npos;
    }
    if (tag == "T") {
        item.kind = CShapeItem::Text;
        if (!NextNumber(line, pos, item.x1) || !NextNumber(line, pos, item.y1) ||
            !NextNumber(line, pos, item.height) || item.height <= 0)
            return false;
        item.text = pos < line.size() ? line.substr(pos + 1) : std::string();
        return !item.text.empty();
    }
    return false;
}

}  // namespace

int CGraphicDocument::Load(const std::string& text, std::string* error)
{
    m_items.clear();
    std::vector<CShapeItem> items;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return 0;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (number == 1 && line.compare(first, 4, "QNLD") == 0) {
            if (line.substr(first) != "QNLD 1") return fail("unknown version");
            continue;
        }
        CShapeItem item;
        if (!ReadRecord(line.substr(first), item)) return fail("not a record: " + line);
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    if (error) error->clear();
    return 1;
}

CShapeBox CGraphicDocument::Extents() const
{
    CShapeBox box;
    constexpr double kPi = 3.14159265358979323846;
    for (const CShapeItem& it : m_items) {
        switch (it.kind) {
        case CShapeItem::Line:
            box.Add(it.x1, it.y1);
            box.Add(it.x2, it.y2);
            break;
        case CShapeItem::Arc: {
            // The ends and every quadrant point the arc passes.
            double start = 0, sweep = 0;
            ArcSweep(it, start, sweep);
            const double end = start + sweep;
            for (double a = start;; a = std::floor(a / 90.0 + 1.0) * 90.0) {
                const double t = std::min(a, end);
                box.Add(it.x1 + it.radius * std::cos(t * kPi / 180.0), it.y1 + it.radius * std::sin(t * kPi / 180.0));
                if (a >= end) break;
            }
            break;
        }
        case CShapeItem::Text: {
            std::size_t chars = 0;
            for (unsigned char c : it.text) chars += (c & 0xC0) != 0x80;
            box.Add(it.x1, it.y1);
            box.Add(it.x1 + 0.6 * it.height * static_cast<double>(chars), it.y1 + it.height);
            break;
        }
        }
    }
    return box;
}

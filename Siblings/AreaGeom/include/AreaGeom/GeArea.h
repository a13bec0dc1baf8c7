// CGeArea: a closed plan area, the ordered borders of its outline (border
// i + 1 begins where border i ends, the last ends at the first's begin).
// The outline has no holes; what the outline encloses (non-zero winding)
// is the area.
#pragma once

#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbObjectId.h"

class AcDbPolyline;

class CGeArea {
public:
    CGeArea() = default;
    explicit CGeArea(const std::vector<CGeBorder>& borders) : m_borders(borders) {}
    CGeArea(const CGeArea&) = default;
    CGeArea& operator=(const CGeArea&) = default;
    ~CGeArea() = default;

    // The borders of a polyline's outline: border i starts at vertex i
    // (AreaOpr::GetBorderFrom; an open polyline is closed by a straight
    // border back to its start). 0, with the area emptied, for a polyline
    // of fewer than two vertices.
    int ResignFrom(const AcDbPolyline* poly);
    // A polyline, circle, closed curve or closed chain of a drawing object.
    int ResignFrom(const AcDbObjectId& id);
    // The borders as given (1 when they form a closed chain within
    // qnarea::kGeTol, else 0; the borders are taken either way).
    int Set(const std::vector<CGeBorder>& borders);
    void Clear() { m_borders.clear(); }

    int GetBorderCount() const { return static_cast<int>(m_borders.size()); }
    // The border at an index from 0; an index outside throws std::out_of_range.
    const CGeBorder& GetBorder(int index) const { return m_borders.at(static_cast<std::size_t>(index)); }
    CGeBorder& GetBorder(int index) { return m_borders.at(static_cast<std::size_t>(index)); }
    const std::vector<CGeBorder>& Get() const { return m_borders; }
    // Replaces `borders` with the area's borders; answers their count.
    int Get(std::vector<CGeBorder>& borders) const;

    // 1 when the borders chain back to the start.
    int IsClosed(double tol = qnarea::kGeTol) const;
    // Area enclosed (always positive), arcs exact; the outline's length.
    double GetArea() const;
    double GetLength() const;
    // 1 when the outline runs counter-clockwise.
    int IsConterClock() const;

    // 1 strictly inside: enclosed and farther than tol from the outline.
    int IsPtIn(const AcGePoint3d& pt, double tol = qnarea::kGeTol) const;
    // 1 on the outline within tol; `index` gets the border that holds the
    // point (the nearest one), -1 when none.
    int IsPtOn(const AcGePoint3d& pt, double tol = qnarea::kGeTol) const;
    int IsPtOn(const AcGePoint3d& pt, int& index, double tol) const;
    int GetPtOn(const AcGePoint3d& pt, int& index, double tol = qnarea::kGeTol) const;
    // 1 when no part of the border lies outside (on the outline within tol
    // counts as inside).
    int IsBorderIn(const CGeBorder& border, double tol = qnarea::kGeTol) const;
    // Contact points of the border with the outline, along the border,
    // appended; `num` their count; 1 when there is any.
    int IntersectWith(const CGeBorder& border, int& num, AcGePoint3dArray& pts,
                      double tol = qnarea::kGeTol) const;

    // The outline into a closed polyline (its vertices reset; plan, normal
    // +Z, elevation of the first border's begin). 0 for an empty area.
    int GetPoly(AcDbPolyline* poly) const;
    int GetPoly(AcDbPolyline& poly) const { return GetPoly(&poly); }
    // The outline as points and bulges (both replaced): point i begins
    // border i, bulge i is its bulge.
    int GetAreaInfo(AcGePoint3dArray& pts, std::vector<double>& bulges) const;

    // Normalises the area: null borders dropped, a straight border running
    // on along the previous one and an arc continuing the previous arc on
    // its circle merged into it, the outline made counter-clockwise. The
    // start stays at the first border kept (when the last border runs on
    // into the first, the merged border begins where the last began). 1 when
    // a closed area of at least two borders remains.
    int Adjust();
    // The outline run the other way.
    void Reverse();

    qnarea::Loop Plan() const;

private:
    std::vector<CGeBorder> m_borders;
};

using CGeAreaArray = std::vector<CGeArea>;

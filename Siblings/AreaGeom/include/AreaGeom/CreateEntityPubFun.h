// CreateEntityPubFun: section outlines of components, from the shape
// descriptions of the project database (ProjectDb: CQNVectorEntityInfo and
// the component registry).
//
// A section is an edge list in its own x-y plane (see CQNVectorEntityInfo.h):
// edge i from its start point to the next one's, the last back to the first,
// with its bulge about +z; a list whose first edge is of the circle type is
// the circle on the diameter from the first point to the second. Its
// outline is a point list with one bulge per point (bulge i for the segment
// from point i on, the last closing the outline).
//
// Placing a section at a point O with a direction N puts its plane through O
// with normal N: the section's x and y axes go along
//  - with an up vector U (not parallel to N): y along U made square to N,
//    x = y x N, so that seen from N's tip x runs right and y up;
//  - without one: the host's arbitrary-axis frame of N (for N = +Z the
//    section as drawn; for a level N, y points up and x = Z x N).
// A section point's z goes along N. Bulges stay as they are: read about N
// they describe the placed arcs.
//
// The sections of a component: every section body (CQNVectorEntityInfo_JM)
// and prism body (CQNVectorEntityInfo_ZHU) of its shape, in drawing order;
// a body with a multiplier n > 1 gives n sections, repetition j with the
// marks "<N" = n - j and ">N" = j + 1 put in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ToolChest/Parms.h"

class AcDbPolyline;

namespace CreateEntityPubFun {

// One section outline: points and their bulges.
class CSectioninfo {
public:
    AcGePoint3dArray m_ptArr;
    std::vector<double> m_bulgeArr;

    AcGePoint3dArray& GetPtArr() { return m_ptArr; }
    const AcGePoint3dArray& GetPtArr() const { return m_ptArr; }
    std::vector<double>& GetBulgeArr() { return m_bulgeArr; }
    const std::vector<double>& GetBulgeArr() const { return m_bulgeArr; }
};

// Named values of a generated entity, in the order first set.
class CEntityinfo {
public:
    // Sets the value of the name, adding it when new.
    void SetValue(const std::string& name, double value);
    // 1 with the value when the name is present.
    int GetValue(const std::string& name, double& value) const;
    // The value, 0 when absent.
    double GetValue(const std::string& name) const;
    int GetCount() const { return static_cast<int>(m_values.size()); }
    const std::string& GetName(int index) const { return m_values.at(static_cast<std::size_t>(index)).first; }
    double GetValueAt(int index) const { return m_values.at(static_cast<std::size_t>(index)).second; }
    void Clear() { m_values.clear(); }

private:
    std::vector<std::pair<std::string, double>> m_values;
};

// The outline of an edge list in the section's own plane: points, bulges
// (replaced) and the plane's normal ((0, 0, 1) for a level section). The
// multiplier n fills the repetition marks of its first repetition (n <= 1
// removes them). 0, with the outputs untouched, for fewer than two edges or
// a formula that is not plain arithmetic.
int GetSectionInfo(const CQNVectorBianArray& edges, int n, AcGePoint3dArray& pts, std::vector<double>& bulges,
                   AcGeVector3d& normal);
// A shape point's value; 0 when a formula is not plain arithmetic.
int GetPoint3d_PtInfo(const CQNVectorEntityInfo_Pt& pt, AcGePoint3d& out);

// The component's sections placed at `origin` with `direction` (see above),
// appended. 1 when the component has a shape and every section could be
// read; 0 otherwise (an unknown component, no shape, no section body, a bad
// formula).
int GetSectionPolyLine(int comId, const AcGePoint3d& origin, const AcGeVector3d& direction,
                       std::vector<CSectioninfo>& sections);
int GetSectionPolyLine(int comId, const AcGePoint3d& origin, const AcGeVector3d& direction,
                       const AcGeVector3d& up, std::vector<CSectioninfo>& sections);
// The first section as drawn (origin, +Z) into a closed polyline (reset and
// filled).
int GetSectionPolyLine(int comId, AcDbPolyline* poly);

// The component's shape parameters ("B", "H1", ...) with their values, added
// to `parms`. 1 for a component of the project (also with none), else 0.
int GetGraphInfo(int comId, CParms& parms);

}  // namespace CreateEntityPubFun

#pragma once
// An operation object whose component outlines are plan boxes set per drawing
// object, for the component types it is given. Used by the neighbour search
// tests and benchmark.
#include <array>
#include <map>
#include <set>

#include "PartOps/CGjOp.h"

class PlanBoxOp : public CGjOp {
 public:
  explicit PlanBoxOp(std::set<int> types) : m_types(std::move(types)) {}
  int GetComId(const AcDbObjectId&, int&) override { return 0; }
  int SetComId(const AcDbObjectId&, int) override { return 1; }
  int CheckId(const AcDbObjectId& id) override { return boxes.count(id) ? 1 : 0; }
  int CheckComType(int type) override { return m_types.count(type) ? 1 : 0; }
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
  int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override {
    auto it = boxes.find(id);
    if (it == boxes.end()) return 0;
    const auto& b = it->second;
    points = {AcGePoint3d(b[0], b[1], 0), AcGePoint3d(b[2], b[1], 0), AcGePoint3d(b[2], b[3], 0),
              AcGePoint3d(b[0], b[3], 0)};
    bulges.assign(4, 0.0);
    return 1;
  }
  // Lowest x, lowest y, highest x, highest y.
  std::map<AcDbObjectId, std::array<double, 4>> boxes;

 private:
  std::set<int> m_types;
};

// A plan-box operation kind that also knows its objects' component ids.
class PlanBoxKindOp : public PlanBoxOp {
 public:
  using PlanBoxOp::PlanBoxOp;
  int GetComId(const AcDbObjectId& id, int& comId) override {
    auto it = comIds.find(id);
    if (it == comIds.end()) return 0;
    comId = it->second;
    return 1;
  }
  std::map<AcDbObjectId, int> comIds;
};

#pragma once
// A selection filter (a resbuf chain of group-code tests and -4 operator
// groups) read once and then tested against entities. The rules are those
// documented at the end of Host/AcEdSelectionSet.h.
#include <string>
#include <vector>

#include "Host/AdsDef.h"
#include "ed/input/WcPattern.h"

class AcDbEntity;

namespace qned {

class SelectionFilter {
 public:
  // Reads the chain (null: everything passes). False, with the reason, for
  // a chain that cannot be read; the filter then passes nothing.
  bool Compile(const resbuf* chain, std::string& error);
  bool Matches(const AcDbEntity* entity) const;
  bool Empty() const { return m_root.children.empty(); }

 private:
  enum class Op { kMatch, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual, kAny, kBitAny, kBitAll };
  struct Node {
    enum Kind { kAnd, kOr, kXor, kNot, kTest } kind = kAnd;
    std::vector<Node> children;
    int code = 0;
    Op op = Op::kMatch;
    WcPattern text;                   // text tests, case ignored
    long long number = 0;             // integer tests
    std::vector<WcPattern> apps;      // xdata tests, case ignored
  };
  static bool Test(const Node& node, const AcDbEntity* entity);
  static bool Eval(const Node& node, const AcDbEntity* entity);
  Node m_root;
  bool m_valid = true;
};

}  // namespace qned

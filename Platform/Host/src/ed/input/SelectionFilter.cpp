#include "ed/input/SelectionFilter.h"

#include "ClassLib/StrUtil.h"
#include "Host/AcDbEntity.h"
#include "Host/AcRxObject.h"
#include "Host/XDataApps.h"

namespace qned {

namespace {

bool IsTextCode(int code) {
  return code == 0 || code == RTDXF0 || code == 100 || code == 8 || code == 6 || code == 5 || code == 410;
}

bool IsIntCode(int code) { return code == 62 || code == 60 || code == 370 || code == 67; }

const char* ClassName(const AcRxClass* cls) {
  if (!cls) return "";
  const char* dxf = cls->dxfName();
  return *dxf ? dxf : cls->name();
}

}  // namespace

bool SelectionFilter::Compile(const resbuf* chain, std::string& error) {
  m_root = Node();
  m_valid = false;
  std::vector<Node*> stack{&m_root};
  bool havePending = false;
  Op pending = Op::kMatch;
  const resbuf* rb = chain;
  auto fail = [&](const std::string& why) {
    error = why;
    m_root = Node();
    return false;
  };
  while (rb) {
    const int code = rb->restype;
    if (code == -4) {
      std::string op = rb->resval.rstring ? qnstr::ToUpper(qnstr::Trim(rb->resval.rstring)) : "";
      static const std::pair<const char*, Node::Kind> kOpen[] = {
          {"<AND", Node::kAnd}, {"<OR", Node::kOr}, {"<XOR", Node::kXor}, {"<NOT", Node::kNot}};
      static const std::pair<const char*, Node::Kind> kClose[] = {
          {"AND>", Node::kAnd}, {"OR>", Node::kOr}, {"XOR>", Node::kXor}, {"NOT>", Node::kNot}};
      bool handled = false;
      for (const auto& [name, kind] : kOpen) {
        if (op == name) {
          if (havePending) return fail("a relational operator before " + op);
          Node group;
          group.kind = kind;
          stack.back()->children.push_back(std::move(group));
          stack.push_back(&stack.back()->children.back());
          handled = true;
        }
      }
      for (const auto& [name, kind] : kClose) {
        if (op == name) {
          if (stack.size() < 2 || stack.back()->kind != kind) return fail("unbalanced " + op);
          std::size_t n = stack.back()->children.size();
          if (n == 0 || (kind == Node::kNot && n != 1) || (kind == Node::kXor && n != 2))
            return fail("wrong number of operands in " + op);
          stack.pop_back();
          handled = true;
        }
      }
      if (!handled) {
        static const std::pair<const char*, Op> kRel[] = {
            {"=", Op::kMatch},       {"!=", Op::kNotEqual},      {"/=", Op::kNotEqual},
            {"<>", Op::kNotEqual},   {"<", Op::kLess},           {"<=", Op::kLessEqual},
            {">", Op::kGreater},     {">=", Op::kGreaterEqual},  {"*", Op::kAny},
            {"&", Op::kBitAny},      {"&=", Op::kBitAll}};
        for (const auto& [name, value] : kRel) {
          if (op == name) {
            pending = value;
            havePending = true;
            handled = true;
          }
        }
      }
      if (!handled) return fail("unknown filter operator \"" + op + "\"");
      rb = rb->rbnext;
      continue;
    }
    Node test;
    test.kind = Node::kTest;
    test.code = code;
    test.op = havePending ? pending : Op::kMatch;
    havePending = false;
    if (code == -3) {
      rb = rb->rbnext;
      while (rb && rb->restype == 1001) {
        test.apps.emplace_back(rb->resval.rstring ? rb->resval.rstring : "", true);
        rb = rb->rbnext;
      }
      stack.back()->children.push_back(std::move(test));
      continue;
    }
    if (IsTextCode(code)) {
      if (test.op != Op::kMatch && test.op != Op::kNotEqual && test.op != Op::kAny)
        return fail("a text test of group " + std::to_string(code) + " takes only =, != or *");
      test.text = WcPattern(rb->resval.rstring ? rb->resval.rstring : "", true);
    } else if (IsIntCode(code)) {
      test.number = rb->resval.rint;
    } else {
      return fail("unsupported filter group code " + std::to_string(code));
    }
    stack.back()->children.push_back(std::move(test));
    rb = rb->rbnext;
  }
  if (stack.size() != 1) return fail("a filter group is not closed");
  if (havePending) return fail("a relational operator without a test");
  m_valid = true;
  return true;
}

bool SelectionFilter::Test(const Node& node, const AcDbEntity* entity) {
  if (node.op == Op::kAny) return true;
  if (node.code == -3) {
    // The applications are read where the object keeps them, and each
    // pattern's search stops at the first that matches.
    if (node.apps.empty()) return qndb::AnyXDataApp(entity, [](std::string_view) { return true; });
    for (const WcPattern& pattern : node.apps) {
      if (!qndb::AnyXDataApp(entity, [&pattern](std::string_view app) { return pattern.Matches(app); })) return false;
    }
    return true;
  }
  if (IsTextCode(node.code)) {
    const WcPattern& pattern = node.text;
    bool match = false;
    switch (node.code) {
      case 100:
        for (const AcRxClass* cls = entity->isA(); cls && !match; cls = cls->myParent())
          match = pattern.Matches(cls->name());
        break;
      case 8: match = pattern.Matches(entity->layer()); break;
      case 6: match = pattern.Matches(entity->linetype()); break;
      case 5: match = pattern.Matches(entity->objectId().handle().text()); break;
      case 410: match = pattern.Matches("Model"); break;
      default: match = pattern.Matches(ClassName(entity->isA())); break;
    }
    return node.op == Op::kNotEqual ? !match : match;
  }
  long long value = 0;
  switch (node.code) {
    case 62: value = entity->colorIndex(); break;
    case 60: value = entity->visibility() == AcDb::kVisible ? 0 : 1; break;
    case 370: value = static_cast<long long>(entity->lineWeight()); break;
    default: value = 0; break;  // 67: model space
  }
  const long long t = node.number;
  switch (node.op) {
    case Op::kMatch: return value == t;
    case Op::kNotEqual: return value != t;
    case Op::kLess: return value < t;
    case Op::kLessEqual: return value <= t;
    case Op::kGreater: return value > t;
    case Op::kGreaterEqual: return value >= t;
    case Op::kBitAny: return (value & t) != 0;
    case Op::kBitAll: return (value & t) == t;
    case Op::kAny: return true;
  }
  return false;
}

bool SelectionFilter::Eval(const Node& node, const AcDbEntity* entity) {
  switch (node.kind) {
    case Node::kTest: return Test(node, entity);
    case Node::kAnd:
      for (const Node& c : node.children)
        if (!Eval(c, entity)) return false;
      return true;
    case Node::kOr:
      for (const Node& c : node.children)
        if (Eval(c, entity)) return true;
      return false;
    case Node::kXor: return Eval(node.children[0], entity) != Eval(node.children[1], entity);
    case Node::kNot: return !Eval(node.children[0], entity);
  }
  return false;
}

bool SelectionFilter::Matches(const AcDbEntity* entity) const {
  if (!entity || !m_valid) return false;
  return Eval(m_root, entity);
}

}  // namespace qned

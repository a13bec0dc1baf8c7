#pragma once
// The operation objects of the component families drawn with ShapeKinds'
// entity classes. A family is the set of entity classes it draws (matched
// exactly, so that a class's subclasses may belong to other families) and
// the component types it handles; an entity belongs to the family when its
// class is one of them and its component type (the project's type of its
// component id, else its class's own type) is one of the family's types.
// So a slab entity whose component is a stair run (408) is the stair run
// family's, and a column entity whose component is an isolated footing is
// the footing family's.
#include <memory>
#include <vector>

#include "PartOps/CRegistOpSingle.h"

class AcRxClass;
class CGjOp;

namespace drawkindops {

// How the family's entities are drawn: polyline component entities (point,
// line or area type) or ShapeKinds' other component entities (a band like a
// wall or a beam, an area like a slab, an opening in a wall).
enum class Shape { kPlDot, kPlLine, kPlArea, kComLine, kComArea, kComDot };

struct KindFamily {
    CRegistOpSingle::EOpSingle_T opType;
    Shape shape;
    std::vector<AcRxClass* (*)()> classes;
    std::vector<int> types;
};

// Every family of the drawing modules, in registration order.
const std::vector<KindFamily>& Families();

// A new operation object of the family (the caller owns it through the
// returned handle; the CGjOp pointer is what the registry holds).
struct OwnedOp {
    CGjOp* op = nullptr;
    std::shared_ptr<void> owner;
};
OwnedOp MakeOp(const KindFamily& family);

}  // namespace drawkindops

#pragma once
// The cut of one solid by solid tools, for solids with a face of many edges.
#include "OccIncludes.h"

namespace smk {

// Faces of more edges than this make a solid take the assembled cut.
constexpr int kAssembleFaceEdges = 256;

// The kernel's cut, set up and read as BRepAlgoAPI_Cut, whose result solid,
// when the cut solid has a face of many edges, is assembled from the split
// faces in place of the kernel's own shell building (which walks every edge
// of a face for each of its edges). The faces are split as the kernel's cut
// splits them, by the general fuse of the shells; the solid keeps its pieces
// outside the tools and the tools' pieces inside the solid, turned, joined
// into one shell by their shared edges. Wherever that cannot be sure (more
// than one shell would come of it, a piece lies on a boundary, an edge is
// not shared by exactly two pieces of opposite sense, tools overlap, the
// operands are not one solid of one shell each) the kernel's cut is made.
// Builder() then holds the general fuse (its Images() are the pieces),
// DSFiller() the intersection, and the history is the faces'.
class AssembledCut : public BRepAlgoAPI_Cut {
 public:
  void Build(const Message_ProgressRange& range = Message_ProgressRange()) override;
  // Whether the result was assembled (false: the kernel made it).
  bool assembled() const { return assembled_; }

 private:
  bool assemble(const Message_ProgressRange& range);
  bool assembled_ = false;
};

}  // namespace smk

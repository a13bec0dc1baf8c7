// The diagram fixture project: vector graphs (with their information and
// pictures), their graphics variant, rebar vector graphs, sketches of both
// run modes and steel diagrams, the pictures taken from the shape files of
// tests/data and the shape view's stirrup.
//
//   VectorGraph (written out of order; sorted: 20101, 20102, 20103, 20104)
//     20101 "矩形箍筋"  stirrup.ld     "400;600;0;B;H;;$" + two rows
//     20102 "直筋弯钩"  hooked-bar.ld  "3000;0;0;L;D;;$" + one row + "#L*2"
//     20103 "无信息"    sketch.ld      no information
//     20104 "无图"      no picture     "100;100;0;B;H;;$" + one row
//   VectorGraph_Graphics: 20101 stirrup.ld (information as above)
//   VectorGraph_GJ: id 3 stirrup.ld, id 8 hooked-bar.ld
//   Csfvectordiagram: ids 1 "宽度" sketch.ld, 2 "高度" no picture
//   Csfvectordiagram_GJ: id 1 "箍筋宽" stirrup.ld
//   SteelDiagram: ids 4 stirrup.ld, 9 hooked-bar.ld, 5 empty
#pragma once

#include <string>

namespace bvfixture {

// The bytes of a shape file: "stirrup.ld" of the shape view's data, the
// others of tests/data.
std::string ShapeFile(const std::string& name);
// The information text of a graph: the sizes of the table above and its
// rows (section rows of a B x H rectangle), and the formula.
std::string GraphText(int vectorIndex);
// Writes the tables into the project that is open.
void WriteDiagramProject();
// The stored information of a graph as its text ("" when there is none).
std::string StoredGraphText(int vectorIndex, bool graphics = false);

}  // namespace bvfixture

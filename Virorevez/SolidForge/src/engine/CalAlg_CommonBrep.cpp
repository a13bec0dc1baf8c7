// The vertices of the first face of a solid whose vertex list does not come
// back near its first vertex, by a walk of the solid's boundary
// representation from brep to vertex.
#include <vector>

#include "Host/AcBr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeExternalCurve3d.h"
#include "Host/AdsDef.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/NativeOrientedCurve.h"

namespace sfbrepwalk {

// A later vertex nearer than this to the first one closes the face's list.
constexpr double kNearFirst = 0.03;
// With six digits a distance must be below the limit by more than 0.000001 to count as near, so
// one exactly at the limit does not.
constexpr int kDigits = 6;

// Prints the message of a failed step; the walk then ends with 0.
int Fail(const char* message)
{
    // The message goes through "%s" so that a percent sign in it is not read as a format.
    acutPrintf("%s", message);
    return 0;
}

// Compares each later vertex with the first, not only the last one. A list of no or one vertex
// never comes back, so the walk accepts such a face.
bool ComesBackNearFirst(const std::vector<AcGePoint3d>& vertices)
{
    for (std::size_t i = 1; i < vertices.size(); ++i)
        if (CCalAlg_Common::CompareWithPrecision(vertices[i].distanceTo(vertices[0]), kNearFirst, kDigits) < 0)
            return true;
    return false;
}

// Validates the edges of the loop at the traverser; 0 after a printed failure.
int CheckEdges(const AcBrFaceLoopTraverser& loops)
{
    // Keeps nothing from the edges: each step is run to see that it succeeds, and the first
    // failure stops the whole walk.
    AcBrLoopEdgeTraverser edges;
    const AcBr::ErrorStatus set = edges.setLoop(loops);
    if (set == AcBr::eDegenerateTopology) return 1;  // a loop without edges
    if (set != AcBr::eOk) return Fail("\n Error in AcBrLoopEdgeTraverser::setLoop:");
    while (!edges.done()) {
        AcBrEdge edge;
        if (edges.getEdge(edge) != AcBr::eOk) return Fail("\n Error in AcBrLoopEdgeTraverser::getEdge:");
        AcGeCurve3d* curve = nullptr;
        AcGeCurve3d* nativeCurve = nullptr;
        // Both curves are deleted before the status is looked at, because a failed call may
        // already have set the first one. Starting from null makes the deletes harmless when
        // nothing was set.
        const AcBr::ErrorStatus es = getNativeOrientedCurve(edges, curve, nativeCurve);
        delete curve;
        delete nativeCurve;
        if (es != AcBr::eOk) return Fail("\n Error in getNativeOrientedCurve:");
        Adesk::Boolean toLoop = Adesk::kTrue, toCurve = Adesk::kTrue;
        if (edges.getEdgeOrientToLoop(toLoop) != AcBr::eOk)
            return Fail("\n Error in AcBrLoopEdgeTraverser::getEdgeOrientToLoop:");
        if (edge.getOrientToCurve(toCurve) != AcBr::eOk) return Fail("\n Error in AcBrEdge::getOrientToCurve:");
        if (edges.next() != AcBr::eOk) return Fail("\n Error in AcBrLoopEdgeTraverser::next:");
    }
    return 1;
}

// Appends the vertices of the loop at the traverser; 0 after a printed failure.
int CollectVertices(const AcBrFaceLoopTraverser& loops, std::vector<AcGePoint3d>& vertices)
{
    // Appends to the list it is given, so the loops of one face run together in a single list. A
    // failure can leave part of a loop in it, which the caller then drops.
    AcBrLoopVertexTraverser walk;
    if (walk.setLoop(loops) != AcBr::eOk) return Fail("\n Error in AcBrLoopVertexTraverser::setLoop:");
    while (!walk.done()) {
        AcBrVertex vertex;
        if (walk.getVertex(vertex) != AcBr::eOk) return Fail("\n Error in AcBrLoopVertexTraverser::getVertex:");
        AcGePoint3d point;
        if (vertex.getPoint(point) != AcBr::eOk) return Fail("\n Error in vertexDump:");
        vertices.push_back(point);
        if (walk.next() != AcBr::eOk) return Fail("\n Error in AcBrLoopVertexTraverser::next:");
    }
    return 1;
}

// The vertex list of the face at the traverser; 0 after a printed failure.
int FaceVertices(const AcBrShellFaceTraverser& faces, const AcBrBrep& brep, std::vector<AcGePoint3d>& vertices)
{
    // Gathers the vertices of all loops of the face in traversal order, so vertices of later loops
    // are also measured against the first vertex of the first loop.
    AcBrFace face;
    if (faces.getFace(face) != AcBr::eOk) return Fail("\n Error in AcBrShellFaceTraverser::getFace:");
    if (face.isEqualTo(&brep)) return Fail("\n Brep and face have the same contents (impossible!)");
    AcBrFaceLoopTraverser loops;
    const AcBr::ErrorStatus set = loops.setFace(faces);
    // Counts as success with an empty list, so the caller takes this face as its result and hands
    // back no points.
    if (set == AcBr::eDegenerateTopology) return 1;  // a face without loops
    if (set != AcBr::eOk) return Fail("\n Error in AcBrFaceLoopTraverser::setFace:");
    while (!loops.done()) {
        AcBrLoop loop;
        if (loops.getLoop(loop) != AcBr::eOk) return Fail("\n Error in AcBrFaceLoopTraverser::getLoop:");
        AcBr::LoopType type = AcBr::kLoopUnclassified;
        loop.getType(type);
        // The edges are checked first, so a loop with a bad edge adds no vertices before the walk
        // ends.
        if (!CheckEdges(loops) || !CollectVertices(loops, vertices)) return 0;
        if (loops.next() != AcBr::eOk) return Fail("\n Error in AcBrFaceLoopTraverser::next:");
    }
    return 1;
}

}  // namespace sfbrepwalk

// The caller deletes both curves, on failure too: the oriented curve may be set although the
// status is an error, for example when it has no native form. Both pointers should be null on
// entry, since an early failure may leave them unassigned.
AcBr::ErrorStatus getNativeOrientedCurve(const AcBrLoopEdgeTraverser& loopEdge, AcGeCurve3d*& curve,
                                         AcGeCurve3d*& nativeCurve)
{
    const AcBr::ErrorStatus es = loopEdge.getOrientedCurve(curve);
    if (es != AcBr::eOk) {
        acutPrintf("\n Error in AcBrLoopEdgeTraverser::getOrientedCurve:");
        return es;
    }
    if (!curve) {
        acutPrintf("\n getNativeOrientedCurve: external 3d curve is undefined\n");
        return AcBr::eMissingGeometry;
    }
    // The type must be tested before the static cast below, which checks nothing itself.
    if (curve->type() != AcGe::kExternalCurve3d) {
        acutPrintf("\n getNativeOrientedCurve: curve is not an external 3d curve\n");
        return AcBr::eMissingGeometry;
    }
    const auto* external = static_cast<const AcGeExternalCurve3d*>(curve);
    if (!external->isDefined()) {
        acutPrintf("\n getNativeOrientedCurve: external 3d curve is undefined\n");
        return AcBr::eMissingGeometry;
    }
    // Success needs both a true answer and a curve that is not null, so callers may use the native
    // curve after eOk without testing it.
    if (external->isNativeCurve(nativeCurve) && nativeCurve) return AcBr::eOk;
    acutPrintf("\n getNativeOrientedCurve: native 3d curve is undefined\n");
    return AcBr::eMissingGeometry;
}

// Walks complexes, shells and faces in traversal order and stops at the first face whose vertices
// do not come back near the start. If a face starts at (0,0,0) and has a later vertex at
// (0.01,0,0), the distance 0.01 is under 0.03 and the walk moves on to the next face. `points` is
// replaced only when a face is accepted, so a result of 0 leaves it as it was.
int CCalAlg_Common::GetSolidFaceVertices(const AcDbEntity* entity, std::vector<AcGePoint3d>& points)
{
    AcBrBrep brep;
    // The null test has to come first, as the entity is dereferenced to set the brep.
    if (!entity || brep.set(*entity) != AcBr::eOk) return 0;
    if (brep.setValidationLevel(AcBr::kFullValidation) != AcBr::eOk)
        return sfbrepwalk::Fail("\n Error in AcBrEntity::setValidationLevel:");
    const AcBrBrep copy = brep;
    AcBrBrep owner;
    if (copy.getBrep(owner) != AcBr::eOk) return sfbrepwalk::Fail("\n Error in AcBrBrep::getBrep:");
    // The brep must equal the owner it reports before the walk starts from it.
    if (!copy.isEqualTo(&owner)) return sfbrepwalk::Fail("\n Brep owner is out of sync with brep!");

    AcBrBrepComplexTraverser complexes;
    if (complexes.setBrep(copy) != AcBr::eOk) return 0;
    while (!complexes.done()) {
        AcBrComplexShellTraverser shells;
        if (shells.setComplex(complexes) != AcBr::eOk) return 0;
        while (!shells.done()) {
            AcBrShell shell;
            if (shells.getShell(shell) != AcBr::eOk)
                return sfbrepwalk::Fail("\n Error in AcBrComplexShellTraverser::getShell:");
            AcBr::ShellType type = AcBr::kShellUnclassified;
            shell.getType(type);
            AcBrShellFaceTraverser faces;
            if (faces.setShell(shells) != AcBr::eOk)
                return sfbrepwalk::Fail("\n Error in AcBrShellFaceTraverser::setShell:");
            while (!faces.done()) {
                // A fresh list for each face, so that the nearness test starts from that face's
                // own first vertex.
                std::vector<AcGePoint3d> vertices;
                // A failure inside one face ends the search with 0; later faces are not tried.
                if (!sfbrepwalk::FaceVertices(faces, copy, vertices)) return 0;
                if (!sfbrepwalk::ComesBackNearFirst(vertices)) {
                    points = vertices;
                    return 1;
                }
                if (faces.next() != AcBr::eOk) return sfbrepwalk::Fail("\n Error in AcBrShellFaceTraverser::next:");
            }
            if (shells.next() != AcBr::eOk) return sfbrepwalk::Fail("\n Error in AcBrComplexShellTraverser::next:");
        }
        if (complexes.next() != AcBr::eOk) return sfbrepwalk::Fail("\n Error in AcBrBrepComplexTraverser::next:");
    }
    // Reached when every face came back near its first vertex, or there were none. The result is 1
    // with `points` unchanged, so a caller that must tell this from a found face should pass in an
    // empty list.
    return 1;
}

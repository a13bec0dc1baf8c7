// Balcony and canopy bodies: the slab with parapets on its marked edges.
#include <climits>
#include <cstdlib>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "PolylineVertices.h"

namespace sfbalcony {

// A piece's leading decimal integer (spaces and a sign allowed); 0 without
// digits, the int range's end when it overflows.
int EdgeKind(const std::string& piece)
{
    // Where long is no wider than int, strtol itself stops at the range's end; a wider long needs
    // both tests before the narrowing cast.
    const long v = std::strtol(piece.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace sfbalcony

// Pieces match edges by position: piece i describes the edge that leaves points[i]. The result is
// 0 only when the description can't be split; 1 can still come with empty sections, since no edge
// need be of this kind.
int CCreate3DEntity::GetSpecialBorderInfo(AcGePoint3dArray& points, AcGeDoubleArray& bulges, AcGeVector3d dir,
                                          std::string description, int kind, int band,
                                          std::vector<CreateEntityPubFun::CSectioninfo>& sections, double width)
{
    sections.clear();
    std::vector<std::string> pieces;
    if (!qncommon::SplitRegularFormat(description, "|", pieces)) return 0;
    const size_t n = points.size();
    for (size_t i = 0; i < pieces.size() && i < n; ++i) {
        if (sfbalcony::EdgeKind(pieces[i]) != kind) continue;
        CreateEntityPubFun::CSectioninfo section;
        // The modulo closes the outline: of 4 points, piece 3 gets the edge from points[3] back to
        // points[0].
        section.m_ptArr = {points[i], points[(i + 1) % n]};
        // An outline with fewer bulges than vertices has straight edges there.
        section.m_bulgeArr = {i < bulges.size() ? bulges[i] : 0.0};
        // Drops edges no longer than 1, such as the closing edge of an outline whose last vertex
        // repeats its first.
        if (qncommon::CompareDbl(section.m_ptArr[0].distanceTo(section.m_ptArr[1]), 1) != 1) continue;
        if (band) CCalAlg_Common::SegmentToBand(section.m_ptArr, section.m_bulgeArr, dir, width);
        sections.push_back(std::move(section));
    }
    return 1;
}

// Slab and walls are extruded upward from their own points, so with both drawn at one level
// wallHeight counts from the slab's underside, not its top.
AcDbEntity* CCreate3DEntity::CreateYT_YP(const AcDbPolyline* outline,
                                         std::vector<CreateEntityPubFun::CSectioninfo> sections, double thickness,
                                         double, double wallHeight)
{
    CEntityFactory* f = CEntityFactory::Instance();
    const AcGeVector3d up(0, 0, 1);
    AcDbEntity* body = nullptr;
    if (outline && outline->numVerts() > 0) {
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        sfvertices::ReadVertices(outline, pts, bulges);
        body = f->extrude(pts, bulges, pts.front(), up, AcGeVector3d(0, 0, thickness), 1, 0);
    }
    for (const CreateEntityPubFun::CSectioninfo& s : sections) {
        if (s.m_ptArr.empty()) continue;
        AcGeDoubleArray bulges = s.m_bulgeArr;
        // Gives each point one bulge: missing ones become straight edges, surplus ones are cut
        // off.
        bulges.resize(s.m_ptArr.size(), 0.0);
        AcDbEntity* wall = f->extrude(s.m_ptArr, bulges, s.m_ptArr.front(), up, AcGeVector3d(0, 0, wallHeight), 1, 0);
        // Without a slab the first wall that yields a solid starts the body, and later walls are
        // united into it.
        if (!body) {
            body = wall;
            continue;
        }
        f->booleanOper(0, body, wall, 0, 0.01);
    }
    return body;
}

#pragma once
// The corners of a ring of strip foundations in the 3D display.
class AcDbEntity;
class CCalEntity;

namespace stripjoints {

// Carries the displayed body of a straight strip on past each end where
// exactly one other straight strip meets it at an angle, up to the plane
// that halves the corner: each strip takes its half of the corner square,
// so a ring of strips shows closed corners instead of notches. The body is
// displayed only; what the rules measure is not touched. A piece that
// cannot be built or united leaves the body as it was.
void CloseCorners(CCalEntity* strip, AcDbEntity*& body);

}  // namespace stripjoints

#pragma once
// A solid's volume and area, as CEntityFactory::getMassProp gives them,
// kept for the last few shapes measured: a rule measures its solid before a
// deduction, and the next rule measures the same solid again. A shape once
// made is never changed in place (a cut or a move gives the body a new one)
// and the kept copy holds it alive, so an answer kept for a shape at its
// place and orientation can only be that shape's. Kept per thread.
class AcDbEntity;

namespace sfmeasure {

// getMassProp's answer and measures of the body.
int MassProp(const AcDbEntity* body, double& volume, double& area);

}  // namespace sfmeasure

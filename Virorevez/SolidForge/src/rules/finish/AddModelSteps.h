#pragma once
// The beam-side model of a ceiling finish's additions (2009-2014) as the
// ceiling finish builds it and as the balcony and awning ceiling copies it:
// the copy keeps the template unclipped, takes a wall's one view solid,
// leaves the wall in the template of the wall-free family, reduces the
// template itself along a wall, does not push the wall band's ends out, and
// tests arcs by the beam's circle.
#include <functional>
#include <vector>

#include "Host/AcGeVector3d.h"

class AcDbEntity;
class CCalEntity;
class CComProp;

namespace sfaddmodel {

enum class Copy { Finish, Balcony };

// Takes the other beams out of the model: 1, or 0 (the model is dropped).
using OthersStep = std::function<int(AcDbEntity*& model)>;
// Reduces a template piece at one wall as the rule's family counts it.
using WallStep = std::function<int(double beamBulge, double wallBulge, const AcGeVector3d& beamDir,
                                   const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece)>;

// The model of one beam; a new entity for the caller, or null.
AcDbEntity* BeamModel(Copy copy, CCalEntity* entity, CCalEntity* beam, const std::vector<CCalEntity*>& walls,
                      int ruleId, const OthersStep& others, const WallStep& notWall, const WallStep& haveWall);
// The wall band taken out of the piece; 1, or 0 with the piece deleted.
int NotWall(Copy copy, double beamBulge, double wallBulge, const AcGeVector3d& beamDir, const AcGeVector3d& wallDir,
            CComProp* beam, CComProp* wall, AcDbEntity*& piece);
// The piece reduced along the wall (or deleted); 1, or 0 after a failure.
int HaveWall(Copy copy, double beamBulge, double wallBulge, int ruleId, const AcGeVector3d& beamDir,
             const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece);

}  // namespace sfaddmodel

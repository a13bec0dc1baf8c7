#pragma once
// The show-mode hand-over of a model view's companion solids, which the
// views with companion caches share: after the base has handed over its
// body solids, every companion of mode 1, then the trash list, then the
// companions of the other modes go to the display.
#include <vector>

#include "SolidForge/CompanionSolids.h"

class AcDbEntity;
class CCalEntity;

namespace viewshow {

// Visible solids get colour index 0 (sub-entities too) and go on the 3D
// layer of the entity's type ("QN_3DENT" without one), coloured by layer,
// into `out`, which owns them from then on; invisible ones are deleted.
// Each container is emptied right after it is visited.
void HandOverCompanions(CCalEntity* entity, CModeSolidMap& companions, std::vector<AcDbEntity*>& trash,
                        std::vector<AcDbEntity*>& out);

}  // namespace viewshow

#include "PanelCore/QNGe2d.h"

CQNLogicGraphic::~CQNLogicGraphic() = default;

int CQNLogicGraphic::TransformBy_PointArr(std::vector<CQNGePoint2d*>& points, const CQNGeMatrix2d& m)
{
    for (CQNGePoint2d* p : points)
        p->transformBy(m);
    return 1;
}

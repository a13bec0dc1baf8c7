#pragma once
// The model view of handrails: the rail, a bar of circular section along the
// path (level, or a chain of straight bars over a sloped path), and the posts
// spaced along it.
#include "QuantCore/ModelView.h"

class CModelViewHandrail : public CModelView {
    DECLARE_DYNCREATE(CModelViewHandrail)
public:
    CModelViewHandrail();
    ~CModelViewHandrail() override = default;

    // Hands over the posts, then the rail, each when built; 0 without a path,
    // a start direction or a post spacing, or for a sloped path with fewer
    // elevations than vertices, else 1.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};

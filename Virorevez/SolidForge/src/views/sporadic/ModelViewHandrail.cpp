#include "SolidForge/ModelViewHandrail.h"

#include "SolidForge/ModelViewTiming.h"

#include "HandrailModel.h"

IMPLEMENT_DYNCREATE(CModelViewHandrail, CModelView)

CModelViewHandrail::CModelViewHandrail() = default;

int CModelViewHandrail::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewHandrail");
    CComProp* bag = GetPropW();
    // The view draws without a start direction only when it has one.
    if (!viewbag::Find(bag, "VECT")) return 0;
    sfhandrail::Parts parts;
    if (!sfhandrail::Build(bag, parts, false)) return 0;
    if (parts.posts) AddSolid(parts.posts);
    parts.posts = nullptr;
    if (parts.rail) AddSolid(parts.rail);
    parts.rail = nullptr;
    return 1;
}

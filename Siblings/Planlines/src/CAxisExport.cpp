#include "Planlines/CAxisExport.h"

#include "CadGlue/QnLayer.h"

namespace CAxisExport {

int HideAM(int hide)
{
    if (!QnLayer::HasLayer(MarkerLayer)) return 0;
    return QnLayer::HideLayer(MarkerLayer, hide ? 1 : 0) ? 1 : 0;
}

CQnAmHide::CQnAmHide() : m_wasHidden(QnLayer::HasLayer(MarkerLayer) ? QnLayer::IsLayerHide(MarkerLayer) : 0)
{
    HideAM(1);
}

CQnAmHide::~CQnAmHide() { HideAM(m_wasHidden); }

}  // namespace CAxisExport

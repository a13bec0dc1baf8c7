/*
 * Holds the state of an interactive drawing command: the objects it has made, and the component,
 * colour, layer and switches it works with. DoInteract starts a round by emptying the current
 * list, runs DoInteractImp and keeps its result. AddToCur records new objects in both the current
 * and the total list, and DoWhenOneOk passes the current one on. Name and layer are derived from
 * the component id, so they follow whatever GetComId settles on.
 */
#include "PartOps/CGjInteract.h"

#include "CadGlue/QnLayer.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"

int CGjInteract::DoInteract()
{
    m_cur.clear();
    if (m_needClear == 1) ClearForInteract();
    m_lastResult = DoInteractImp();
    return m_lastResult;
}

int CGjInteract::DoWhenOneOk()
{
    return partops::Guard("\n FILE:GjInteract 20/3/2008 9:10", [&] { return DoWhenOneOkImp(m_cur); });
}

int CGjInteract::AddToCur(const AcDbObjectId& id)
{
    m_cur.push_back(id);
    m_total.push_back(id);
    return 1;
}

int CGjInteract::AddToCur(const AcDbObjectIdArray& ids)
{
    m_cur.insert(m_cur.end(), ids.begin(), ids.end());
    m_total.insert(m_total.end(), ids.begin(), ids.end());
    return 1;
}

int CGjInteract::GetTotal(AcDbObjectIdArray& ids) const
{
    ids = m_total;
    return 1;
}

// An id set through SetComId wins over the project's current component. -1 means no component; any
// other value, -2 included, counts as an answer.
int CGjInteract::GetComId(int& comId) const
{
    if (m_hasComId == 1) {
        comId = m_comId;
        return comId == -1 ? 0 : 1;
    }
    const int r = SLPubFun::Data::GetCurComId(comId);
    return comId != -1 ? 1 : r;
}

int CGjInteract::SetComId(int comId)
{
    if (comId == -1) return 0;
    m_comId = comId;
    m_hasComId = 1;
    return 1;
}

int CGjInteract::GetColor(int& color) const
{
    color = m_color;
    return m_color != 256 ? 1 : 0;
}

int CGjInteract::SetColor(int color)
{
    m_color = color;
    return 1;
}

int CGjInteract::GetGjName(std::string& name) const
{
    return partops::Guard("\n FILE:GjInteract 20/3/2008 9:20", [&] {
        int comId = -1;
        if (GetComId(comId) != 1) return 0;
        // Component -2 has no name to look up, so an empty name is a success here.
        if (comId == -2) {
            name.clear();
            return 1;
        }
        return SLPubFun::Data::GetGjName(comId, name);
    });
}

// For component -2 the layer must have been given through SetLayerName first; other ids take
// theirs from the database. Despite being const, the call can change the drawing, as it creates a
// layer that is not there yet. The caller's param is written only on success.
int CGjInteract::GetLayerName(SLPubCls::GjLayerParam_T& param) const
{
    return partops::Guard("\n FILE:GjInteract 20/3/2008 9:30", [&] {
        int comId = -1;
        if (GetComId(comId) != 1) return 0;
        SLPubCls::GjLayerParam_T found;
        if (comId == -2) {
            if (m_hasLayer != 1) return 0;
            found = m_layer;
        } else if (SLPubFun::GetGjLayerParamFromDataBase(comId, found) != 1) {
            partops::PrintLocated("取得图层参数失败!", "GjInteract", __LINE__);
            return 0;
        }
        if (QnLayer::HasLayer(found.m_strLayerName) != 1)
            QnLayer::CreateNewLayer(found.m_strLayerName, found.m_LayerParam);
        param = found;
        return 1;
    });
}

int CGjInteract::SetLayerName(const SLPubCls::GjLayerParam_T& param)
{
    return partops::Guard("\n FILE:GjInteract 20/3/2008 9:40", [&] {
        if (param.m_strLayerName.empty()) return 0;
        m_layer = param;
        m_hasLayer = 1;
        return 1;
    });
}

int CGjInteract::SetLoopInteract(int loop)
{
    m_loop = loop;
    return 1;
}

int CGjInteract::SetClose(int close)
{
    m_close = close;
    return 1;
}

int CGjInteract::SetFreedomDraw(int free)
{
    m_freeDraw = free;
    return 1;
}

int CGjInteract::SetFilterInvalide(int filter)
{
    m_filterInvalid = filter;
    return 1;
}

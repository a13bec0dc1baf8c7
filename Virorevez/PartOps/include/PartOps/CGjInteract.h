#pragma once
// The base of interactive creation commands: a subclass implements the
// interaction and what to do with the components made in one step; the base
// keeps the component id, colour and layer for new components, the ids made
// and a few behaviour flags.
#include <string>

#include "Host/AcDbObjectId.h"
#include "PartRegistry/GjLayerParam.h"

class CGjInteract {
public:
    CGjInteract() = default;
    virtual ~CGjInteract() = default;

    // Empties the current ids, clears the subclass's state when asked to,
    // runs the interaction and keeps its result.
    int DoInteract();
    // Hands the current ids to the subclass.
    int DoWhenOneOk();

    int AddToCur(const AcDbObjectId& id);
    int AddToCur(const AcDbObjectIdArray& ids);
    int GetTotal(AcDbObjectIdArray& ids) const;

    // The own component id when set, else the project's current one.
    int GetComId(int& comId) const;
    // -1 is refused (0, nothing changes).
    int SetComId(int comId);
    // 1 when the colour is not 256 (by layer).
    int GetColor(int& color) const;
    int SetColor(int color);
    // Id -2 (no project component): an empty name.
    int GetGjName(std::string& name) const;
    // The layer for new components, created in the drawing when missing.
    int GetLayerName(SLPubCls::GjLayerParam_T& param) const;
    // An empty layer name is refused (0, nothing changes).
    int SetLayerName(const SLPubCls::GjLayerParam_T& param);

    int SetLoopInteract(int loop);
    int IsLoopInteract() const { return m_loop; }
    int SetClose(int close);
    int IsClose() const { return m_close; }
    int SetFreedomDraw(int free);
    int IsFreedomDraw() const { return m_freeDraw; }
    int SetFilterInvalide(int filter);

protected:
    virtual int DoWhenOneOkImp(const AcDbObjectIdArray& cur) = 0;
    virtual int DoInteractImp() = 0;
    virtual void ClearForInteract() {}

    int IsNeedFilterInvalide() const { return m_filterInvalid; }
    void SetNeedClear(int need) { m_needClear = need; }

private:
    int m_lastResult = 0;
    int m_loop = 1;
    int m_color = 256;
    int m_comId = -1;
    int m_hasComId = 0;
    int m_hasLayer = 0;
    SLPubCls::GjLayerParam_T m_layer;
    AcDbObjectIdArray m_total;
    AcDbObjectIdArray m_cur;
    int m_close = 0;
    int m_freeDraw = 0;
    int m_filterInvalid = 1;
    int m_needClear = 1;
};

#pragma once
// Property loader of pits and sump wells (510, 511): the component's
// parameters, then the slab module's properties, or the sporadic module's
// when the slab module does not know the object. It also keeps what the
// foundation rules find for the wells once per run: the raft they lie in
// and one record per well.
#include <memory>
#include <mutex>
#include <vector>

#include "QuantCore/ComProp.h"

class AcDbPolyline;
class CCalEntity;

class CComPropSTJSJ : public CComProp {
    DECLARE_DYNCREATE(CComPropSTJSJ)
public:
    // One sump well: its plan outline (the polyline of the bag's
    // "Polyline%d" value, not owned here), the slope of each outline edge in
    // radians (edge order) and its bottom elevation ("d_Depth%d").
    class CSTJSJInfo {
    public:
        CSTJSJInfo() = default;
        virtual ~CSTJSJInfo() = default;

        AcDbPolyline* m_pPoly = nullptr;
        std::vector<double> m_arrPitches;
        double m_dDepth = 0.0;
    };

    CComPropSTJSJ();
    ~CComPropSTJSJ() override;
    CComPropSTJSJ(const CComPropSTJSJ&) = delete;
    CComPropSTJSJ& operator=(const CComPropSTJSJ&) = delete;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;

    // The lock the foundation rules hand to their guard with the entity.
    std::mutex* GetLock() { return m_pLock.get(); }
    // The raft the wells lie in (not owned); null until found.
    CCalEntity* GetMTJEntity() const { return m_pMTJEntity; }
    void SetMTJEntity(CCalEntity* raft) { m_pMTJEntity = raft; }
    // The well records, owned by the loader: append new records; they are
    // deleted with the loader.
    std::vector<CSTJSJInfo*>& GetSTJSJInfos() { return m_arrSTJSJInfo; }

private:
    std::unique_ptr<std::mutex> m_pLock;
    CCalEntity* m_pMTJEntity = nullptr;
    std::vector<CSTJSJInfo*> m_arrSTJSJInfo;
};

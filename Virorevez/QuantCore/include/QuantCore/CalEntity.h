#pragma once
// The calculation entity of one drawn component in a run: ids, type, floor,
// its property bag, model view and items (owned), union members, relations to
// neighbours, the state in the run and lazily built plan geometry.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"
#include "QuantCore/ZoomSelect.h"

class AcDbEntity;
class AcDbPolyline;
class CCalItem;
class CComProp;
class CModelView;

// The three numbers that identify a component between selection and entity.
struct SComIndi {
    int m_nComID = 0;
    int m_nComType = 0;
    AcDbObjectId m_ObjId;
};

class CCalEntity : public CObject {
    DECLARE_DYNCREATE(CCalEntity)
public:
    CCalEntity();
    ~CCalEntity() override;
    CCalEntity(const CCalEntity&) = delete;
    CCalEntity& operator=(const CCalEntity&) = delete;

    void SetComID(int id) { m_nComID = id; }
    int GetComID() const { return m_nComID; }
    void SetComType(int type) { m_nComType = type; }
    int GetComType() const { return m_nComType; }
    void SetAcdbID(const AcDbObjectId& id) { m_ObjId = id; }
    void SetAcdbID(SComIndi rec) { m_ObjId = rec.m_ObjId; }
    AcDbObjectId GetAcdbID() const { return m_ObjId; }
    void SetFloorID(int id) { m_nFloorID = id; }
    int GetFloorID() const { return m_nFloorID; }
    // Truncated toward zero to a whole number.
    void SetFloorLDMBG(double elevation);
    double GetFloorLDMBG() const { return static_cast<double>(m_nFloorLDMBG); }
    // Appends the heights to those already held.
    void SetMFloorLDMBG(const std::vector<double>& heights);
    std::vector<double>* GetMFloorLDMBG() { return &m_floorHeights; }
    // The entity takes ownership of the bag / view / item.
    void SetComProp(CComProp* prop, int unused = 0);
    CComProp* GetPropW() const { return m_pProp; }
    void SetModelView(CModelView* view);
    CModelView* GetModelView() const { return m_pModelView; }
    void AddCalItem(CCalItem* item, int unused = 0);
    std::vector<CCalItem*>* GetCalItems() { return &m_items; }
    CCalItem* GetCalItem(int itemId) const;
    void SetParentCalEntity(CCalEntity* parent) { m_pParent = parent; }
    CCalEntity* GetParentCalEntity() const { return m_pParent; }
    void AddChildEntity(CCalEntity* child) { m_children.push_back(child); }
    std::vector<CCalEntity*>* GetChildEntityArr() { return &m_children; }

    int GetCalEntityMode() const { return m_nState; }
    int GetFinishMode() const { return m_nState >= 1 ? 1 : 0; }
    int IsFinishCal() const { return m_nState == 3 ? 1 : 0; }
    void SetFinishInit() { m_nState = 1; }
    void SetCalIngMode() { m_nState = 2; }
    void SetCalEntityNoUse() { m_nState = -1; }
    virtual int PreCalInit(CCalEntity* entity, CCalItem* item, int ruleId);

    void SetFinishCal(int releaseFlag);
    int IsUnionEntity() const;
    int IsBrother(const CCalEntity* other) const;
    int CheckEntityObjId(const AcDbObjectId& id) const;
    void GetEntityObjecId_ChildArr(AcDbObjectIdArray& ids) const;
    std::string GetEntityObjecId_ChildHandle() const;
    // The cached plan outline (built on first use; never null).
    AcDbPolyline* GetBoundPoly();
    // 1 when the outlines overlap by more than `area`; cached per other entity and area.
    int IsBigThan(CCalEntity* other, double area);
    int CheckIsCrossFloorGJ() const;
    int GetSpecGJMode() const;
    int GetEntityColor();
    // Relates the entity to the stored entities of the neighbour records
    // (type and object id are read) and to itself. Always 1.
    int SetGJRelation(const SComIndi* own, const std::vector<SComIndi>& neighbours);
    int SetGJRelation(CZoomSelectManager::CZoomSelectInfo* own,
                      const std::vector<CZoomSelectManager::CZoomSelectInfo*>& neighbours);
    std::map<AcDbObjectId, CCalEntity*>* GetRelEntityMap() { return &m_relations; }
    int ClearCalEntityInfo();
    void ClearCalItemResult(CCalItem* item);
    void ReleaseSolid_Result();
    void ReleaseItemSolid();
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out);
    int SetMultiFloorMode(int mode);
    std::string TraceEntityInfo() const;
    void TraceRelEntityInfo() const;

protected:
    std::map<AcDbObjectId, CCalEntity*> m_relations;
    int m_nComID = 0;
    int m_nComType = 0;
    AcDbObjectId m_ObjId;
    CComProp* m_pProp = nullptr;
    std::vector<CCalItem*> m_items;
    CModelView* m_pModelView = nullptr;
    std::vector<CCalEntity*> m_children;
    CCalEntity* m_pParent = nullptr;
    int m_nFloorLDMBG = 0;
    int m_nColor = -1;
    int m_nFloorID = -1000;
    int m_nState = 0;
    std::vector<double> m_floorHeights;
    AcDbPolyline* m_pBoundPoly = nullptr;
    // One answer per other entity and area asked about.
    struct OverlapAnswer {
        AcDbObjectId other;
        double area;
        int answer;
    };
    std::vector<OverlapAnswer> m_overlapCache;
};

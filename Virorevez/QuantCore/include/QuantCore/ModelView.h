#pragma once
// The model view: the 3D solids of one drawn component, one cache per solid
// service mode (mode 1 apart from every other mode). The rules measure them,
// the 3D display takes the visible ones into the drawing. Kind classes of the
// solid-modelling plug-in derive from CModelView, build in DoGenModelView and
// register themselves with CModelViewManager by component type.

#include <unordered_map>
#include <vector>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"

class AcDbEntity;
class CCalEntity;
class CComProp;

class CModelView : public CObject {
    DECLARE_DYNCREATE(CModelView)
public:
    CModelView();
    ~CModelView() override;
    CModelView(const CModelView&) = delete;
    CModelView& operator=(const CModelView&) = delete;

    // 1; a hook for kind-specific display control before showing.
    virtual int Show3DModelView_SpecCtrl();
    // Kinds that keep temporary solids free them here.
    virtual void ClearModelViewTrash();
    // With a show mode set: deletes the invisible solids and hands the rest,
    // on the type's 3D layer, to the caller (who owns them then); both caches
    // end empty. With show mode 0 nothing moves. Always 1.
    virtual int GetNeedShowIDArr(std::vector<AcDbEntity*>& out);
    // Takes the mode only while the show mode is 0.
    virtual void SetModelViewShowMode(int mode);
    // With a show mode set, makes every solid visible.
    virtual void ShowModelViewEntity();
    // Moves every solid by (0, 0, height); 1.
    virtual int SetMultiFloor(double height);
    // Deletes every solid of both caches; show mode back to 0.
    virtual void ReleaseSolids();
    // Builds the solids (with AddSolid); the base builds nothing and gives 0.
    virtual int DoGenModelView(AcDbObjectId objId, int comId, int comType);
    // 1 when the cache of the current mode holds a solid.
    virtual int IsGenViewCreate();

    void SetCalEntity(CCalEntity* entity) { m_pCalEntity = entity; }
    CCalEntity* GetCalEntity() const { return m_pCalEntity; }
    void SetComProp(CComProp* prop, int = 0) { m_pComProp = prop; }
    CComProp* GetPropW() const { return m_pComProp; }
    void SetComID(int comId) { m_nComID = comId; }
    int GetComID() const { return m_nComID; }
    int GetShowMode() const { return m_nShowMode; }

    // Appends to the cache of the current mode; the view owns the solid.
    void AddSolid(AcDbEntity* solid);
    // The solids of the current mode, built on first use; lent, not given.
    // None for a component refused for missing or bad values.
    std::vector<AcDbEntity*> GetSolidEntity();
    // Makes the drawing object visible (flag not 0) or invisible: 1, or 0 for
    // a null id or an object that does not open for write as an entity.
    int SetVisibility(AcDbObjectId objId, int show);
    // Copies the solids to the further floors at the given heights and lifts
    // the view's own solids by the entity's floor base elevation; 0 (nothing
    // done) when the type has no 3D layer.
    int CloneModelView(const std::vector<double>& heights);
    // Flag not 0: colour by block; else the type's display colour.
    void SetModelViewColor(int flag);
    int CheckObjId() { return 1; }

protected:
    // The cache of the solid service's current mode.
    std::vector<AcDbEntity*>& CurrentSolids();

    std::vector<AcDbEntity*> m_SolidArr_Mode1;
    std::vector<AcDbEntity*> m_SolidArr;
    CComProp* m_pComProp = nullptr;
    int m_nComID = 0;
    CCalEntity* m_pCalEntity = nullptr;
    int m_nShowMode = 0;
};

// Component type -> model view class; unknown types give CModelView.
class CModelViewManager {
public:
    static CModelViewManager* Instance();
    static void Release();
    virtual ~CModelViewManager();

    // A later registration of a type replaces an earlier one.
    void RegisterModelView(int comType, CRuntimeClass* rc);
    // A new view of the type's class (CModelView without one); caller owns it.
    CModelView* NewModelView(int comType);
    void DeleteAllModel() {}
    int GenViewModel() { return 1; }

private:
    CModelViewManager() = default;
    static CModelViewManager* m_instance;
    std::unordered_map<int, CRuntimeClass*> m_map;
};

// The record the rule code makes around its work on an entity: it keeps the
// entity and a critical section, and locks nothing.
class CQN_RITICAL_SECTION {
public:
    CQN_RITICAL_SECTION(CCalEntity* entity, void* section) : m_pSection(section), m_pEntity(entity) {}
    CQN_RITICAL_SECTION(const CQN_RITICAL_SECTION&) = default;
    CQN_RITICAL_SECTION& operator=(const CQN_RITICAL_SECTION&) = default;
    ~CQN_RITICAL_SECTION() {}

    void* m_pSection;
    CCalEntity* m_pEntity;
};

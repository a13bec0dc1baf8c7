#pragma once
// The property bag of a calculation entity and the registry of bag classes
// per component type.

#include <cmath>
#include <string>
#include <unordered_map>

#include "CadGlue/PropVariant.h"
#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

// The key a loader sets (to the names of the parameters, as text) when the
// component lacks parameters that its quantities need: its items are not
// calculated and write no rows (the loader has given the error line).
inline constexpr const char* kMissingParmsKey = "MissingParms";

// Farther from the origin than this (mm, about the earth's diameter) no
// drawn point of a building lies: such a coordinate is a corrupted value. Its
// loader refuses a component drawn there, and the floor's neighbour search
// and its move to the origin leave it out, so that it changes no other
// component's quantity.
inline constexpr double kFarCoordinate = 1e10;

inline bool IsSoundCoordinate(double c) { return std::isfinite(c) && std::fabs(c) <= kFarCoordinate; }
inline bool IsSoundPoint(const AcGePoint3d& p)
{
    return IsSoundCoordinate(p.x) && IsSoundCoordinate(p.y) && IsSoundCoordinate(p.z);
}

class CComProp : public CObject {
    DECLARE_DYNCREATE(CComProp)
public:
    CComProp() = default;
    ~CComProp() override;

    // Adds the component's quantity parameters (translated values) as texts.
    virtual void InitProp(const AcDbObjectId& id, int comId, int comType);

    // 1 and `value` set when the key is present (the set keeps the value).
    int GetPropW(const std::string& key, CPropVariant*& value);
    CPropVariants* GetProps() { return &m_props; }
    // Replaces `out` by a copy of the set; 1.
    int GetProps(CPropVariants& out) const;
    // Replaces the set by a copy of `props`; 1.
    int SetPropW(const CPropVariants& props);
    // Removes the key (a missing key is no error); 1.
    int RemovePropW(const std::string& key);
    // "GJRelation" with the ids, then "CalFloorID" with the floor id.
    void SetGJRelation(int floorId, const AcDbObjectIdArray& ids);
    // "iRunMode".
    void SetCalEntityRunMode(int mode);

protected:
    CPropVariants m_props;
};

class CComPropObjManager {
public:
    static CComPropObjManager* Instance();
    static void Release();

    void RegisterComPropRuntimeClass(int comType, CRuntimeClass* rc);
    // A new bag of the type's class (or CComProp); the caller owns it.
    CComProp* GetComProp(int comType);

    CComPropObjManager(const CComPropObjManager&) = delete;
    CComPropObjManager& operator=(const CComPropObjManager&) = delete;
    virtual ~CComPropObjManager() = default;

private:
    CComPropObjManager() = default;
    std::unordered_map<int, CRuntimeClass*> m_classes;
    static CComPropObjManager* m_instance;
};

#pragma once
// A selected component travelling between the code that selects it and the
// code that works on it: a plain record stands for one drawing object; a
// union record stands for a temporary merged centre line and owns one child
// record per source line merged into it. Records are made with new and
// passed by pointer; destroying a union record erases its merged line
// (unless QnConfig [Debug] bEraseTagId is 0) and frees its children.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbObjectId.h"

class CGjSelInfo {
public:
    CGjSelInfo() = default;
    ~CGjSelInfo();
    CGjSelInfo(const CGjSelInfo&) = delete;
    CGjSelInfo& operator=(const CGjSelInfo&) = delete;

    int GetComId() const { return m_comId; }
    void SetComId(int comId) { m_comId = comId; }
    int GetComType() const { return m_comType; }
    void SetComtype(int comType) { m_comType = comType; }
    AcDbObjectId GetObjId() const { return m_objId; }
    void SetObjId(AcDbObjectId id) { m_objId = id; }
    CPropVariants GetPropW() const { return m_prop; }
    CPropVariants* GetPropPtr() { return &m_prop; }
    void SetPropW(const CPropVariants& prop) { m_prop = prop; }

    // Appends the children; the record owns them from then on.
    void SetUnionArray(const std::vector<CGjSelInfo*>& children);
    // 1 when the record has at least one child.
    int IsUnion() const { return m_children.empty() ? 0 : 1; }
    // Plain record: 0, output untouched. Union record: appends the child
    // pointers (still owned here), 1.
    int GetUnionArray(std::vector<CGjSelInfo*>& children) const;
    // 1 when the component id is set.
    int IsValidGj() const { return m_comId != -1 ? 1 : 0; }
    // Destroys and frees that child, the others keeping their order: 1;
    // 0 when it is not a child of this record.
    int RemoveChildGJ(CGjSelInfo* child);

    // Maps each drawing object to its record: a union record enters its
    // children, a plain record itself; the first record of an object id
    // wins and null entries are skipped. The map does not own its values.
    // 1, or 0 after an exception (the map keeps what was entered).
    static int Trans(const std::vector<CGjSelInfo*>& records,
                     std::unordered_map<std::int64_t, CGjSelInfo*>& byObject);

private:
    int m_comId = -1;
    int m_comType = -1;
    AcDbObjectId m_objId;
    CPropVariants m_prop;
    std::vector<CGjSelInfo*> m_children;
    // Set once the record has been given children: its object id is then a
    // temporary merged line that it erases when destroyed, also after every
    // child was removed.
    bool m_ownsMergedLine = false;
};

#pragma once
// A relation record: one application's tagged xdata on one drawing object,
// pointing at the objects on the other side of the relation (single ids and
// id lists under 16-bit tags, stored as handles).
#include <string>

#include "DrawingStore/CDataOP.h"
#include "Host/AcDbObjectId.h"

class CGjRelate {
 public:
    // An empty record of the application, bound to the working database.
    explicit CGjRelate(const std::string& relationName);
    ~CGjRelate();
    CGjRelate(const CGjRelate&) = delete;
    CGjRelate& operator=(const CGjRelate&) = delete;

    // Writes the record as the object's xdata of the application: 1 on success.
    int SetDataTo(AcDbObjectId id);
    // Loads the object's record and binds the object's database; 1 (also
    // without data), 0 for an id without an object.
    int GetDataFrom(AcDbObjectId id);

    int GetHandle(int tag, AcDbHandle& handle) const;
    int SetHandle(int tag, const AcDbHandle& handle);
    // The id under the tag: 1 when its handle resolves.
    int GetObjId(int tag, AcDbObjectId& id);
    // A null id stores the empty handle.
    int SetObjId(int tag, AcDbObjectId id);
    // The resolving ids of the list under the tag: 1 when any resolved.
    int GetObjId(int tag, AcDbObjectIdArray& ids);
    int SetObjId(int tag, const AcDbObjectIdArray& ids);

    // Every entity of the current drawing carrying xdata of the application.
    static int SelByRelateSort(const std::string& relationName, AcDbObjectIdArray& ids);
    // Whether the relation under the tag still points at a live object.
    static int CheckReValide(AcDbObjectId id, const std::string& relationName, int tag, int flag);

    const std::string& RelationName() const { return m_name; }
    const QNData_Im::CDataOP& Data() const { return m_data; }

 private:
    QNData_Im::CDataOP m_data;
    std::string m_name;
};

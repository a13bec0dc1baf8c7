#pragma once
// The relation query cache: per drawing and operation object, the drawing
// objects its selection filter found at the last rebuild in that drawing, and box queries on those lists
// so that commands relating a component to its neighbours need not scan the
// drawing on every call. The cache changes only through the ReGet family and
// when a query finds an operation's entry missing or empty. Every call works
// on the entries of the working database; a document's entries go when it
// closes.
//
// The int argument taken last by the GetObjIn forms is passed along and not
// used. Outputs are appended to unless said otherwise.

#include <map>
#include <memory>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "PartOps/CMapA2BArray.h"
#include "PartOps/CRegistOpSingle.h"

class AcDbDatabase;
class AcDbPolyline;
class CGjOp;

class CRelateOp {
public:
    // The instance, created with an empty cache on the first call.
    static CRelateOp* Instance();
    // Deletes the instance and its cache; nothing when there is none.
    static void Release();

    CRelateOp(const CRelateOp&) = delete;
    CRelateOp& operator=(const CRelateOp&) = delete;

    // Rebuilds the operation's entry from a selection through its filter and
    // appends the new list; a null operation changes nothing, a refused
    // filter keeps the entry's list and leaves the output.
    void ReGet(CGjOp* op, AcDbObjectIdArray& ids);
    void ReGet(CGjOp* op);
    // The operation registered under the type; nothing for a type without one.
    void ReGet(CRegistOpSingle::EOpSingle_T type);
    void ReGet(CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids);
    void ReGet(std::vector<CRegistOpSingle::EOpSingle_T> types);
    void ReGet(std::vector<CRegistOpSingle::EOpSingle_T> types, AcDbObjectIdArray& ids);
    // For each component type, the registry type of the operation accepting it.
    void ReGet(const std::vector<int>& comTypes);
    // Every ordinary type 0..78 ascending (the negative types are left out).
    void ReGetAll();

    // The cached list as it stands, never rebuilt.
    void GetObjBy(CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids);
    void GetObjBy(std::vector<CRegistOpSingle::EOpSingle_T> types, AcDbObjectIdArray& ids);

    // Empties the output, then the ids of the operation's cached list whose
    // outline box overlaps the polyline's box and that are still valid; a
    // missing or empty entry is rebuilt first. No exact outline test.
    void GetObjIn(const AcDbPolyline& poly, CGjOp* op, AcDbObjectIdArray& ids, int flag);
    void GetObjIn(const AcDbPolyline& poly, CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids, int flag);
    void GetObjIn(const AcDbPolyline& poly, std::vector<CRegistOpSingle::EOpSingle_T> types,
                  AcDbObjectIdArray& ids, int flag);
    void GetObjIn(const AcDbPolyline& poly, const std::vector<int>& comTypes, AcDbObjectIdArray& ids, int flag);
    // Every ordinary type 0..78 ascending.
    void GetObjIn(const AcDbPolyline& poly, AcDbObjectIdArray& ids, int flag);
    // The outline of the object through the operation that accepts it, then
    // the all-types form; the output untouched without operation or outline.
    void GetObjIn(AcDbObjectId id, AcDbObjectIdArray& ids, int flag);

protected:
    CRelateOp();
    ~CRelateOp();

private:
    using Entries = CMapA2BArray<CGjOp*, AcDbObjectIdArray>;
    class DocWatch;

    // The entries of the working database (made empty on first use).
    Entries& Current();

    static CRelateOp* s_instance;
    // Per drawing, one entry per operation ever rebuilt there, in the order
    // of its first rebuild; keys are compared by pointer and not owned.
    std::map<const AcDbDatabase*, Entries> m_cache;
    // Drops a closing document's entries.
    std::unique_ptr<DocWatch> m_watch;
};

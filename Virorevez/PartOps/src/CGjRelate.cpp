/*
 * Keeps the relations of an entity to other objects as handles under integer tags, attached to the
 * entity by relation name. m_data is the working copy: GetDataFrom fills it, the getters and
 * setters use it, and changes reach the entity with SetDataTo. SelByRelateSort finds the entities
 * that carry a relation name, and CheckReValide tests whether a stored relation still leads to a
 * live object.
 */
#include "PartOps/CGjRelate.h"

#include "AreaGeom/IdArrayFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AdsDef.h"
#include "PartOpsPrint.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

constexpr const char* kRelateUnit = ".\\GjRelate";

// Whether the object of the id is erased (an id without object counts as erased).
bool RelateIsErased(AcDbObjectId id)
{
    AcDbObject* obj = nullptr;
    // The last argument permits opening erased objects; without it their state could not be asked.
    // A failed open counts as erased too.
    if (!id.isValid() || acdbOpenObject(obj, id, AcDb::kForRead, true) != Acad::eOk || !obj) return true;
    const bool erased = obj->isErased();
    // Left open for read, the object would block a later open for write.
    obj->close();
    return erased;
}

}  // namespace

CGjRelate::CGjRelate(const std::string& relationName)
    : m_data(relationName, acdbHostApplicationServices()->workingDatabase()), m_name(relationName)
{
}

CGjRelate::~CGjRelate() = default;

int CGjRelate::SetDataTo(AcDbObjectId id)
{
    // SetDataToObj reports success as 0, so the result is turned round here.
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:14",
                          [&]() -> int { return m_data.SetDataToObj(id) == 0 ? 1 : 0; });
}

int CGjRelate::GetDataFrom(AcDbObjectId id)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:14", [&]() -> int {
        if (!id.isValid()) return 0;
        AcDbDatabase* db = QnFun::ent::GetDbFromId(id);
        if (!db) return 0;
        m_data.GetDataFromObj(id);
        // The constructor tied the data to the working database; this ties it to the database the
        // entity lives in, which may be another one.
        m_data.SetDataSort(m_name, db);
        return 1;
    });
}

int CGjRelate::GetHandle(int tag, AcDbHandle& handle) const { return m_data.GetHandle(tag, handle) ? 1 : 0; }

int CGjRelate::SetHandle(int tag, const AcDbHandle& handle) { return m_data.SetHandle(tag, handle) ? 1 : 0; }

int CGjRelate::GetObjId(int tag, AcDbObjectId& id)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:31",
                          [&]() -> int { return m_data.GetObjId(tag, id, false) ? 1 : 0; });
}

int CGjRelate::SetObjId(int tag, AcDbObjectId id)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:31", [&]() -> int {
        // A null id is stored as an empty handle under the tag.
        if (id.isNull()) return m_data.SetHandle(tag, AcDbHandle()) ? 1 : 0;
        return m_data.SetObjId(tag, id) ? 1 : 0;
    });
}

int CGjRelate::GetObjId(int tag, AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:31",
                          [&]() -> int { return m_data.GetObjIdArr(tag, ids) ? 1 : 0; });
}

int CGjRelate::SetObjId(int tag, const AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 10:31",
                          [&]() -> int { return m_data.SetObjIdArr(tag, ids) ? 1 : 0; });
}

int CGjRelate::SelByRelateSort(const std::string& relationName, AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:GjRelate 8/4/2008 9:16", [&]() -> int {
        if (relationName.empty()) return 0;
        ids.clear();
        // -3 introduces extended data and 1001 an application name, so entities carrying data
        // under the relation name match. The list belongs to this function and is released before
        // the status is examined.
        resbuf* filter = acutBuildList(-3, 1001, relationName.c_str(), 0);
        QnFun::cad::ArxDbgSelSet set;
        const auto status = set.allSelect(filter);
        if (filter) acutRelRb(filter);
        if (status != QnFun::cad::ArxDbgSelSet::kSelected) return 0;
        set.asArray(ids);
        return 1;
    });
}

int CGjRelate::CheckReValide(AcDbObjectId id, const std::string& relationName, int tag, int flag)
{
    return partops::Guard("\n FILE:GjRelate 20/10/2008 15:12", [&]() -> int {
        if (!id.isValid() || RelateIsErased(id)) return 0;
        if (relationName.empty()) {
            partops::PrintLocated("无效参数!", kRelateUnit, 648);
            return 0;
        }
        // A freely drawn entity passes without a relation.
        if (CustomEntPubFun::IsFreedonDraw(id) == 1) return 1;
        CGjRelate record(relationName);
        if (!record.GetDataFrom(id)) return 0;
        AcDbHandle handle;
        // No handle under the tag means nothing to contradict, so the entity passes.
        if (!record.GetHandle(tag, handle)) return 1;
        AcDbObjectId target;
        // Handles are unique within one drawing only, hence the entity's own database.
        const bool resolved = QnFun::cad::Handle2Id(handle, target, QnFun::ent::GetDbFromId(id)) == 1;
        if (flag) return resolved && !RelateIsErased(target) ? 1 : 0;
        return resolved && target.isValid() && !RelateIsErased(target) ? 1 : 0;
    });
}

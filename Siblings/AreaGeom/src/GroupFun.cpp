/*
 * Stores groups of objects in the drawing as xrecords in one dictionary below the named objects
 * dictionary. Each record lists its members as object references, and the record's own id serves
 * as the group id. Lookups scan the records through EachGroup, while CreateGroup uses GetGroup
 * first to keep an object from joining a second group.
 */
#include "AreaGeom/GroupFun.h"

#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbXrecord.h"
#include "Host/AdsDef.h"

namespace GroupFun {

namespace {

// Groups in saved drawings are found by this key, so changing it would hide them.
constexpr const char* kDictName = "QN_GROUP";
// CreateGroup writes members under this code and MembersOf reads only this code, so both must
// agree.
constexpr int kMemberCode = 330;

// The group dictionary of a database; created when `create`.
AcDbObjectId GroupDict(AcDbDatabase* db, bool create)
{
    if (!db) return {};
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, create ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk) return {};
    AcDbObjectId id;
    if (nod->getAt(kDictName, id) != Acad::eOk && create) {
        auto* dict = new AcDbDictionary();
        // Once setAt succeeds the database owns the dictionary and it only needs closing; after a
        // failure it is still ours to delete.
        if (nod->setAt(kDictName, dict, id) == Acad::eOk)
            dict->close();
        else {
            delete dict;
            id.setNull();
        }
    }
    nod->close();
    return id;
}

AcDbObjectIdArray MembersOf(AcDbXrecord* rec)
{
    AcDbObjectIdArray out;
    resbuf* chain = nullptr;
    if (rec->rbChain(&chain) != Acad::eOk) return out;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != kMemberCode) continue;
        AcDbObjectId id;
        // References that no longer resolve to an object are left out.
        if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) out.push_back(id);
    }
    acutRelRb(chain);
    return out;
}

// Calls `visit` with each group record's id and members until it answers true.
template <class F>
bool EachGroup(AcDbDatabase* db, F visit)
{
    // Looking up must not change the drawing, so a missing dictionary is not created here.
    const AcDbObjectId dictId = GroupDict(db, false);
    if (dictId.isNull()) return false;
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    if (!dict) return false;
    AcDbDictionaryIterator* it = dict->newIterator();
    bool found = false;
    for (; !found && !it->done(); it->next()) {
        AcDbObjectPointer<AcDbXrecord> rec(it->objectId(), AcDb::kForRead);
        if (!rec) continue;
        found = visit(it->objectId(), MembersOf(rec.object()));
    }
    delete it;
    return found;
}

bool Contains(const AcDbObjectIdArray& ids, const AcDbObjectId& id)
{
    for (const AcDbObjectId& x : ids)
        if (x == id) return true;
    return false;
}

}  // namespace

// All members are checked before anything is written: one that is erased, from another database or
// already grouped refuses the whole group. groupId is set only on success.
int CreateGroup(const AcDbObjectIdArray& members, AcDbObjectId& groupId)
{
    if (members.empty()) return 0;
    AcDbDatabase* db = members.front().database();
    for (const AcDbObjectId& m : members) {
        if (!m.isValid() || m.isErased() || m.database() != db) return 0;
        AcDbObjectId g;
        AcDbObjectIdArray existing;
        if (GetGroup(m, g, existing)) return 0;
    }
    const AcDbObjectId dictId = GroupDict(db, true);
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
    if (!dict) return 0;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const AcDbObjectId& m : members) {
        resbuf* rb = acutNewRb(kMemberCode);
        acdbGetAdsName(rb->resval.rlname, m);
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    auto* rec = new AcDbXrecord();
    const Acad::ErrorStatus es = rec->setFromRbChain(*head);
    // The record has taken its data from the chain, so the chain is freed whether or not that
    // worked.
    acutRelRb(head);
    if (es != Acad::eOk) {
        delete rec;
        return 0;
    }
    std::string key;
    // The count is only a first guess, as removals leave gaps: with G1 and G3 present it tries G3,
    // finds it taken and uses G4.
    for (unsigned n = dict->numEntries() + 1;; ++n) {
        key = "G" + std::to_string(n);
        if (!dict->has(key.c_str())) break;
    }
    AcDbObjectId id;
    if (dict->setAt(key.c_str(), rec, id) != Acad::eOk) {
        delete rec;
        return 0;
    }
    rec->close();
    groupId = id;
    return 1;
}

// Membership is tested on the full stored list, but erased members are left out of the result.
// Both outputs stay untouched when no group is found.
int GetGroup(const AcDbObjectId& id, AcDbObjectId& groupId, AcDbObjectIdArray& members)
{
    if (!id.isValid()) return 0;
    return EachGroup(id.database(), [&](const AcDbObjectId& rec, const AcDbObjectIdArray& ids) {
               if (!Contains(ids, id)) return false;
               groupId = rec;
               members.clear();
               for (const AcDbObjectId& m : ids)
                   if (m.isValid() && !m.isErased()) members.push_back(m);
               return true;
           })
               ? 1
               : 0;
}

int RemoveGroup(const AcDbObjectId& groupId)
{
    if (!groupId.isValid()) return 0;
    AcDbObjectPointer<AcDbXrecord> rec(groupId, AcDb::kForWrite);
    if (!rec) return 0;
    const AcDbObjectId dictId = GroupDict(groupId.database(), false);
    // The owner check keeps an xrecord from some other dictionary from being erased. Only the
    // record goes; the member objects remain.
    if (rec->ownerId() != dictId || dictId.isNull()) return 0;
    return rec->erase() == Acad::eOk ? 1 : 0;
}

}  // namespace GroupFun

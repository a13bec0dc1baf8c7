/*
 * Keeps callbacks and named objects in static slots and maps, where one module registers them and
 * another fetches them at run time. Single functions pass through SetSlot and one of the two slot
 * getters; entries by name pass through RegisterName, UnregisterName and GetName, whose bodies run
 * inside partops::Guard. The int results are 1 for done and 0 for refused or not found. A static
 * entry object ties PartOpsModule::Load and Unload to the life of the library, which makes the
 * order of the definitions here matter.
 */
#include "PartOps/SubCallBack.h"

#include "PartOpsPrint.h"
#include "PartOps/PartOpsModule.h"

namespace SubCallBack {

// Starts null, so a reader has to test it before calling through it.
PFGetDingbgFromAttachEnt g_pGetDingbgFromAttachEnt = nullptr;

const std::string SubPole::strQiang = "Qiang";
const std::string SubPole::strLiang = "Liang";
const std::string SubPole::strZhou = "Zhou";
// These three keys repeat the member's own name, prefix included, unlike the three above; code
// that spells a key by hand has to match that.
const std::string SubPole::strQiangJdbz = "strQiangJdbz";
const std::string SubPole::strLiangJdbz = "strLiangJdbz";
const std::string SubPole::strZhouJzbz = "strZhouJzbz";

PFQiangJdbz SubPole::s_QiangJdbz = nullptr;
PFJdbz SubPole::s_LiangJdbz = nullptr;
PFJdbz SubPole::s_ZhouJzbz = nullptr;
PFAnZhuByQiang SubPole::s_GetJmAndInsertPtForZhuFromQiang = nullptr;
std::map<std::string, PFGjDjbz> SubPole::StrMapGjdjbz;

PFGetInPutFromDlg SubDerocate::s_pGetInPutFromDlg = nullptr;
PFGetChangMCDlg SubCmdCore::s_GetChangMCDlg = nullptr;
PFGet_GJCKDZ_Dlg SubCmdCore::s_Get_GJCKDZ_Dlg = nullptr;

const std::string CHoldMapPtr::WALL = "WALL";
const std::string CHoldMapPtr::CMD_CORE = "CMD_CORE";
// Owns the registered objects: RemoveAllPtr deletes whatever is still listed here.
std::map<std::string, CQnObject*> CHoldMapPtr::s_StrMapPtr;

namespace {
// Built when the library is mapped and destroyed when it is unmapped: as a
// static object its end runs before the libraries it links end theirs.
// Defined last in the last file of the library, after the named-object
// registry, so that the unload runs while every static of the library it
// releases still exists.
struct PartOpsEntry {
    // Runs during static initialisation, when the strings and maps defined above already exist and
    // can be used by Load.
    PartOpsEntry() { PartOpsModule::Load(); }
    ~PartOpsEntry() { PartOpsModule::Unload(); }
    // A copy would run Unload a second time when it is destroyed.
    PartOpsEntry(const PartOpsEntry&) = delete;
    PartOpsEntry& operator=(const PartOpsEntry&) = delete;
} s_partOpsEntry;
}  // namespace

namespace {

constexpr const char* kRegMarker = "\n FILE:CallBackForSubProject 17/1/2008 11:23";
constexpr const char* kUnRegMarker = "\n FILE:CallBackForSubProject 17/1/2008 11:25";
constexpr const char* kGetMarker = "\n FILE:CallBackForSubProject 17/1/2008 11:27";

// A slot that a new function replaces.
template <class F>
int SetSlot(F& slot, F fn)
{
    // Null is refused, so a slot is emptied only by its UnRegist function and not by registering
    // nothing.
    if (!fn) return 0;
    slot = fn;
    return 1;
}

// Getter that nulls the out argument for an empty slot.
template <class F>
int GetSlotNulling(F slot, F& out)
{
    // Written even when the slot is empty, so the caller cannot go on with a pointer from an
    // earlier call.
    out = slot;
    return slot ? 1 : 0;
}

// Getter that leaves the out argument for an empty slot.
template <class F>
int GetSlotKeeping(F slot, F& out)
{
    // The caller may preset out with a default and still have it after a 0.
    if (!slot) return 0;
    out = slot;
    return 1;
}

// The first registration of a name wins: emplace leaves an existing entry alone and the call
// returns 0, where SetSlot would replace it.
template <class V>
int RegisterName(std::map<std::string, V>& map, const std::string& name, V value)
{
    return partops::Guard(kRegMarker, [&] {
        if (name.empty() || !value) return 0;
        return map.emplace(name, value).second ? 1 : 0;
    });
}

// Returns 1 only if the name was listed. The entry is dropped but nothing is deleted.
template <class V>
int UnregisterName(std::map<std::string, V>& map, const std::string& name)
{
    return partops::Guard(kUnRegMarker, [&] {
        if (name.empty() || map.empty()) return 0;
        return map.erase(name) ? 1 : 0;
    });
}

// Callers must go by the result, since out is not treated alike on every 0. With only "A"
// registered, asking for "B" gives 0 and a null out; with an empty map or an empty name the call
// returns 0 before out is touched.
template <class V>
int GetName(const std::map<std::string, V>& map, const std::string& name, V& out)
{
    return partops::Guard(kGetMarker, [&] {
        if (name.empty() || map.empty()) return 0;
        out = nullptr;
        auto it = map.find(name);
        if (it == map.end() || !it->second) return 0;
        out = it->second;
        return 1;
    });
}

}  // namespace

int SubPole::RegistQiangJdbz(PFQiangJdbz fn) { return SetSlot(s_QiangJdbz, fn); }
// Returns 1 even if the slot was already empty, as do the other UnRegist functions for slots.
int SubPole::UnRegistQiangJdbz() { s_QiangJdbz = nullptr; return 1; }
int SubPole::GetQiangJdbz(PFQiangJdbz& fn) { return GetSlotNulling(s_QiangJdbz, fn); }

int SubPole::RegistLiangJdbz(PFJdbz fn) { return SetSlot(s_LiangJdbz, fn); }
int SubPole::UnRegistLiangJdbz() { s_LiangJdbz = nullptr; return 1; }
int SubPole::GetLiangJdbz(PFJdbz& fn) { return GetSlotNulling(s_LiangJdbz, fn); }

// Shares the type PFJdbz with the Liang slot, so the compiler would not notice the two being mixed
// up.
int SubPole::RegistZhouJdbz(PFJdbz fn) { return SetSlot(s_ZhouJzbz, fn); }
int SubPole::UnRegistZhouJdbz() { s_ZhouJzbz = nullptr; return 1; }
int SubPole::GetZhouJdbz(PFJdbz& fn) { return GetSlotNulling(s_ZhouJzbz, fn); }

int SubPole::RegistForAnZhuByQiang(PFAnZhuByQiang fn)
{
    // Unlike SetSlot, a function already held is not replaced; it has to be unregistered first.
    if (!fn || s_GetJmAndInsertPtForZhuFromQiang) return 0;
    s_GetJmAndInsertPtForZhuFromQiang = fn;
    return 1;
}
int SubPole::UnRegistForAnZhuByQiang() { s_GetJmAndInsertPtForZhuFromQiang = nullptr; return 1; }
int SubPole::GetRegistForAnZhuByQiang(PFAnZhuByQiang& fn)
{
    return GetSlotNulling(s_GetJmAndInsertPtForZhuFromQiang, fn);
}

int SubPole::RegistForGjDjbz(const std::string& name, PFGjDjbz fn) { return RegisterName(StrMapGjdjbz, name, fn); }
int SubPole::UnRegistForGjDjbz(const std::string& name) { return UnregisterName(StrMapGjdjbz, name); }
int SubPole::GetRegistForGjDjbz(const std::string& name, PFGjDjbz& fn) { return GetName(StrMapGjdjbz, name, fn); }

int SubDerocate::RegistGetInPutFromDlg(PFGetInPutFromDlg fn) { return SetSlot(s_pGetInPutFromDlg, fn); }
int SubDerocate::UnRegistGetInPutFromDlg() { s_pGetInPutFromDlg = nullptr; return 1; }
int SubDerocate::GetGetInPutFromDlg(PFGetInPutFromDlg& fn) { return GetSlotKeeping(s_pGetInPutFromDlg, fn); }

int SubCmdCore::RegistForGetChangMCDlg(PFGetChangMCDlg fn) { return SetSlot(s_GetChangMCDlg, fn); }
int SubCmdCore::UnRegistForGetChangMCDlg() { s_GetChangMCDlg = nullptr; return 1; }
int SubCmdCore::GetGetChangMCDlg(PFGetChangMCDlg& fn) { return GetSlotNulling(s_GetChangMCDlg, fn); }

int SubCmdCore::RegistForGet_GJCKDZ_Dlg(PFGet_GJCKDZ_Dlg fn) { return SetSlot(s_Get_GJCKDZ_Dlg, fn); }
int SubCmdCore::UnRegistForGet_GJCKDZ_Dlg() { s_Get_GJCKDZ_Dlg = nullptr; return 1; }
int SubCmdCore::GetGet_GJCKDZ_Dlg(PFGet_GJCKDZ_Dlg& fn) { return GetSlotKeeping(s_Get_GJCKDZ_Dlg, fn); }

// On 1 the map takes over the object and RemoveAllPtr will delete it; on 0 it stays with the
// caller.
int CHoldMapPtr::Regest(std::string name, CQnObject* object) { return RegisterName(s_StrMapPtr, name, object); }
// Hands the object back undeleted, so whoever unregisters it has to free it.
int CHoldMapPtr::UnRegest(std::string name) { return UnregisterName(s_StrMapPtr, name); }
int CHoldMapPtr::Get(std::string name, CQnObject*& object) { return GetName(s_StrMapPtr, name, object); }

// Pointers fetched earlier through Get dangle after this call.
void CHoldMapPtr::RemoveAllPtr()
{
    // Entries go with their objects, so that a module loaded again can
    // register its name again.
    for (auto& [name, object] : s_StrMapPtr) {
        // The object's destructor must not unregister its own name here: erasing the entry would
        // invalidate the loop's iterator.
        delete object;
        // Until the map is cleared, a Get for an object already deleted finds null and returns 0.
        object = nullptr;
    }
    s_StrMapPtr.clear();
}

}  // namespace SubCallBack

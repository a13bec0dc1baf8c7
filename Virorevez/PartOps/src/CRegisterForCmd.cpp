/*
 * Answers which operation objects take part in a given command. Two static registries, a delete
 * list and a map from tag to list, are filled and emptied by the register and unregister calls and
 * handed out as copies. The other queries keep no state: they build a list of type numbers and
 * have CRegistOpSingle turn it into objects. The registries hold plain pointers that are not
 * deleted here, so an object must be unregistered before it is destroyed.
 */
#include "PartOps/CRegisterForCmd.h"

#include <algorithm>
#include <numeric>

#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOpsPrint.h"
#include "ProjectVarAccess.h"

std::vector<CGjOp*> CRegisterForCmd::s_DeleteGjArr;
std::map<std::string, std::vector<CGjOp*>> CRegisterForCmd::s_CmdMapGjOp;

namespace {

using T = CRegistOpSingle::EOpSingle_T;

constexpr const char* kListMarker = "\n FILE:RegisterForCmd 16/4/2008 13:59";

std::vector<T> Types(std::initializer_list<int> values)
{
    std::vector<T> types;
    // The cast is unchecked, so the number lists below must stay in step with the numbering of
    // EOpSingle_T.
    for (int v : values) types.push_back(static_cast<T>(v));
    return types;
}

std::vector<T> AllOrdinaryTypes()
{
    std::vector<T> types;
    // The bound is inclusive: eOpLast is itself a type, and a type added after it is missed until
    // eOpLast moves.
    for (int v = 0; v <= CRegistOpSingle::eOpLast; ++v) types.push_back(static_cast<T>(v));
    return types;
}

int Resolve(const char* marker, std::vector<T> types, std::vector<CGjOp*>& ops)
{
    return partops::Guard(marker, [&] { return CRegistOpSingle::GetMe(std::move(types), ops); });
}

}  // namespace

int CRegisterForCmd::RegistForDeletCmd(CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 7/12/2007 14:36", [&] {
        if (!op) return 0;
        // A second registration of the same object adds nothing but still gives 1, so one
        // unregister call is enough to remove it.
        if (std::find(s_DeleteGjArr.begin(), s_DeleteGjArr.end(), op) == s_DeleteGjArr.end())
            s_DeleteGjArr.push_back(op);
        return 1;
    });
}

int CRegisterForCmd::UnRegistForDeleteCmd(CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 7/12/2007 15:01", [&] {
        if (!op) return 0;
        auto it = std::find(s_DeleteGjArr.begin(), s_DeleteGjArr.end(), op);
        if (it != s_DeleteGjArr.end()) s_DeleteGjArr.erase(it);
        // Gives 1 even when the object was not in the list; only a null object gives 0. UnRegistOp
        // differs and reports an absent object with 0.
        return 1;
    });
}

int CRegisterForCmd::GetDeletGjOpArr(std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:RegisterForCmd 7/12/2007 14:36", [&] {
        // Replaces what the caller had in the list. The result tells whether there is anything to
        // ask, so 0 here means an empty registry.
        ops = s_DeleteGjArr;
        return ops.empty() ? 0 : 1;
    });
}

int CRegisterForCmd::RegistOp(const std::string& tag, CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 15/1/2008 15:47", [&] {
        if (tag.empty() || !op) return 0;
        // The index operator creates the list on the first use of a tag. Duplicates are kept: an
        // object registered twice under one tag is handed out twice and needs two UnRegistOp
        // calls.
        s_CmdMapGjOp[tag].push_back(op);
        return 1;
    });
}

int CRegisterForCmd::UnRegistOp(const std::string& tag, CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 15/1/2008 15:47", [&] {
        if (tag.empty() || !op) return 0;
        auto entry = s_CmdMapGjOp.find(tag);
        if (entry == s_CmdMapGjOp.end()) return 0;
        auto& list = entry->second;
        auto it = std::find(list.begin(), list.end(), op);
        if (it == list.end()) return 0;
        // Takes out the first occurrence only. The tag keeps its entry even when its list becomes
        // empty, so GetRegistOpByTag then gives 1 with no objects.
        list.erase(it);
        return 1;
    });
}

int CRegisterForCmd::GetRegistOpByTag(const std::string& tag, std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:RegisterForCmd 15/1/2008 15:59", [&] {
        if (tag.empty()) return 0;
        // Cleared before the search, so an unknown tag gives 0 and an empty list, while an empty
        // tag gives 0 and leaves the caller's list as it was.
        ops.clear();
        auto entry = s_CmdMapGjOp.find(tag);
        if (entry == s_CmdMapGjOp.end()) return 0;
        ops = entry->second;
        return 1;
    });
}

int CRegisterForCmd::GetChangeTypeGjOpArr(std::vector<CGjOp*>& ops)
{
    return Resolve(kListMarker, AllOrdinaryTypes(), ops);
}

int CRegisterForCmd::GetFormatCopyGjOpArr(std::vector<CGjOp*>& ops)
{
    return Resolve(kListMarker, AllOrdinaryTypes(), ops);
}

int CRegisterForCmd::GetAreaRectifyGjOpArr(std::vector<CGjOp*>& ops)
{
    return Resolve(kListMarker, AllOrdinaryTypes(), ops);
}

int CRegisterForCmd::GetAllSingleForCmd(std::vector<CGjOp*>& ops)
{
    return Resolve("\n FILE:RegisterForCmd 16/4/2008 14:08", AllOrdinaryTypes(), ops);
}

int CRegisterForCmd::ViewCheckOpArr(std::vector<CGjOp*>& ops) { return GetAllSingleForCmd(ops); }

int CRegisterForCmd::GetEdgeSelOpArr(std::vector<CGjOp*>& ops)
{
    // SLPubFun::MoveEnt also takes its candidates from this list, so a change here alters which
    // components can be moved.
    return Resolve(kListMarker, Types({0, 1, 27}), ops);
}

int CRegisterForCmd::GetRefCreateGjOpArr(std::vector<CGjOp*>& ops)
{
    return partops::Guard(kListMarker, [&] {
        std::vector<T> types = Types({0, 3, 1, 2, 76, 72, 27});
        // The run mode picks the second half of the list: mode 1 asks for 7 + 7 = 14 types, any
        // other mode for 7 + 4 = 11. The common types come first in both.
        const std::vector<T> more = partops::CurrentRunMode() == 1 ? Types({47, 48, 49, 57, 58, 59, 62})
                                                                   : Types({7, 8, 9, 20});
        types.insert(types.end(), more.begin(), more.end());
        return CRegistOpSingle::GetMe(std::move(types), ops);
    });
}

int CRegisterForCmd::NeedDeleteByWallDelete(std::vector<CGjOp*>& ops)
{
    return Resolve("\n FILE:RegisterForCmd 23/5/2008 15:24", Types({12, 13, 14, 15, 17, 43, 29, 28, 67, 68}),
                   ops);
}

int CRegisterForCmd::ShowSizeOpArr(std::vector<CGjOp*>& ops)
{
    return Resolve(kListMarker,
                   Types({0,  43, 1,  2,  72, 76, 3,  4,  70, 69, 76, 5,  6,  7,  8,  9,  10, 11, 12, 13,
                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 75, 27, 28, 29, 66, 67, 30, 31,
                          32, 33, 34, 35, 36, 37, 38, 44, 45, 71, 74, 73, 77, 78, 39, 40, 41, 42, 69}),
                   ops);
}

void CRegisterForCmd::GetOpsFromComtype(const std::vector<int>& comTypes, std::vector<CGjOp*>& ops)
{
    ops.clear();
    for (int comType : comTypes) {
        CGjOp* op = nullptr;
        // Several component types can lead to one object, so it is added only when new, in order
        // of first appearance: types that resolve to A, B, A give A, B. Types without an object
        // are passed over.
        if (CRegistOpSingle::GetMeByComType(comType, op) && op &&
            std::find(ops.begin(), ops.end(), op) == ops.end())
            ops.push_back(op);
    }
}

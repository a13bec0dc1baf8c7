#include "PartOps/CRegistOpSingle.h"

#include <memory>

#include <fmt/printf.h>

#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "SharedOp.h"

std::map<CRegistOpSingle::EOpSingle_T, CGjOp*> CRegistOpSingle::s_AllOpSingle;

namespace {

constexpr const char* kRegUnit = "RegisterForCmd";

using T = CRegistOpSingle::EOpSingle_T;

// The descriptions of the operation types (built on first use, kept to the
// end of the process).
const std::map<int, std::string>& Descriptions()
{
    static const std::map<int, std::string> table = {
        {-3, "轴网线，不归为普通的构件"},
        {-2, "墙边线,文字,该op不是构件,不应该当一个构件使用,目前用于区域整理"},
        {-1, "错误"},
        {0, "墙"}, {1, "柱"}, {2, "独立基"}, {3, "条基"}, {4, "满堂基础"},
        {5, "墙装饰"}, {6, "柱装饰"}, {7, "屋面"}, {8, "天棚"}, {9, "楼地面"},
        {10, "房间"}, {11, "保温层"}, {12, "门"}, {13, "窗"}, {14, "洞"},
        {15, "飘窗"}, {17, "壁龛"}, {18, "老虎窗"}, {19, "窗台板"}, {20, "板"},
        {21, "预制板"}, {22, "拱板"}, {23, "球板"}, {24, "螺旋板"}, {25, "板洞"},
        {26, "楼梯"}, {27, "梁"}, {28, "过梁"}, {29, "圈梁"}, {30, "建筑面积"},
        {31, "后浇带"}, {32, "墙上构件（阳台、雨蓬）"}, {33, "汽车坡道"},
        {34, "排水沟"}, {35, "散水"}, {36, "台阶"}, {37, "挑檐"}, {38, "天井"},
        {39, "其他构件--点构件"}, {40, "其他构件--线构件"}, {41, "其他构件--面构件"},
        {42, "其他构件--体构件"}, {43, "填充墙"}, {44, "外墙节点"}, {45, "栏杆"},
        {46, "吊筋"}, {47, "底筋"}, {48, "面筋"}, {49, "跨板负筋"},
        {50, "双层双向钢筋"}, {51, "温度筋"}, {52, "支座负筋"}, {53, "楼层板带"},
        {54, "撑筋"}, {56, "转角筋"}, {57, "筏板底筋"}, {58, "筏板面筋"},
        {59, "筏板中层筋"}, {60, "筏板负筋"}, {61, "基础板带"}, {62, "跨筏板筋"},
        {63, "U形封边筋"}, {64, "筏板撑筋"}, {66, "连梁"}, {67, "暗梁"},
        {68, "砌体加筋"}, {69, "井坑"}, {72, "柱帽"}, {75, "梯板"}, {76, "柱墩"},
    };
    return table;
}

// The shared objects standing under a type for several objects (the
// registry's own: made by RegistShared, deleted when fewer than two
// members are left or the registry is emptied).
std::map<T, std::unique_ptr<CSharedOp>>& SharedOps()
{
    static std::map<T, std::unique_ptr<CSharedOp>> shared;
    return shared;
}

// The shared object registered under the type, if the entry is one.
CSharedOp* SharedAt(const std::map<T, CGjOp*>& map, T type)
{
    // Both tables must agree: the entry has to point to the very object SharedOps holds for the
    // type. An entry for a single object gives null.
    auto entry = map.find(type);
    auto shared = SharedOps().find(type);
    if (entry == map.end() || shared == SharedOps().end() || entry->second != shared->second.get()) return nullptr;
    return shared->second.get();
}

// The entry of a type: 1 with its object.
int Lookup(const std::map<T, CGjOp*>& map, int type, CGjOp*& op)
{
    // On a miss op keeps its previous value, so callers set it to null beforehand or test the
    // result.
    auto it = map.find(static_cast<T>(type));
    if (it == map.end()) return 0;
    op = it->second;
    return 1;
}

}  // namespace

// Accepts 0 to eOpLast and the special values -7, -6, -4, -3 and -2. Others, such as -1 and -5,
// are refused, and registering and unregistering both rely on this one test.
int CRegistOpSingle::FindMeType(EOpSingle_T type)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:23", [&] {
        const int t = type;
        if (t >= 0 && t <= eOpLast) return 1;
        return (t == -7 || t == -6 || t == -4 || t == -3 || t == -2) ? 1 : 0;
    });
}

int CRegistOpSingle::RegistMe(EOpSingle_T type, CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:13", [&] {
        if (!op) return 0;
        // An entry that UnRegistMe could never remove would outlive its
        // plug-in's code.
        if (!FindMeType(type)) return 0;
        // The first registration wins: emplace leaves an occupied type alone and the result is 0.
        // Use RegistShared to put several objects under one type.
        return s_AllOpSingle.emplace(type, op).second ? 1 : 0;
    });
}

// Registers op beside whatever the type already has. A free type gets op directly, a single entry
// becomes a shared object holding both, and an existing shared object gains a member. Registering
// the same object twice returns 0.
int CRegistOpSingle::RegistShared(EOpSingle_T type, CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:13", [&] {
        if (!op || !FindMeType(type)) return 0;
        auto it = s_AllOpSingle.find(type);
        if (it == s_AllOpSingle.end()) {
            s_AllOpSingle.emplace(type, op);
            return 1;
        }
        if (it->second == op) return 0;
        if (CSharedOp* shared = SharedAt(s_AllOpSingle, type)) {
            if (shared->Has(op)) return 0;
            shared->Add(op);
            return 1;
        }
        auto made = std::make_unique<CSharedOp>(it->second, op);
        // The entry is redirected before the pointer is moved into SharedOps, because made is
        // empty afterwards. The move does not change the object's address, so the entry stays
        // valid.
        it->second = made.get();
        SharedOps()[type] = std::move(made);
        return 1;
    });
}

// Removes op from the type, whether it is the entry itself or a member of the shared object there.
// An op that is neither leaves the table unchanged, prints a notice and returns 0.
int CRegistOpSingle::UnRegistMe(EOpSingle_T type, CGjOp* op)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:14", [&] {
        if (!FindMeType(type)) {
            partops::PrintLocated("注册类型不在范围内!", kRegUnit, 57);
            return 0;
        }
        if (!op) return 0;
        auto it = s_AllOpSingle.find(type);
        if (it == s_AllOpSingle.end()) return 0;
        // Must be fetched before the entry is erased, since SharedAt needs the entry to recognise
        // the shared object.
        CSharedOp* shared = SharedAt(s_AllOpSingle, type);
        if (it->second == op) {
            s_AllOpSingle.erase(it);
            if (shared) SharedOps().erase(type);
            return 1;
        }
        if (shared && shared->Has(op)) {
            // The member leaves; the last one left stands alone again.
            shared->Remove(op);
            if (shared->Members().size() == 1) {
                // With A and B shared, removing A makes the entry point straight to B. The member
                // is copied out first, because the next line destroys the shared object and its
                // member list.
                it->second = shared->Members().front();
                SharedOps().erase(type);
            }
            return 1;
        }
        partops::PrintLocated("取消注册不匹配!", kRegUnit, 73);
        return 0;
    });
}

int CRegistOpSingle::GetMe(EOpSingle_T type, CGjOp*& op)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:35",
                          [&] { return Lookup(s_AllOpSingle, type, op); });
}

// Fills ops parallel to types: ops[i] belongs to types[i] and is null where nothing is registered.
// Missing types only print a warning and the result is still 1, so callers must check each
// pointer. An empty type list returns 0 and leaves ops as it was.
int CRegistOpSingle::GetMe(std::vector<EOpSingle_T> types, std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:RegisterForCmd 27/3/2008 8:55", [&] {
        if (types.empty()) return 0;
        ops.clear();
        for (EOpSingle_T type : types) {
            CGjOp* op = nullptr;
            if (!GetMe(type, op)) {
                std::string description;
                const std::string warning =
                    GetEnumMapStr(type, description)
                        ? fmt::sprintf("注意:未能取得单件类型:%d,描述<%s>", static_cast<int>(type), description)
                        : fmt::sprintf("注意:未能取得单件类型:%d", static_cast<int>(type));
                partops::PrintLocated(warning.c_str(), kRegUnit, 118);
            }
            ops.push_back(op);
        }
        return 1;
    });
}

// Reverse lookup that also finds an object inside a shared one. If it is registered under several
// types, the lowest type value is returned, because the map is walked in ascending order.
int CRegistOpSingle::GetOpType(const CGjOp* op, EOpSingle_T& type)
{
    return partops::Guard("\n FILE:RegisterForCmd 24/1/2008 14:35", [&] {
        if (!op) return 0;
        for (const auto& [t, registered] : s_AllOpSingle) {
            const CSharedOp* shared = SharedAt(s_AllOpSingle, t);
            if (registered == op || (shared && shared->Has(op))) {
                type = t;
                return 1;
            }
        }
        return 0;
    });
}

int CRegistOpSingle::GetAllSingle(std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:RegisterForCmd 16/4/2008 14:05", [&] {
        ops.clear();
        for (const auto& [t, op] : s_AllOpSingle) ops.push_back(op);
        return ops.empty() ? 0 : 1;
    });
}

// Finds the first registered object that accepts the component type. Types from 0 upwards are
// tried before the negative ones, so an ordinary operation takes precedence over a special one
// that accepts the same type.
int CRegistOpSingle::GetMeByComType(int comType, CGjOp*& op)
{
    const std::string marker = fmt::sprintf("\n FILE:%s 18/7/2008 16:01", kRegUnit);
    return partops::Guard(marker.c_str(), [&] {
        auto accepts = [&](int type) {
            CGjOp* found = nullptr;
            if (!Lookup(s_AllOpSingle, type, found) || !found) return false;
            // Only the exact result 1 counts as acceptance. op is written after this test, so a
            // search without a match leaves the caller's pointer unchanged.
            if (found->CheckComType(comType) != 1) return false;
            op = found;
            return true;
        };
        for (int type = 0; type <= eOpLast; ++type)
            if (accepts(type)) return 1;
        for (int type = 0; type >= -9; --type)
            if (accepts(type)) return 1;
        return 0;
    });
}

// Translates the id to its component type first and fails if that does not work. Unlike
// GetMeByComType, this search covers only types from 0 to eOpLast, so an object registered under a
// negative type alone is not found.
int CRegistOpSingle::GetMeByComId(int comId, CGjOp*& op)
{
    int comType = -1;
    if (SLPubFun::TransComIdToComType(comId, comType) != 1) return 0;
    for (int type = 0; type <= eOpLast; ++type) {
        CGjOp* found = nullptr;
        if (!Lookup(s_AllOpSingle, type, found) || !found) continue;
        if (found->CheckComType(comType) == 1) {
            op = found;
            return 1;
        }
    }
    return 0;
}

// Gives the description of a type. An unknown value prints a message and leaves text untouched,
// which GetMe uses to choose the shorter form of its warning.
int CRegistOpSingle::GetEnumMapStr(EOpSingle_T type, std::string& text)
{
    const std::string marker = fmt::sprintf("\n FILE:%s 19/9/2008 9:45", kRegUnit);
    return partops::Guard(marker.c_str(), [&] {
        const auto& table = Descriptions();
        auto it = table.find(type);
        if (it == table.end()) {
            const std::string message = fmt::sprintf(
                "未找到对应的值:<%d>类型描述,请检查( CRegistOpSingle::GetEnumMapStr )函数", static_cast<int>(type));
            partops::PrintLocated(message.c_str(), kRegUnit, 252);
            return 0;
        }
        text = it->second;
        return 1;
    });
}

int CRegistOpSingle::DeleteAllInstance()
{
    return partops::Guard("\n FILE:RegisterForCmd 15/4/2008 16:08", [&] {
        // Entries go before the shared objects, so no entry is left pointing to a destroyed one.
        // The table holds plain pointers, so clearing it does not delete the registered
        // operations.
        s_AllOpSingle.clear();
        SharedOps().clear();
        return 1;
    });
}

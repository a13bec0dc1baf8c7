#pragma once
// The operation objects that each editing command works with: the delete
// list filled by plug-ins, lists under a free tag, and fixed lists of
// operation types resolved through CRegistOpSingle at each call (one entry
// per listed type, null for a type without an operation: skip nulls).
//
// Results are 1 for success and 0 for failure. Nothing here owns an object.

#include <map>
#include <string>
#include <vector>

class CGjOp;

class CRegisterForCmd {
public:
    static int RegistForDeletCmd(CGjOp* op);
    static int UnRegistForDeleteCmd(CGjOp* op);
    static int GetDeletGjOpArr(std::vector<CGjOp*>& ops);

    static int RegistOp(const std::string& tag, CGjOp* op);
    static int UnRegistOp(const std::string& tag, CGjOp* op);
    static int GetRegistOpByTag(const std::string& tag, std::vector<CGjOp*>& ops);

    static int GetChangeTypeGjOpArr(std::vector<CGjOp*>& ops);
    static int GetRefCreateGjOpArr(std::vector<CGjOp*>& ops);
    static int GetFormatCopyGjOpArr(std::vector<CGjOp*>& ops);
    static int GetAreaRectifyGjOpArr(std::vector<CGjOp*>& ops);
    static int GetEdgeSelOpArr(std::vector<CGjOp*>& ops);
    static int ShowSizeOpArr(std::vector<CGjOp*>& ops);
    static int GetAllSingleForCmd(std::vector<CGjOp*>& ops);
    static int ViewCheckOpArr(std::vector<CGjOp*>& ops);
    static int NeedDeleteByWallDelete(std::vector<CGjOp*>& ops);

    // The distinct operations that handle the component types, in order of
    // first appearance.
    static void GetOpsFromComtype(const std::vector<int>& comTypes, std::vector<CGjOp*>& ops);

private:
    static std::vector<CGjOp*> s_DeleteGjArr;
    static std::map<std::string, std::vector<CGjOp*>> s_CmdMapGjOp;
};

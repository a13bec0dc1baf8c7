// CSL_GJComTypeTreeManager: three component-type trees of the data file
// SL_AllComType, each kept with its full nesting:
//   "CopyComType"     handed out by GetTreeInfo,
//   "SLCopyComType"   handed out by GetSL_TreeInfo,
//   "AllSLGJComType"  searched by GetComTypeName.
// Each tree element (matched by exact name, the first one only) becomes one
// root ("所有构件", id -1, mode 0) holding a node for every child node below
// it, at any depth (trees are built and freed without recursion, so however
// deep a file nests, reading it cannot exhaust the stack). Built once by the
// first Instance(); the trees stay owned by the singleton and are read-only
// to callers.
#pragma once

#include <string>
#include <vector>

class CSL_GJComTypeTreeManager {
public:
    struct TreeNode {
        TreeNode() = default;
        ~TreeNode();
        TreeNode(const TreeNode&) = delete;
        TreeNode& operator=(const TreeNode&) = delete;

        std::string m_strName;          // Name
        int m_nComType = -1;            // ComType as _wtoi reads it
        int m_nNodeMode = 2;            // 1 BCOMTYPE, 2 MIAOSHU, 3 COMTYPE, 0 other
        std::vector<TreeNode*> m_Children;  // owned
    };
    using TreeArray = std::vector<TreeNode*>;

    static CSL_GJComTypeTreeManager* Instance();
    static void Release();

    const TreeArray* GetTreeInfo() const { return &m_tree; }
    const TreeArray* GetSL_TreeInfo() const { return &m_slTree; }
    // 1 and the name of the first node (pre-order, the root and three levels
    // below the tree element) of "AllSLGJComType" with that id; else 0.
    int GetComTypeName(int id, std::string& name) const;

protected:
    CSL_GJComTypeTreeManager();
    virtual ~CSL_GJComTypeTreeManager();
    // 0 "CopyComType", 1 "SLCopyComType", 2 "AllSLGJComType".
    int InitTreeInfo(int kind);

    static CSL_GJComTypeTreeManager* m_pInstance;

private:
    TreeArray m_slTree;   // SLCopyComType
    TreeArray m_tree;     // CopyComType
    TreeArray m_allTree;  // AllSLGJComType
};

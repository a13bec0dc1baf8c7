// Trees from prefix-coded rows of a data set: a row's code begins with the
// code of its parent row (01, 0101, 010101). Rows must come in an order in
// which every row follows its ancestor and the rows of one subtree follow
// each other (ascending order of the codes gives that).
//
// Each item's label is the name field's text, or "{" + code + "}" + name with
// the show-code flag; its image and selected image are 11; its parameter
// (lParam) is the index of its entry in the node-code list (GetNodeCode).
// A build call remembers the tree the add and insert calls use; it neither
// empties the tree nor the ancestor stack nor the node-code list, so a second
// build on the same object continues the first.
//
// Trees are at most kMaxDepth levels deep: a row that would lie deeper is
// left out (with its subtree) and reported to the error log with its code,
// and InsertTreeNode below an item on the deepest level answers 0.
#pragma once

#include <string>
#include <vector>

#include "Ui/TreeCtrl.h"

class NDataModelDataSet;
class CTreeCtrlTextColor;
class CLeftIncludeTreeEx;

class CLeftIncludeTree {
public:
    struct TreeNode {
        std::string strLabel;
        std::string strCode;
        HTREEITEM hItem = nullptr;
    };

    static constexpr int kMaxDepth = 1000;

    CLeftIncludeTree(std::string codeField, std::string nameField, int showCode);
    virtual ~CLeftIncludeTree();

    // Every row in order, then the first top-level item is selected.
    void BuildTree(NDataModelDataSet* set, CTreeCtrl* tree);
    // Only rows whose code has at most maxCodeLength characters.
    void BuildTree(NDataModelDataSet* set, CTreeCtrl* tree, int maxCodeLength);
    // Items get the colour of the colour field (a decimal number) where it is not empty.
    void BuildTreeTextColor(NDataModelDataSet* set, std::string colorField, CTreeCtrlTextColor* tree);

    // Places one row (index from 0) below the nearest ancestor on the stack.
    void AddTree(NDataModelDataSet* set, int row);
    void AddTreeTextColor(NDataModelDataSet* set, int row, std::string colorField);
    // Inserts the row's item as the last child of parent (null: top level). 1,
    // or 0 before any build call gave a tree, when parent is on the deepest
    // level or when the tree does not take the item.
    int InsertTreeNode(HTREEITEM parent, NDataModelDataSet* set, int row);
    int InsertTreeNodeTextColor(HTREEITEM parent, NDataModelDataSet* set, int row, std::string colorField);

    // The node-code list entry; an index outside it throws CInvalidArgException.
    std::string GetNodeCode(int index);
    // Items that fit in the tree window; 0 before a tree was given.
    int GetTreeNodeCount();

private:
    friend class CLeftIncludeTreeEx;
    std::string Label(NDataModelDataSet* set, int row) const;
    // Inserts an item and records `listEntry` for it; colours it when
    // colorText is given.
    HTREEITEM InsertItem(HTREEITEM parent, const std::string& label, const std::string& listEntry,
                         const std::string* colorText);
    void Place(NDataModelDataSet* set, int row, const std::string& listEntry, const std::string* colorText);
    void SelectFirst();
    // Takes the tree of a build call. The ancestors kept from an earlier
    // build are items of that tree: they are dropped when the tree is
    // another one or has been emptied, so no row hangs below a gone item.
    void UseTree(CTreeCtrl* tree);
    // False (and reported) when an item below parent would be too deep.
    bool RoomBelow(HTREEITEM parent, NDataModelDataSet* set, int row);

    std::vector<TreeNode> m_stack;
    std::string m_strCodeField;
    std::string m_strNameField;
    int m_bShowCode;
    CTreeCtrl* m_pTree = nullptr;
    std::vector<std::string> m_arrNodeCode;
};

// The same trees, with the node-code list holding a key field's text for the
// rows placed by AddTree (InsertTreeNode still records the code).
class CLeftIncludeTreeEx {
public:
    using TreeNode = CLeftIncludeTree::TreeNode;

    CLeftIncludeTreeEx(std::string codeField, std::string nameField, std::string keyField, int showCode);
    virtual ~CLeftIncludeTreeEx();

    void BuildTree(NDataModelDataSet* set, CTreeCtrl* tree);
    void AddTree(NDataModelDataSet* set, int row);
    int InsertTreeNode(HTREEITEM parent, NDataModelDataSet* set, int row);
    std::string GetNodeCode(int index) { return m_tree.GetNodeCode(index); }
    int GetTreeNodeCount() { return m_tree.GetTreeNodeCount(); }

private:
    CLeftIncludeTree m_tree;
    std::string m_strKeyField;
};

#include "PanelCore/LeftIncludeTree.h"

#include "ClassLib/InvalidArgException.h"
#include "ClassLib/StrUtil.h"
#include "PanelCore/TreeCtrlTextColor.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QNError.h"

namespace {
constexpr int kItemImage = 11;
constexpr int kErrorCode = 101;

// A row that would hang below the deepest level allowed is left out and
// reported; trees that deep are not real hierarchies, and the tree control
// would not survive them.
void ReportTooDeep(const std::string& code)
{
    QNERROR::PrintInfo(qnstr::Format("树的层次超过%d层，编码为“%s”的节点未加入树", CLeftIncludeTree::kMaxDepth, code),
                       kErrorCode);
}
}

CLeftIncludeTree::CLeftIncludeTree(std::string codeField, std::string nameField, int showCode)
    : m_strCodeField(std::move(codeField)), m_strNameField(std::move(nameField)), m_bShowCode(showCode)
{
}

CLeftIncludeTree::~CLeftIncludeTree() = default;

std::string CLeftIncludeTree::Label(NDataModelDataSet* set, int row) const
{
    std::string name = set->GetAsString(m_strNameField, row + 1);
    if (!m_bShowCode)
        return name;
    return "{" + set->GetAsString(m_strCodeField, row + 1) + "}" + name;
}

HTREEITEM CLeftIncludeTree::InsertItem(HTREEITEM parent, const std::string& label, const std::string& listEntry,
                                       const std::string* colorText)
{
    HTREEITEM item = m_pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, label, kItemImage,
                                         kItemImage, 0, 0, 0, parent ? parent : TVI_ROOT, TVI_LAST);
    m_arrNodeCode.push_back(listEntry);
    if (item)
        m_pTree->SetItemData(item, static_cast<DWORD_PTR>(m_arrNodeCode.size() - 1));
    if (colorText && item) {
        if (auto* colored = qnclass::DynamicDowncast<CTreeCtrlTextColor>(m_pTree))
            colored->SetItemColor(item, static_cast<COLORREF>(qnstr::Atoi(*colorText)));
    }
    return item;
}

void CLeftIncludeTree::Place(NDataModelDataSet* set, int row, const std::string& listEntry, const std::string* colorText)
{
    std::string code = set->GetAsString(m_strCodeField, row + 1);
    std::string label = Label(set, row);
    // Drop ancestors until one is a proper prefix of the code.
    while (!m_stack.empty()) {
        const TreeNode& top = m_stack.back();
        if (top.strCode.size() < code.size() && code.compare(0, top.strCode.size(), top.strCode) == 0) {
            if (m_stack.size() >= static_cast<size_t>(kMaxDepth)) {
                ReportTooDeep(code);
                return;
            }
            HTREEITEM item = InsertItem(top.hItem, label, listEntry, colorText);
            m_stack.push_back({label, code, item});
            return;
        }
        m_stack.pop_back();
    }
    HTREEITEM item = InsertItem(nullptr, label, listEntry, colorText);
    m_stack.push_back({label, code, item});
}

void CLeftIncludeTree::SelectFirst()
{
    HTREEITEM first = m_pTree->GetNextItem(nullptr, TVGN_ROOT);
    if (first)
        m_pTree->SelectItem(first);
}

void CLeftIncludeTree::UseTree(CTreeCtrl* tree)
{
    if (tree != m_pTree || !tree || (tree->GetSafeHwnd() && tree->GetCount() == 0))
        m_stack.clear();
    m_pTree = tree;
}

void CLeftIncludeTree::BuildTree(NDataModelDataSet* set, CTreeCtrl* tree)
{
    UseTree(tree);
    if (!set || !tree)
        return;
    for (int row = 0; row < set->GetRowCount(); ++row)
        AddTree(set, row);
    SelectFirst();
}

void CLeftIncludeTree::BuildTree(NDataModelDataSet* set, CTreeCtrl* tree, int maxCodeLength)
{
    UseTree(tree);
    if (!set || !tree)
        return;
    for (int row = 0; row < set->GetRowCount(); ++row) {
        std::string code = set->GetAsString(m_strCodeField, row + 1);
        if (static_cast<int>(qnstr::CodePointCount(code)) > maxCodeLength)
            continue;
        AddTree(set, row);
    }
    SelectFirst();
}

void CLeftIncludeTree::BuildTreeTextColor(NDataModelDataSet* set, std::string colorField, CTreeCtrlTextColor* tree)
{
    UseTree(tree);
    if (!set || !tree)
        return;
    for (int row = 0; row < set->GetRowCount(); ++row)
        AddTreeTextColor(set, row, colorField);
    SelectFirst();
}

void CLeftIncludeTree::AddTree(NDataModelDataSet* set, int row)
{
    if (!m_pTree || !set)
        return;
    Place(set, row, set->GetAsString(m_strCodeField, row + 1), nullptr);
}

void CLeftIncludeTree::AddTreeTextColor(NDataModelDataSet* set, int row, std::string colorField)
{
    if (!m_pTree || !set)
        return;
    std::string color = set->GetAsString(colorField, row + 1);
    Place(set, row, set->GetAsString(m_strCodeField, row + 1), color.empty() ? nullptr : &color);
}

bool CLeftIncludeTree::RoomBelow(HTREEITEM parent, NDataModelDataSet* set, int row)
{
    int depth = 0;
    for (HTREEITEM item = parent; item && item != TVI_ROOT && depth < kMaxDepth; item = m_pTree->GetParentItem(item))
        ++depth;
    if (depth < kMaxDepth)
        return true;
    ReportTooDeep(set->GetAsString(m_strCodeField, row + 1));
    return false;
}

int CLeftIncludeTree::InsertTreeNode(HTREEITEM parent, NDataModelDataSet* set, int row)
{
    if (!m_pTree || !set || !RoomBelow(parent, set, row))
        return 0;
    // The node code is listed either way, so codes keep their places; the
    // answer tells whether the tree took the item.
    return InsertItem(parent, Label(set, row), set->GetAsString(m_strCodeField, row + 1), nullptr) ? 1 : 0;
}

int CLeftIncludeTree::InsertTreeNodeTextColor(HTREEITEM parent, NDataModelDataSet* set, int row, std::string colorField)
{
    if (!m_pTree || !set || !RoomBelow(parent, set, row))
        return 0;
    std::string color = set->GetAsString(colorField, row + 1);
    return InsertItem(parent, Label(set, row), set->GetAsString(m_strCodeField, row + 1), &color) ? 1 : 0;
}

std::string CLeftIncludeTree::GetNodeCode(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_arrNodeCode.size())
        AfxThrowInvalidArgException();
    return m_arrNodeCode[static_cast<size_t>(index)];
}

int CLeftIncludeTree::GetTreeNodeCount()
{
    if (!m_pTree || !m_pTree->GetSafeHwnd())
        return 0;
    return static_cast<int>(m_pTree->SendMessage(TVM_GETVISIBLECOUNT, 0, 0));
}

// --- the variant with a key field ---------------------------------------------------

CLeftIncludeTreeEx::CLeftIncludeTreeEx(std::string codeField, std::string nameField, std::string keyField, int showCode)
    : m_tree(std::move(codeField), std::move(nameField), showCode), m_strKeyField(std::move(keyField))
{
}

CLeftIncludeTreeEx::~CLeftIncludeTreeEx() = default;

void CLeftIncludeTreeEx::BuildTree(NDataModelDataSet* set, CTreeCtrl* tree)
{
    m_tree.UseTree(tree);
    if (!set || !tree)
        return;
    for (int row = 0; row < set->GetRowCount(); ++row)
        AddTree(set, row);
    m_tree.SelectFirst();
}

void CLeftIncludeTreeEx::AddTree(NDataModelDataSet* set, int row)
{
    if (!m_tree.m_pTree || !set)
        return;
    m_tree.Place(set, row, set->GetAsString(m_strKeyField, row + 1), nullptr);
}

int CLeftIncludeTreeEx::InsertTreeNode(HTREEITEM parent, NDataModelDataSet* set, int row)
{
    return m_tree.InsertTreeNode(parent, set, row);
}

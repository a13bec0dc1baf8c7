/*
 * Builds three trees of component types from one XML text and finds type names in the last of
 * them. The constructor loads each kind: InitTreeInfo picks the element named for it, puts a
 * made-up top node above it and hangs the nested nodes below. Parents own their children, and the
 * trees own their tops. Only m_allTree serves GetComTypeName.
 */
#include "RuleBook/CSL_GJComTypeTreeManager.h"

#include <vector>

#include "ClassLib/StrUtil.h"
#include "PanelCore/UIFunction.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/GetNodeAttribute.h"
#include "Xml/XmlDom.h"
#include "XmlTreeWalk.h"

CSL_GJComTypeTreeManager* CSL_GJComTypeTreeManager::m_pInstance = nullptr;

namespace {

using TreeNode = CSL_GJComTypeTreeManager::TreeNode;

// The match ignores case; an unknown or missing mode gives 0, the same as the top node's.
int NodeModeOf(const std::string& text)
{
    const std::string upper = qnstr::ToUpper(text);
    if (upper == "BCOMTYPE")
        return 1;
    if (upper == "COMTYPE")
        return 3;
    if (upper == "MIAOSHU")
        return 2;
    return 0;
}

// Builds below `parent` a node for every node below `element`, at any depth,
// keeping the nesting.
void BuildChildren(const MSXML::IXMLDOMNodePtr& element, TreeNode* parent)
{
    // path[d] is the node made last at depth d, the parent of depth d + 1.
    std::vector<TreeNode*> path{parent};
    // Depth 0 means no limit. The walk also visits text and comments, which become nodes with an
    // empty name.
    rulebook::WalkBelow(element, 0, [&path](const MSXML::IXMLDOMNodePtr& child, int depth) {
        auto* node = new TreeNode();
        node->m_strName = GetNodeAttribute(child, "Name");
        node->m_nComType = qnstr::Atoi(GetNodeAttribute(child, "ComType"));
        node->m_nNodeMode = NodeModeOf(GetNodeAttribute(child, "NodeMode"));
        // Drops the path below the new node's parent. When a depth 2 node follows one at depth 3,
        // path shrinks from four entries to two and its back is the last depth 1 node.
        path.resize(depth);
        path.back()->m_Children.push_back(node);
        path.push_back(node);
    });
}

// Checks a node before its children, so the first match in document order wins. The top is level 1
// and nodes below level 4 are not looked at.
const TreeNode* Find(const TreeNode* node, int id, int level)
{
    if (node->m_nComType == id)
        return node;
    if (level >= 4)
        return nullptr;
    for (const TreeNode* child : node->m_Children)
        if (const TreeNode* hit = Find(child, id, level + 1))
            return hit;
    return nullptr;
}

void DeleteTree(CSL_GJComTypeTreeManager::TreeArray& tree)
{
    for (TreeNode* root : tree)
        delete root;
    tree.clear();
}

}  // namespace

CSL_GJComTypeTreeManager::TreeNode::~TreeNode()
{
    // The descendants are taken off their parents before they are deleted,
    // so no destructor runs inside another and a deep tree needs no stack.
    std::vector<TreeNode*> pending;
    pending.swap(m_Children);
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_Children.begin(), node->m_Children.end());
        // The children are already in `pending`; left here as well, they would be deleted twice.
        node->m_Children.clear();
        delete node;
    }
}

CSL_GJComTypeTreeManager::CSL_GJComTypeTreeManager()
{
    InitTreeInfo(0);
    InitTreeInfo(1);
    InitTreeInfo(2);
}

CSL_GJComTypeTreeManager::~CSL_GJComTypeTreeManager()
{
    DeleteTree(m_tree);
    DeleteTree(m_slTree);
    DeleteTree(m_allTree);
}

CSL_GJComTypeTreeManager* CSL_GJComTypeTreeManager::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CSL_GJComTypeTreeManager();
    return m_pInstance;
}

void CSL_GJComTypeTreeManager::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Answers 1 even when the XML lacks the element, which leaves that tree empty. Each successful
// call appends another top, so a kind is meant to be loaded once.
int CSL_GJComTypeTreeManager::InitTreeInfo(int kind)
{
    static const char* const kNames[] = {"CopyComType", "SLCopyComType", "AllSLGJComType"};
    if (kind < 0 || kind > 2)
        return 0;
    TreeArray& tree = kind == 0 ? m_tree : kind == 1 ? m_slTree : m_allTree;

    MSXML::IXMLDOMElementPtr root;
    if (!LoadGridFaceXml(CGridFaceManager::SL_AllComType, root))
        return 0;
    // Text was found but gave no document element; a missing text has already returned 0 without a
    // message.
    if (!root) {
        UIFunction::QNMessageBox("SL_ComType.XML文件出错!", "", 0);
        return 0;
    }
    for (MSXML::IXMLDOMNodePtr child = root->firstChild(); child; child = child->nextSibling()) {
        if (child->nodeName() == kNames[kind]) {
            auto* top = new TreeNode();
            top->m_strName = "所有构件";
            top->m_nComType = -1;
            top->m_nNodeMode = 0;
            tree.push_back(top);
            BuildChildren(child, top);
            break;
        }
    }
    return 1;
}

// `name` is left alone on a miss. An id of -1 matches the top node and gives its name.
int CSL_GJComTypeTreeManager::GetComTypeName(int id, std::string& name) const
{
    for (const TreeNode* root : m_allTree) {
        if (const TreeNode* hit = Find(root, id, 1)) {
            name = hit->m_strName;
            return 1;
        }
    }
    return 0;
}

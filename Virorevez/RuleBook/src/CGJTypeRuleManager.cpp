#include "RuleBook/CGJTypeRuleManager.h"

#include "ClassLib/StrUtil.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/GetNodeAttribute.h"
#include "Xml/XmlDom.h"

namespace {

// Levels below the section element that are read.
constexpr int kLevels = 4;

void ReadLevel(const MSXML::IXMLDOMNodePtr& parent, int level, std::vector<CGJTypeRuleNode*>& out)
{
    for (MSXML::IXMLDOMNodePtr child = parent->firstChild(); child; child = child->nextSibling()) {
        auto* node = new CGJTypeRuleNode();
        node->ShowID = GetNodeAttribute(child, "ShowID");
        node->ComType = GetNodeAttribute(child, "ComType");
        node->ComName = GetNodeAttribute(child, "ComName");
        node->Name = GetNodeAttribute(child, "Name");
        node->ShowRelation = GetNodeAttribute(child, "ShowRelation");
        out.push_back(node);
        if (level < kLevels)
            ReadLevel(child, level + 1, out);
    }
}

}  // namespace

CGJTypeRuleManager::~CGJTypeRuleManager()
{
    Clear();
}

void CGJTypeRuleManager::Clear()
{
    for (CGJTypeRuleNode* node : m_nodes)
        delete node;
    m_nodes.clear();
}

const char* CGJTypeRuleManager::SectionName(int mode)
{
    switch (mode) {
    case BaseFloor: return "BaseFloor";
    case OtherFloor: return "OtherFloor";
    case CopyFloor: return "CopyFloor";
    case AllComType: return "AllComType";
    case JSSZ: return "JSSZ";
    default: return "ReportFloor";
    }
}

int CGJTypeRuleManager::LoadXML(std::string key, int mode)
{
    Clear();
    MSXML::IXMLDOMElementPtr root;
    if (!LoadGridFaceXml(key, root))
        return 0;
    if (!root)
        return 0;
    const char* section = SectionName(mode);
    for (MSXML::IXMLDOMNodePtr child = root->firstChild(); child; child = child->nextSibling())
        if (qnstr::EqualNoCase(child->nodeName(), section))
            ReadLevel(child, 1, m_nodes);
    return 1;
}

void CGJTypeRuleManager::GetObjectArray(std::vector<CGJTypeRuleNode*>& nodes) const
{
    nodes.insert(nodes.end(), m_nodes.begin(), m_nodes.end());
}

/*
 * Reads one named section of a type-tree XML file into a flat list of nodes, and owns those nodes.
 * A load picks the section by mode, walks up to four levels below it and copies the attributes of
 * each item found; callers then fetch the pointers.
 */
#include "RuleBook/CGJTypeRuleManager.h"

#include "ClassLib/StrUtil.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/GetNodeAttribute.h"
#include "XmlTreeWalk.h"
#include "Xml/XmlDom.h"

namespace {

// Levels below the section element that are read.
constexpr int kLevels = 4;

CGJTypeRuleNode* NewNode(const MSXML::IXMLDOMNodePtr& item)
{
    auto* node = new CGJTypeRuleNode();
    node->ShowID = GetNodeAttribute(item, "ShowID");
    node->ComType = GetNodeAttribute(item, "ComType");
    node->ComName = GetNodeAttribute(item, "ComName");
    node->Name = GetNodeAttribute(item, "Name");
    node->ShowRelation = GetNodeAttribute(item, "ShowRelation");
    return node;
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
    // Any mode not listed above reads the ReportFloor section.
    default: return "ReportFloor";
    }
}

int CGJTypeRuleManager::LoadXML(std::string key, int mode)
{
    // Deletes the nodes of the previous load, so pointers fetched earlier end here, and a failed
    // load leaves the list empty.
    Clear();
    MSXML::IXMLDOMElementPtr root;
    if (!LoadGridFaceXml(key, root))
        return 0;
    if (!root)
        return 0;
    const char* section = SectionName(mode);
    // Sections of the same name are all read into the one list. Finding none still answers 1.
    for (MSXML::IXMLDOMNodePtr child = root->firstChild(); child; child = child->nextSibling())
        if (qnstr::EqualNoCase(child->nodeName(), section))
            rulebook::WalkBelow(child, kLevels, [this](const MSXML::IXMLDOMNodePtr& item, int) {
                m_nodes.push_back(NewNode(item));
            });
    return 1;
}

void CGJTypeRuleManager::GetObjectArray(std::vector<CGJTypeRuleNode*>& nodes) const
{
    // Appends to the caller's array. The nodes stay owned here and must not be deleted by the
    // caller.
    nodes.insert(nodes.end(), m_nodes.begin(), m_nodes.end());
}

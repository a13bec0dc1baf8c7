/*
 * Looks up default values and list contents in the quantity-mode XML. Both queries load the
 * document afresh, find a group element directly below the root and search its children for an
 * entry with matching attributes. Element names and the compared attribute values are matched
 * ignoring case. A result of 0 covers an unreadable file, a missing group and a missing entry
 * alike.
 */
#include "RuleBook/CViroRevezMode.h"

#include "ClassLib/StrUtil.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/GetNodeAttribute.h"
#include "Xml/XmlDom.h"

namespace {

// The document element of the quantity-mode file, or null.
MSXML::IXMLDOMElementPtr LoadModes()
{
    MSXML::IXMLDOMElementPtr root;
    // The result can be ignored because root is set to null before anything can fail.
    LoadGridFaceXml(CGridFaceManager::ViroRevezMode, root);
    return root;
}

// Looks at direct children only, so an element of that name nested deeper is not found.
MSXML::IXMLDOMNodePtr FirstChildNamed(const MSXML::IXMLDOMNodePtr& parent, const char* name)
{
    for (MSXML::IXMLDOMNodePtr child = parent->firstChild(); child; child = child->nextSibling())
        if (qnstr::EqualNoCase(child->nodeName(), name))
            return child;
    return nullptr;
}

}  // namespace

// The entry is found before any output is written, so a result of 0 leaves all six strings as they
// were.
int CViroRevezMode::GetDefaultValueOfQDMode(const std::string& mode, std::string& dingEName, std::string& dingEList,
                                            std::string& ruleOfDingEName, std::string& ruleOfDingEList,
                                            std::string& ruleOfQingDanName, std::string& ruleOfQingDanList)
{
    MSXML::IXMLDOMElementPtr root = LoadModes();
    if (!root)
        return 0;
    MSXML::IXMLDOMNodePtr modes = FirstChildNamed(root, "QingDanMode");
    if (!modes)
        return 0;
    MSXML::IXMLDOMNodePtr entry;
    for (MSXML::IXMLDOMNodePtr child = modes->firstChild(); child; child = child->nextSibling()) {
        if (qnstr::EqualNoCase(child->nodeName(), "QingDan") &&
            qnstr::EqualNoCase(GetNodeAttribute(child, "Name"), mode)) {
            entry = child;
            break;
        }
    }
    if (!entry)
        return 0;
    // A child that is absent leaves its two strings untouched, while one lacking an attribute
    // empties the string. If a child is repeated, the last one counts.
    for (MSXML::IXMLDOMNodePtr child = entry->firstChild(); child; child = child->nextSibling()) {
        const std::string name = child->nodeName();
        if (qnstr::EqualNoCase(name, "DingE")) {
            dingEName = GetNodeAttribute(child, "Name");
            dingEList = GetNodeAttribute(child, "DataList");
        } else if (qnstr::EqualNoCase(name, "CalRuleOfDingE")) {
            ruleOfDingEName = GetNodeAttribute(child, "Name");
            ruleOfDingEList = GetNodeAttribute(child, "DataList");
        } else if (qnstr::EqualNoCase(name, "CalRuleOfQingDan")) {
            ruleOfQingDanName = GetNodeAttribute(child, "Name");
            ruleOfQingDanList = GetNodeAttribute(child, "DataList");
        }
    }
    return 1;
}

// Name and value must both match on the same Content element; the first such element supplies
// dataList, which otherwise keeps its text.
int CViroRevezMode::GetListBoxData(const std::string& name, const std::string& value, std::string& dataList)
{
    MSXML::IXMLDOMElementPtr root = LoadModes();
    if (!root)
        return 0;
    MSXML::IXMLDOMNodePtr box = FirstChildNamed(root, "ListBox");
    if (!box)
        return 0;
    for (MSXML::IXMLDOMNodePtr child = box->firstChild(); child; child = child->nextSibling()) {
        if (qnstr::EqualNoCase(child->nodeName(), "Content") &&
            qnstr::EqualNoCase(GetNodeAttribute(child, "Name"), name) &&
            qnstr::EqualNoCase(GetNodeAttribute(child, "Value"), value)) {
            dataList = GetNodeAttribute(child, "DataList");
            return 1;
        }
    }
    return 0;
}

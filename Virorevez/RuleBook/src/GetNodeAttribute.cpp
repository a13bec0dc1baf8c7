/*
 * Reads node attributes and parses registered XML texts, answering missing pieces with an empty
 * string or a null root.
 */
#include "RuleBook/GetNodeAttribute.h"

#include "RuleBook/CGridFaceManager.h"

std::string GetNodeAttribute(const MSXML::IXMLDOMNodePtr& node, const std::string& name)
{
    if (!node)
        return {};
    MSXML::IXMLDOMNamedNodeMapPtr attrs = node->attributes();
    if (!attrs)
        return {};
    MSXML::IXMLDOMNodePtr attr = attrs->getNamedItem(name);
    if (!attr)
        return {};
    return attr->nodeValue();
}

// True means only that a text was there to parse; malformed text still gives true with a null
// root, so callers check both.
bool LoadGridFaceXml(const std::string& key, MSXML::IXMLDOMElementPtr& root)
{
    root = nullptr;
    const std::string text = CGridFaceManager::Instance()->GetGridFace(key);
    if (text.empty())
        return false;
    MSXML::IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance("MSXML.domdocument")))
        return false;
    doc->loadXML(text);
    root = doc->documentElement();
    return true;
}

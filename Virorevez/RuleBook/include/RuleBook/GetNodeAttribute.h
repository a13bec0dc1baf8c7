// The attribute reader shared by RuleBook's XML readers.
#pragma once

#include <string>

#include "Xml/XmlDom.h"

// The text of the node's attribute `name` (matched exactly); "" when the node
// is null, has no attribute list (comments, text) or lacks the attribute.
std::string GetNodeAttribute(const MSXML::IXMLDOMNodePtr& node, const std::string& name);

// Parses the data file of `key` (found through CGridFaceManager). False when
// the file gives no text or no parser can be had; otherwise true, with `root`
// the document element, null when the text is not well-formed XML.
bool LoadGridFaceXml(const std::string& key, MSXML::IXMLDOMElementPtr& root);

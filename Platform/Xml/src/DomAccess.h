// What the DOM classes share inside the module: the parsed tree, and the
// constructors and accessors of the handle classes.
#pragma once

#include "Xml/XmlDom.h"

#include <pugixml.hpp>

namespace MSXML::detail {

struct XmlTree {
    pugi::xml_document doc;
};

using TreeRef = std::shared_ptr<const XmlTree>;

struct DomAccess {
    static IXMLDOMNodePtr Node(const TreeRef& tree, pugi::xml_node node, pugi::xml_attribute attr = {})
    {
        if (!tree || !node)
            return nullptr;
        IXMLDOMNode n;
        n.m_tree = tree;
        n.m_node = node.internal_object();
        n.m_attr = attr.internal_object();
        return IXMLDOMNodePtr(std::move(n));
    }

    static IXMLDOMNodeListPtr List(std::vector<IXMLDOMNodePtr> items)
    {
        IXMLDOMNodeList list;
        list.m_items = std::make_shared<std::vector<IXMLDOMNodePtr>>(std::move(items));
        return IXMLDOMNodeListPtr(std::move(list));
    }

    static IXMLDOMNamedNodeMapPtr Map(const TreeRef& tree, pugi::xml_node element)
    {
        IXMLDOMNamedNodeMap map;
        map.m_tree = tree;
        map.m_node = element.internal_object();
        return IXMLDOMNamedNodeMapPtr(std::move(map));
    }
};

}  // namespace MSXML::detail

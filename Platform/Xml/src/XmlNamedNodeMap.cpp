// The attributes of an element, as attribute nodes.
#include "DomAccess.h"

namespace MSXML {

using detail::DomAccess;

long IXMLDOMNamedNodeMap::length() const
{
    // Attributes form a linked list, so each call walks all of them; an element without attributes
    // gives 0.
    long count = 0;
    for (pugi::xml_attribute a = pugi::xml_node(m_node).first_attribute(); a; a = a.next_attribute())
        ++count;
    return count;
}

IXMLDOMNodePtr IXMLDOMNamedNodeMap::item(long index) const
{
    if (index < 0)
        return nullptr;
    const pugi::xml_node element(m_node);
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        // The index counts down to the hit: for 2 the tests see 2, 1, 0 and the third attribute is
        // returned. An index past the end outlasts the loop.
        if (index-- == 0)
            return DomAccess::Node(m_tree, element, a);
    }
    return nullptr;
}

IXMLDOMNodePtr IXMLDOMNamedNodeMap::getNamedItem(std::string_view name) const
{
    const pugi::xml_node element(m_node);
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        // Should a name occur twice, the first in document order wins.
        if (name == a.name())
            return DomAccess::Node(m_tree, element, a);
    }
    return nullptr;
}

}  // namespace MSXML

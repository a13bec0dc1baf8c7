// Nodes of a parsed document: names, kinds, texts, navigation and XPath.
#include "DomAccess.h"

#include <sstream>

namespace MSXML {

using detail::DomAccess;

namespace {

// Exactly the four characters XML counts as white space, independent of the locale; a no-break
// space therefore survives trimming.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string TrimXmlSpace(std::string_view s)
{
    // Both loops stop where the bounds meet, so a string of two blanks ends with first = last = 2
    // and gives an empty result. For " a " the bounds become 1 and 2, leaving "a".
    std::size_t first = 0, last = s.size();
    while (first < last && IsXmlSpace(s[first]))
        ++first;
    while (last > first && IsXmlSpace(s[last - 1]))
        --last;
    return std::string(s.substr(first, last - first));
}

// The text of the descendant text and CDATA nodes, in document order.
void AppendDescendantText(pugi::xml_node node, std::string& out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            out += child.value();
            break;
        case pugi::node_element:
            // Recursing at the element's own place keeps document order; the recursion goes as
            // deep as the elements nest.
            AppendDescendantText(child, out);
            break;
        default:
            break;
        }
    }
}

// Tab, line feed and carriage return become character references because a parser turns literal
// ones in an attribute value into spaces, so they would not survive being read again. The
// apostrophe can stay, since the callers put the result between double quotes.
std::string EscapeAttributeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The pseudo-attributes of the XML declaration as they stand in it; with
// withEncoding false the encoding is left out.
std::string DeclarationText(pugi::xml_node decl, bool withEncoding = true)
{
    std::string out;
    for (pugi::xml_attribute a = decl.first_attribute(); a; a = a.next_attribute()) {
        if (!withEncoding && std::string_view(a.name()) == "encoding")
            continue;
        // The separator goes before every pair but the first one written, so a skipped encoding
        // leaves no double blank: version, encoding, standalone comes out as version="1.0"
        // standalone="yes".
        if (!out.empty())
            out += ' ';
        out += a.name();
        out += "=\"";
        out += EscapeAttributeValue(a.value());
        out += '"';
    }
    return out;
}

// Written text is UTF-8 whatever the source was, so the declaration loses its
// encoding (MSXML's text is UTF-16 and drops it likewise).
void PrintNode(pugi::xml_node node, std::ostringstream& out)
{
    switch (node.type()) {
    case pugi::node_declaration:
        out << "<?xml " << DeclarationText(node, false) << "?>";
        break;
    case pugi::node_document:
        // The document's children are printed one by one, not by a single print of the document,
        // so that a declaration among them reaches the case above and loses its encoding.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            PrintNode(child, out);
        break;
    default:
        node.print(out, "", pugi::format_raw);
        break;
    }
}

IXMLDOMNodePtr FromXPath(const detail::TreeRef& tree, const pugi::xpath_node& hit)
{
    // For an attribute hit, node() is null and parent() is the owning element. Without this branch
    // such a hit would turn into a null handle.
    if (hit.attribute())
        return DomAccess::Node(tree, hit.parent(), hit.attribute());
    return DomAccess::Node(tree, hit.node());
}

pugi::xpath_node_set RunXPath(const pugi::xpath_node& context, std::string_view path)
{
    try {
        // The view need not end in a null character, hence the copy, which lives until the query
        // has been compiled.
        const pugi::xpath_query query(std::string(path).c_str());
        // This throws too when a valid expression yields something other than nodes, such as
        // count(item); the caller then gets the same E_FAIL as for a syntax error.
        pugi::xpath_node_set hits = query.evaluate_node_set(context);
        // Evaluation may leave the set unordered. Sorting puts it in document order, which
        // selectNodes passes on to its list.
        hits.sort();
        return hits;
    } catch (const pugi::xpath_exception& e) {
        throw _com_error(E_FAIL, e.what());
    }
}

}  // namespace

std::string IXMLDOMNode::nodeName() const
{
    // The attribute is tested first, here and in the methods below, because m_node of an attribute
    // handle is its element and would answer with the element's data.
    const pugi::xml_attribute attr(m_attr);
    if (attr)
        return attr.name();
    const pugi::xml_node node(m_node);
    switch (node.type()) {
    case pugi::node_document: return "#document";
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_comment: return "#comment";
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration:
    case pugi::node_doctype:
        return node.name();
    case pugi::node_null: break;
    }
    return {};
}

DOMNodeType IXMLDOMNode::nodeType() const
{
    if (m_attr)
        return NODE_ATTRIBUTE;
    switch (pugi::xml_node(m_node).type()) {
    case pugi::node_document: return NODE_DOCUMENT;
    case pugi::node_element: return NODE_ELEMENT;
    case pugi::node_pcdata: return NODE_TEXT;
    case pugi::node_cdata: return NODE_CDATA_SECTION;
    case pugi::node_comment: return NODE_COMMENT;
    case pugi::node_pi:
    case pugi::node_declaration:
        return NODE_PROCESSING_INSTRUCTION;
    case pugi::node_doctype: return NODE_DOCUMENT_TYPE;
    case pugi::node_null: break;
    }
    return NODE_INVALID;
}

std::string IXMLDOMNode::nodeValue() const
{
    const pugi::xml_attribute attr(m_attr);
    if (attr)
        return attr.value();
    const pugi::xml_node node(m_node);
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
        return node.value();
    case pugi::node_declaration:
        // The parser keeps a declaration's content as attributes, not as a value, so the text is
        // rebuilt from them. Here the encoding stays in, unlike in xml().
        return DeclarationText(node);
    default:
        return {};
    }
}

std::string IXMLDOMNode::text() const
{
    const pugi::xml_attribute attr(m_attr);
    if (attr)
        return attr.value();
    const pugi::xml_node node(m_node);
    switch (node.type()) {
    case pugi::node_element:
    case pugi::node_document: {
        std::string all;
        AppendDescendantText(node, all);
        // Trimming happens once, after joining, so blanks between the pieces stay: <a> x <b>y
        // </b></a> collects " x y " and gives "x y".
        return TrimXmlSpace(all);
    }
    case pugi::node_pcdata:
        return TrimXmlSpace(node.value());
    default:
        return nodeValue();
    }
}

std::string IXMLDOMNode::xml() const
{
    const pugi::xml_attribute attr(m_attr);
    if (attr)
        return std::string(attr.name()) + "=\"" + EscapeAttributeValue(attr.value()) + '"';
    std::ostringstream out;
    PrintNode(pugi::xml_node(m_node), out);
    return out.str();
}

IXMLDOMNodePtr IXMLDOMNode::parentNode() const
{
    // Without this test the answer would be the parent of the owning element. The navigation
    // methods below need the same guard.
    if (m_attr)
        return nullptr;
    return DomAccess::Node(m_tree, pugi::xml_node(m_node).parent());
}

IXMLDOMNodePtr IXMLDOMNode::firstChild() const
{
    if (m_attr)
        return nullptr;
    return DomAccess::Node(m_tree, pugi::xml_node(m_node).first_child());
}

IXMLDOMNodePtr IXMLDOMNode::lastChild() const
{
    if (m_attr)
        return nullptr;
    return DomAccess::Node(m_tree, pugi::xml_node(m_node).last_child());
}

IXMLDOMNodePtr IXMLDOMNode::previousSibling() const
{
    if (m_attr)
        return nullptr;
    return DomAccess::Node(m_tree, pugi::xml_node(m_node).previous_sibling());
}

IXMLDOMNodePtr IXMLDOMNode::nextSibling() const
{
    if (m_attr)
        return nullptr;
    return DomAccess::Node(m_tree, pugi::xml_node(m_node).next_sibling());
}

bool IXMLDOMNode::hasChildNodes() const
{
    return !m_attr && pugi::xml_node(m_node).first_child();
}

IXMLDOMNodeListPtr IXMLDOMNode::childNodes() const
{
    // The list is filled at once, and each handle in it shares the tree. An attribute or a
    // childless node gives an empty list, not a null handle, so callers can loop without a test.
    std::vector<IXMLDOMNodePtr> items;
    if (!m_attr) {
        for (pugi::xml_node child = pugi::xml_node(m_node).first_child(); child; child = child.next_sibling())
            items.push_back(DomAccess::Node(m_tree, child));
    }
    return DomAccess::List(std::move(items));
}

IXMLDOMNamedNodeMapPtr IXMLDOMNode::attributes() const
{
    const pugi::xml_node node(m_node);
    // An element without attributes still gets a map, of length 0; null means the kind of node has
    // none.
    if (m_attr || (node.type() != pugi::node_element && node.type() != pugi::node_declaration))
        return nullptr;
    return DomAccess::Map(m_tree, node);
}

std::string IXMLDOMNode::getAttribute(std::string_view name) const
{
    const pugi::xml_node node(m_node);
    // Narrower than attributes(): a declaration gives an empty string here. As an absent attribute
    // and an empty one look alike too, use getNamedItem() to tell them apart.
    if (m_attr || node.type() != pugi::node_element)
        return {};
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name())
            return a.value();
    }
    return {};
}

IXMLDOMNodePtr IXMLDOMNode::selectSingleNode(std::string_view path) const
{
    const pugi::xml_node node(m_node);
    // An attribute context needs its element as well, so that a path such as ".." can step from
    // the attribute to it.
    const pugi::xpath_node context = m_attr ? pugi::xpath_node(pugi::xml_attribute(m_attr), node)
                                            : pugi::xpath_node(node);
    // The whole set is evaluated and sorted before one hit is taken, so the result is the first
    // match in document order.
    const pugi::xpath_node_set hits = RunXPath(context, path);
    if (hits.empty())
        return nullptr;
    return FromXPath(m_tree, hits.first());
}

IXMLDOMNodeListPtr IXMLDOMNode::selectNodes(std::string_view path) const
{
    const pugi::xml_node node(m_node);
    const pugi::xpath_node context = m_attr ? pugi::xpath_node(pugi::xml_attribute(m_attr), node)
                                            : pugi::xpath_node(node);
    const pugi::xpath_node_set hits = RunXPath(context, path);
    std::vector<IXMLDOMNodePtr> items;
    items.reserve(hits.size());
    for (const pugi::xpath_node& hit : hits)
        items.push_back(FromXPath(m_tree, hit));
    return DomAccess::List(std::move(items));
}

// The null test must come first, as -> on a null handle throws. Asking nodeType() also turns away
// attributes, whose m_node is an element.
IXMLDOMElementPtr::IXMLDOMElementPtr(const IXMLDOMNodePtr& node)
    : IXMLDOMNodePtr(node && node->nodeType() == NODE_ELEMENT ? node : IXMLDOMNodePtr())
{
}

}  // namespace MSXML

// The XML document object model as the suite reaches MSXML through COM smart
// pointers, built over pugixml.
//
// Names (namespace MSXML; MSXML2 names the same namespace):
//   IXMLDOMDocumentPtr      a document. CreateInstance("MSXML.DOMDocument") makes
//                           one; "Msxml2.DOMDocument", "Msxml2.DOMDocument.3.0"
//                           and "Msxml2.DOMDocument.6.0" work too (letter case does
//                           not matter, as in the registry). Any other identifier
//                           gives REGDB_E_CLASSNOTREG and leaves the handle null.
//   IXMLDOMNodePtr          any node: element, text, CDATA, comment, processing
//                           instruction, attribute or the document itself
//   IXMLDOMElementPtr       a node handle that is null unless the node is an
//                           element (what QueryInterface gave on Windows)
//   IXMLDOMNodeListPtr      an ordered list of nodes (childNodes, selectNodes)
//   IXMLDOMNamedNodeMapPtr  the attributes of an element
// The members are reached through the handle's operator->, on the interface
// classes IXMLDOMDocument, IXMLDOMNode, IXMLDOMNodeList, IXMLDOMNamedNodeMap.
// Property reads are member functions named after the property:
// doc->documentElement(), node->firstChild(), node->nodeName(), ...
//
// Handles behave like COM smart pointers:
//  - A handle may be null: default-constructed, assigned nullptr, or a
//    "nothing there" answer (no first child, no such attribute, ...). Test it
//    with `!p`, `if (p)` or `p == nullptr`.
//  - p-> on a null handle throws _com_error(E_POINTER) (ClassLib/ComError.h).
//  - Release() drops the reference and leaves the handle null; on a null
//    handle it throws _com_error(E_POINTER), as the smart pointer does.
//  - a == b tells whether two handles name the same node.
// Handles are cheap values. Every node handle shares ownership of the parsed
// tree it belongs to, so it stays valid after the document handle is gone or
// has loaded another text.
//
// Loading (loadXML, load) works as MSXML with preserveWhiteSpace off: text
// nodes made only of white space are dropped, comments, processing
// instructions, CDATA sections and every other text node are kept. A text that
// is not well-formed (an empty text included) leaves an empty document: no
// document element, no children, whatever was loaded before is gone.
// The document is read-only; nothing here builds or changes a tree.
//
// Two things a stricter parser refuses are accepted: an unknown entity
// reference stays in the text as written, and a document type declaration is
// skipped.
//
// Names are compared exactly (attribute lookup, XPath); callers that match
// element names without regard to case compare nodeName() themselves.
// A data file's bytes become the UTF-8 text loadXML takes with
// qnstr::DecodeText (ClassLib/StrUtil.h), which load() uses too.
//
// A typical walk:
//   MSXML::IXMLDOMDocumentPtr doc;
//   if (FAILED(doc.CreateInstance("MSXML.domdocument")))
//       return 0;
//   doc->loadXML(text);
//   MSXML::IXMLDOMElementPtr root = doc->documentElement();
//   if (!root)
//       return 0;
//   for (MSXML::IXMLDOMNodePtr n = root->firstChild(); n; n = n->nextSibling())
//       if (qnstr::EqualNoCase(n->nodeName(), "GridHeaderFace"))
//           Read(n->attributes());  // null for comments and text
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ClassLib/ComError.h"

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace MSXML {

class IXMLDOMNode;
class IXMLDOMDocument;
class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;
class IXMLDOMElementPtr;
class IXMLDOMDocumentPtr;

// Node kinds, with the values of the DOM.
enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

namespace detail {

struct XmlTree;    // the parsed tree a document and its nodes share
struct DomAccess;  // the implementation's way into the classes below

// A nullable handle holding an interface object by value.
template <class I>
class DomPtr {
public:
    DomPtr() = default;
    DomPtr(std::nullptr_t) {}
    explicit DomPtr(I obj) : m_obj(std::move(obj)) {}

    const I* operator->() const
    {
        if (m_obj.IsNull())
            throw _com_error(E_POINTER);
        return &m_obj;
    }
    const I& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return !m_obj.IsNull(); }

    void Release()
    {
        if (m_obj.IsNull())
            throw _com_error(E_POINTER);
        m_obj = I();
    }

    friend bool operator==(const DomPtr& a, std::nullptr_t) noexcept { return a.IsNull(); }
    friend bool operator==(const DomPtr& a, const DomPtr& b) noexcept { return a.SameAs(b); }

private:
    bool IsNull() const noexcept { return m_obj.IsNull(); }
    bool SameAs(const DomPtr& o) const noexcept { return m_obj.SameAs(o.m_obj); }
    I m_obj;
};

}  // namespace detail

using IXMLDOMNodePtr = detail::DomPtr<IXMLDOMNode>;
using IXMLDOMNodeListPtr = detail::DomPtr<IXMLDOMNodeList>;
using IXMLDOMNamedNodeMapPtr = detail::DomPtr<IXMLDOMNamedNodeMap>;

// A node of a document.
class IXMLDOMNode {
public:
    IXMLDOMNode() = default;

    // "#text", "#cdata-section", "#comment", "#document"; the tag name (with
    // any prefix) for an element, the name for an attribute, the target for a
    // processing instruction ("xml" for the declaration).
    std::string nodeName() const;
    DOMNodeType nodeType() const;
    // The raw text of a text, CDATA, comment or processing-instruction node
    // and the value of an attribute; empty for elements and the document
    // (where MSXML answers a null variant).
    std::string nodeValue() const;
    // Elements and the document: the text of all descendant text and CDATA
    // nodes in document order (comments and processing instructions left out),
    // white space trimmed at both ends. A text node: its text, trimmed.
    // Attributes, CDATA, comments: the raw value, untrimmed.
    std::string text() const;
    // The node written as XML (UTF-8), without added indentation; an XML
    // declaration is written without its encoding.
    std::string xml() const;

    // Navigation; a null handle when there is no such node. An attribute has
    // neither parent, siblings nor children here.
    IXMLDOMNodePtr parentNode() const;
    IXMLDOMNodePtr firstChild() const;
    IXMLDOMNodePtr lastChild() const;
    IXMLDOMNodePtr previousSibling() const;
    IXMLDOMNodePtr nextSibling() const;
    bool hasChildNodes() const;
    // The children in document order, as they are now (never null).
    IXMLDOMNodeListPtr childNodes() const;

    // The attribute map of an element (also of the XML declaration); a null
    // handle for every other kind of node.
    IXMLDOMNamedNodeMapPtr attributes() const;
    // The value of the attribute with exactly this name; empty when the node
    // is no element or has no such attribute.
    std::string getAttribute(std::string_view name) const;

    // XPath, relative to this node. An invalid expression throws
    // _com_error(E_FAIL) with the parser's message as description.
    IXMLDOMNodePtr selectSingleNode(std::string_view path) const;
    IXMLDOMNodeListPtr selectNodes(std::string_view path) const;

protected:
    std::shared_ptr<const detail::XmlTree> m_tree;
    pugi::xml_node_struct* m_node = nullptr;       // the node; for an attribute its element
    pugi::xml_attribute_struct* m_attr = nullptr;  // set for an attribute

private:
    friend struct detail::DomAccess;
    template <class>
    friend class detail::DomPtr;
    bool IsNull() const noexcept { return !m_tree || !m_node; }
    bool SameAs(const IXMLDOMNode& o) const noexcept { return m_node == o.m_node && m_attr == o.m_attr; }
};

// A fixed list of nodes.
class IXMLDOMNodeList {
public:
    IXMLDOMNodeList() = default;
    long length() const;
    // The node at a 0-based index; a null handle outside 0 .. length - 1.
    IXMLDOMNodePtr item(long index) const;

private:
    friend struct detail::DomAccess;
    template <class>
    friend class detail::DomPtr;
    bool IsNull() const noexcept { return !m_items; }
    bool SameAs(const IXMLDOMNodeList& o) const noexcept { return m_items == o.m_items; }
    std::shared_ptr<const std::vector<IXMLDOMNodePtr>> m_items;
};

// The attributes of one element, in document order.
class IXMLDOMNamedNodeMap {
public:
    IXMLDOMNamedNodeMap() = default;
    long length() const;
    // The attribute node at a 0-based index; a null handle outside the range.
    IXMLDOMNodePtr item(long index) const;
    // The attribute node with exactly this name; a null handle when absent.
    IXMLDOMNodePtr getNamedItem(std::string_view name) const;

private:
    friend struct detail::DomAccess;
    template <class>
    friend class detail::DomPtr;
    bool IsNull() const noexcept { return !m_tree || !m_node; }
    bool SameAs(const IXMLDOMNamedNodeMap& o) const noexcept { return m_node == o.m_node; }
    std::shared_ptr<const detail::XmlTree> m_tree;
    pugi::xml_node_struct* m_node = nullptr;
};

// A node handle that holds only elements: made from any node handle, it is
// null unless that node is an element.
class IXMLDOMElementPtr : public IXMLDOMNodePtr {
public:
    IXMLDOMElementPtr() = default;
    IXMLDOMElementPtr(std::nullptr_t) {}
    IXMLDOMElementPtr(const IXMLDOMNodePtr& node);
};

// A document: the document node with the loading operations.
class IXMLDOMDocument : public IXMLDOMNode {
public:
    // Parses UTF-8 text (a leading byte-order mark is skipped; an encoding
    // named in the XML declaration is not looked at). Answers whether the text
    // was well-formed; when it was not, the document is left empty.
    bool loadXML(std::string_view text);
    // Reads a file: a UTF-8 or UTF-16 byte-order mark decides its encoding,
    // otherwise it is read as ANSI (kept when valid UTF-8, else GBK). Then as
    // loadXML; a file that cannot be read leaves the document empty and
    // answers false. The path is used as given (no case-insensitive lookup).
    bool load(const std::filesystem::path& path);
    // The root element; a null handle when nothing has been loaded.
    IXMLDOMElementPtr documentElement() const;

private:
    friend class IXMLDOMDocumentPtr;
    IXMLDOMDocument();
    void Adopt(std::shared_ptr<const detail::XmlTree> tree);
};

// The handle of a document. Copies share the one document: a text loaded
// through one copy is seen through every other.
class IXMLDOMDocumentPtr {
public:
    IXMLDOMDocumentPtr() = default;
    IXMLDOMDocumentPtr(std::nullptr_t) {}
    // Creates the document; throws _com_error(REGDB_E_CLASSNOTREG) for an
    // unknown identifier.
    explicit IXMLDOMDocumentPtr(std::string_view progId);

    // Drops the current document, then creates a new, empty one. S_OK, or
    // REGDB_E_CLASSNOTREG (handle left null) for an unknown identifier.
    HRESULT CreateInstance(std::string_view progId);

    IXMLDOMDocument* operator->() const;
    IXMLDOMDocument& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return m_doc != nullptr; }
    void Release();

    // The document node, as a node handle (null when this handle is null).
    operator IXMLDOMNodePtr() const;

    friend bool operator==(const IXMLDOMDocumentPtr& a, std::nullptr_t) noexcept { return !a.m_doc; }
    friend bool operator==(const IXMLDOMDocumentPtr& a, const IXMLDOMDocumentPtr& b) noexcept
    {
        return a.m_doc == b.m_doc;
    }

private:
    std::shared_ptr<IXMLDOMDocument> m_doc;
};

}  // namespace MSXML

namespace MSXML2 = MSXML;

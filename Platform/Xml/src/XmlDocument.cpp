// Documents: creation from a programmatic identifier, and loading.
#include "DomAccess.h"

#include "ClassLib/StrUtil.h"

#include <fstream>
#include <iterator>

namespace MSXML {

using detail::DomAccess;

namespace {

// The identifiers the DOM document answers to.
constexpr std::string_view kProgIds[] = {
    "MSXML.DOMDocument",
    "Msxml2.DOMDocument",
    "Msxml2.DOMDocument.3.0",
    "Msxml2.DOMDocument.6.0",
};

// Parsed as a fragment, so that text outside the root element shows up as a
// node and can be refused below instead of silently dropped.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_fragment;

// What a well-formed document holds at its top: one root element, with only
// comments and processing instructions around it, and the XML declaration
// first if at all.
bool HasOneRootElement(const pugi::xml_document& doc)
{
    int elements = 0;
    for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_declaration:
            if (child != doc.first_child())
                return false;
            break;
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_doctype:
            break;
        default:
            return false;
        }
    }
    return elements == 1;
}

std::shared_ptr<const detail::XmlTree> EmptyTree()
{
    return std::make_shared<detail::XmlTree>();
}

}  // namespace

IXMLDOMDocument::IXMLDOMDocument()
{
    Adopt(EmptyTree());
}

void IXMLDOMDocument::Adopt(std::shared_ptr<const detail::XmlTree> tree)
{
    m_tree = std::move(tree);
    m_node = m_tree->doc.internal_object();
    m_attr = nullptr;
}

bool IXMLDOMDocument::loadXML(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (text.empty()) {
        Adopt(EmptyTree());
        return false;
    }
    auto tree = std::make_shared<detail::XmlTree>();
    const pugi::xml_parse_result result =
        tree->doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result || !HasOneRootElement(tree->doc)) {
        Adopt(EmptyTree());
        return false;
    }
    Adopt(std::move(tree));
    return true;
}

bool IXMLDOMDocument::load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Adopt(EmptyTree());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Adopt(EmptyTree());
        return false;
    }
    return loadXML(qnstr::DecodeText(bytes));
}

IXMLDOMElementPtr IXMLDOMDocument::documentElement() const
{
    return DomAccess::Node(m_tree, m_tree->doc.document_element());
}

IXMLDOMDocumentPtr::IXMLDOMDocumentPtr(std::string_view progId)
{
    const HRESULT hr = CreateInstance(progId);
    if (FAILED(hr))
        throw _com_error(hr, std::string(progId));
}

HRESULT IXMLDOMDocumentPtr::CreateInstance(std::string_view progId)
{
    m_doc.reset();
    for (std::string_view known : kProgIds) {
        if (qnstr::EqualNoCase(progId, known)) {
            m_doc.reset(new IXMLDOMDocument());
            return S_OK;
        }
    }
    return REGDB_E_CLASSNOTREG;
}

IXMLDOMDocument* IXMLDOMDocumentPtr::operator->() const
{
    if (!m_doc)
        throw _com_error(E_POINTER);
    return m_doc.get();
}

void IXMLDOMDocumentPtr::Release()
{
    if (!m_doc)
        throw _com_error(E_POINTER);
    m_doc.reset();
}

IXMLDOMDocumentPtr::operator IXMLDOMNodePtr() const
{
    if (!m_doc)
        return nullptr;
    return IXMLDOMNodePtr(static_cast<const IXMLDOMNode&>(*m_doc));
}

}  // namespace MSXML

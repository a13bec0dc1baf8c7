// A fixed list of node handles.
#include "DomAccess.h"

namespace MSXML {

long IXMLDOMNodeList::length() const
{
    return m_items ? static_cast<long>(m_items->size()) : 0;
}

IXMLDOMNodePtr IXMLDOMNodeList::item(long index) const
{
    if (!m_items || index < 0 || static_cast<std::size_t>(index) >= m_items->size())
        return nullptr;
    return (*m_items)[static_cast<std::size_t>(index)];
}

}  // namespace MSXML

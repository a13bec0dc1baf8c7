#include "ToolChest/StringBuilder.h"

#include <algorithm>

void CStringBuilder::Append(std::string_view text, int growBy)
{
    const std::size_t needed = m_text.size() + text.size();
    if (growBy > 0 && needed > m_text.capacity()) {
        // Grow by the step asked for, but never by less than the text so
        // far, so that a long run of appends stays linear.
        const std::size_t cap = m_text.capacity();
        m_text.reserve(std::max({needed, cap + static_cast<std::size_t>(growBy), cap * 2}));
    }
    m_text.append(text);
}

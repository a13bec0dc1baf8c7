#include "SplitText.h"

namespace toolchest {

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (separator.empty()) {
        if (!text.empty()) parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
    if (start < text.size()) parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace toolchest

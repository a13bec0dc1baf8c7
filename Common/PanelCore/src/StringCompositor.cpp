#include "PanelCore/StringCompositor.h"

#include <utility>

#include "ClassLib/StrUtil.h"

namespace {

constexpr std::size_t kDigitWidth = 5;

std::u16string FoldedUtf16(const std::string& text)
{
    std::u16string wide = qnstr::Utf8ToUtf16(text);
    for (char16_t& c : wide)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return wide;
}

}  // namespace

CStringCompositor::CStringCompositor(const std::vector<std::string>& texts)
{
    m_items.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto item = std::make_unique<CItem>();
        item->index = static_cast<int>(i);
        item->text = texts[i];
        StringReduce(texts[i], item->key);
        item->foldedKey = FoldedUtf16(item->key);
        m_items.push_back(std::move(item));
    }
}

CStringCompositor::~CStringCompositor() = default;

void CStringCompositor::StringReduce(std::string text, std::string& key)
{
    key.clear();
    std::string run;
    auto flush = [&] {
        if (run.empty())
            return;
        if (run.size() < kDigitWidth)
            key.append(kDigitWidth - run.size(), '0');
        key += run;
        run.clear();
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            run += c;
        } else {
            flush();
            key += c;
        }
    }
    flush();
}

void CStringCompositor::CompositorString()
{
    const std::size_t n = m_items.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string* current = &m_items[i]->foldedKey;
        for (std::size_t j = i; j < n; ++j) {
            if (m_items[j]->foldedKey < *current) {
                std::swap(m_items[i], m_items[j]);
                current = &m_items[i]->foldedKey;
            }
        }
    }
}

void CStringCompositor::GetResult(std::vector<std::uint32_t>& result)
{
    CompositorString();
    result.clear();
    result.reserve(m_items.size());
    for (const auto& item : m_items)
        result.push_back(static_cast<std::uint32_t>(item->index));
}

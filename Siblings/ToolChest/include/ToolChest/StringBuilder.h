// CStringBuilder: joins the parts of a long text without re-copying it at
// every append.
#pragma once

#include <string>
#include <string_view>

class CStringBuilder {
public:
    CStringBuilder() = default;

    // Appends the text. `growBy` is the size in bytes by which the buffer
    // grows when it is full (at least that much, and at least what the text
    // needs); a value below 1 lets the string grow as it likes.
    void Append(std::string_view text, int growBy = 4096);

    void GetString(std::string& out) const { out = m_text; }
    const std::string& GetString() const { return m_text; }
    std::size_t GetLength() const { return m_text.size(); }
    bool IsEmpty() const { return m_text.empty(); }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

// CParms: a list of named parameters (CParm), in the order they were added.
//
// Values are texts; SetParmValue(double) writes the number with at most 6
// decimals (trailing zeros dropped, as QnMfc::Fun::DoubleToString). Names
// are matched ignoring ASCII case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CParm {
public:
    CParm() = default;
    CParm(std::string name, std::string value, std::string description = {});

    const std::string& GetParmName() const { return m_name; }
    const std::string& GetParmValue() const { return m_value; }
    // The value read as _wtof reads it.
    double GetParmValueF() const;
    const std::string& GetParmDescription() const { return m_description; }

    void SetParmValue(double value);
    void SetParmValue(std::string_view value) { m_value = value; }
    void SetParmDescription(std::string_view text) { m_description = text; }

private:
    std::string m_name;
    std::string m_value;
    std::string m_description;
};

class CParms {
public:
    CParms() = default;
    CParms(const CParms& other);
    CParms& operator=(const CParms& other);
    CParms(CParms&&) noexcept = default;
    CParms& operator=(CParms&&) noexcept = default;

    // Adds a parameter, or sets the value of the one of that name; answers it.
    CParm* AddParm(std::string_view name, std::string_view value,
                   std::string_view description = {});
    // The parameter of that name, or null. The pointer stays valid until the
    // parameter is removed or the list cleared.
    CParm* GetParm(std::string_view name);
    const CParm* GetParm(std::string_view name) const;

    // The value of the parameter ("" when absent) / true with the value.
    std::string GetValue(std::string_view name) const;
    bool GetValue(std::string_view name, std::string& value) const;

    int GetCount() const { return static_cast<int>(m_parms.size()); }
    // The i-th parameter (from 0), or null outside the list.
    CParm* GetAt(int index);
    const CParm* GetAt(int index) const;

    bool Remove(std::string_view name);
    void Clear() { m_parms.clear(); }

    // The list as text: one "name:value" line per parameter, in order, joined
    // by "\n". The mode is for callers that pass one; every mode gives this
    // form.
    std::string GetParmsInfo(int mode = 0) const;

private:
    std::vector<std::unique_ptr<CParm>> m_parms;
};

#include "ToolChest/Parms.h"

#include "ClassLib/StrUtil.h"
#include "NumberText.h"

CParm::CParm(std::string name, std::string value, std::string description)
    : m_name(std::move(name)), m_value(std::move(value)), m_description(std::move(description))
{
}

double CParm::GetParmValueF() const
{
    return qnstr::Atof(m_value);
}

void CParm::SetParmValue(double value)
{
    m_value = toolchest::RoundedDecimal(value, 6);
}

CParms::CParms(const CParms& other)
{
    *this = other;
}

CParms& CParms::operator=(const CParms& other)
{
    if (this == &other) return *this;
    std::vector<std::unique_ptr<CParm>> copy;
    copy.reserve(other.m_parms.size());
    for (const auto& p : other.m_parms) copy.push_back(std::make_unique<CParm>(*p));
    m_parms = std::move(copy);
    return *this;
}

CParm* CParms::AddParm(std::string_view name, std::string_view value, std::string_view description)
{
    if (CParm* existing = GetParm(name)) {
        existing->SetParmValue(value);
        if (!description.empty()) existing->SetParmDescription(description);
        return existing;
    }
    m_parms.push_back(std::make_unique<CParm>(std::string(name), std::string(value),
                                              std::string(description)));
    return m_parms.back().get();
}

CParm* CParms::GetParm(std::string_view name)
{
    for (const auto& p : m_parms)
        if (qnstr::EqualNoCase(p->GetParmName(), name)) return p.get();
    return nullptr;
}

const CParm* CParms::GetParm(std::string_view name) const
{
    return const_cast<CParms*>(this)->GetParm(name);
}

std::string CParms::GetValue(std::string_view name) const
{
    const CParm* p = GetParm(name);
    return p ? p->GetParmValue() : std::string();
}

bool CParms::GetValue(std::string_view name, std::string& value) const
{
    const CParm* p = GetParm(name);
    if (!p) return false;
    value = p->GetParmValue();
    return true;
}

CParm* CParms::GetAt(int index)
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_parms[index].get();
}

const CParm* CParms::GetAt(int index) const
{
    return const_cast<CParms*>(this)->GetAt(index);
}

bool CParms::Remove(std::string_view name)
{
    for (auto it = m_parms.begin(); it != m_parms.end(); ++it) {
        if (qnstr::EqualNoCase((*it)->GetParmName(), name)) {
            m_parms.erase(it);
            return true;
        }
    }
    return false;
}

std::string CParms::GetParmsInfo(int /*mode*/) const
{
    std::string out;
    for (const auto& p : m_parms) {
        if (!out.empty()) out += "\n";
        out += p->GetParmName() + ":" + p->GetParmValue();
    }
    return out;
}

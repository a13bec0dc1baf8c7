/*
 * Holds six size items, a special formula and a list of bodies, and converts them to and from a
 * text form that can also be wrapped in a checksummed byte block. Reading goes from bytes to text
 * to members; writing goes back through Compose and a trial read. While m_source, the text last
 * read, is set, writing returns it instead of composing, so edits end with Touch(). m_view mirrors
 * m_bodies as raw pointers and is refreshed by Rebuild(). Evaluate puts parameter values into a
 * copy, leaving the object itself alone.
 */
#include "ProjectDb/CQNVectorEntityInfo.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/ProjectTables.h"
#include "ToolChest/QnCommon.h"

#include <zlib.h>

#include <cctype>
#include <cstring>

namespace {

constexpr unsigned char kMagic[4] = {'Q', 'N', 'V', 'E'};
constexpr int kVersion = 1;

// The code must match exactly, case included. An unknown code gives nullptr, which makes
// ReadFromDataSet reject the whole text rather than drop one body.
std::unique_ptr<CQNVectorEntityInfo_SimEnt> NewBody(const std::string& code)
{
    if (code == "JM") return std::make_unique<CQNVectorEntityInfo_JM>();
    if (code == "CFT") return std::make_unique<CQNVectorEntityInfo_CFT>();
    if (code == "QIU") return std::make_unique<CQNVectorEntityInfo_QIU>();
    if (code == "TAI") return std::make_unique<CQNVectorEntityInfo_TAI>();
    if (code == "SpecTAI") return std::make_unique<CQNVectorEntityInfo_SpecTAI>();
    if (code == "ZUI") return std::make_unique<CQNVectorEntityInfo_ZUI>();
    if (code == "ZHU") return std::make_unique<CQNVectorEntityInfo_ZHU>();
    return nullptr;
}

// A decimal integer, blanks around it allowed.
bool ParseInt(const std::string& text, int& value)
{
    const std::string t = qnstr::Trim(text);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // At most nine digits, sign not counted, so the largest value, 999999999, fits an int and
    // std::stoi cannot overflow.
    if (i >= t.size() || t.size() - i > 9) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    value = std::stoi(t);
    return true;
}

// Accepts unsigned decimals with at most one point, such as "12", "5." or ".5". A sign or exponent
// fails, so ReplaceParms puts "-5" in brackets; a lone "." fails for want of a digit.
bool IsPlainNumber(const std::string& v)
{
    if (v.empty()) return false;
    bool digit = false, point = false;
    for (char c : v) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Lowest byte first, whatever the byte order of the machine: 258 is written as 2, 1, 0, 0. GetU32
// reads the same order.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

CQNVectorEntityInfo::CQNVectorEntityInfo() = default;
CQNVectorEntityInfo::~CQNVectorEntityInfo() = default;

CQNVectorEntityInfo::CQNVectorEntityInfo(const CQNVectorEntityInfo& other)
{
    *this = other;
}

CQNVectorEntityInfo& CQNVectorEntityInfo::operator=(const CQNVectorEntityInfo& other)
{
    // Without this check, self-assignment would clear m_bodies before cloning from it.
    if (this == &other) return *this;
    for (int i = 0; i < 6; ++i) m_items[i] = other.m_items[i];
    m_formula = other.m_formula;
    m_bodies.clear();
    // Bodies are owned through unique_ptr, so each one is cloned and the two objects share none.
    for (const auto& b : other.m_bodies) m_bodies.push_back(b->Clone());
    // The source text travels with the content, so an unedited copy still writes exactly what was
    // read.
    m_source = other.m_source;
    Rebuild();
    return *this;
}

// Must follow every change to m_bodies, since m_view would otherwise keep pointers to destroyed
// bodies or miss new ones.
void CQNVectorEntityInfo::Rebuild()
{
    m_view.clear();
    for (const auto& b : m_bodies) m_view.push_back(b.get());
}

void CQNVectorEntityInfo::AddSimEnt(std::unique_ptr<CQNVectorEntityInfo_SimEnt> body)
{
    if (!body) return;
    m_bodies.push_back(std::move(body));
    Rebuild();
    Touch();
}

void CQNVectorEntityInfo::RemoveAllSimEnt()
{
    m_bodies.clear();
    Rebuild();
    Touch();
}

void CQNVectorEntityInfo::SetSizeItems(std::string length, std::string width, std::string height,
                                       std::string nameX, std::string nameY, std::string sideInfo)
{
    m_items[0] = std::move(length);
    m_items[1] = std::move(width);
    m_items[2] = std::move(height);
    m_items[3] = std::move(nameX);
    m_items[4] = std::move(nameY);
    m_items[5] = std::move(sideInfo);
    Touch();
}

void CQNVectorEntityInfo::SetSpecFormula(std::string formula)
{
    m_formula = std::move(formula);
    Touch();
}

bool CQNVectorEntityInfo::IsEmpty() const
{
    if (!m_bodies.empty() || !m_formula.empty()) return false;
    for (const std::string& item : m_items)
        if (!item.empty()) return false;
    return true;
}

void CQNVectorEntityInfo::Clear()
{
    for (std::string& item : m_items) item.clear();
    m_formula.clear();
    m_bodies.clear();
    Rebuild();
    Touch();
}

// Bodies are compared pairwise, so their order counts. m_source is left out: two objects read from
// differently written texts can still be equal.
bool CQNVectorEntityInfo::SameContent(const CQNVectorEntityInfo& other) const
{
    if (m_formula != other.m_formula || m_bodies.size() != other.m_bodies.size()) return false;
    for (int i = 0; i < 6; ++i)
        if (m_items[i] != other.m_items[i]) return false;
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        if (!m_bodies[i]->SameContent(*other.m_bodies[i])) return false;
    return true;
}

// --- text form ----------------------------------------------------------------

std::string CQNVectorEntityInfo::Compose() const
{
    std::string text;
    // All six items are closed by ';' even when empty, so each keeps its position: 500, 400, 600,
    // b, h and no side information give "500;400;600;b;h;;$".
    for (const std::string& item : m_items) text += item + ";";
    text += "$";
    if (!m_bodies.empty()) {
        CProject_VectorBuildInfoTable rows;
        rows.InitFieldStr();
        using F = CProject_VectorBuildInfoTable::CFieldInfo;
        for (const auto& b : m_bodies) {
            // The row number returned here addresses every field set below and is also stored as
            // the row's id.
            const int row = rows.InsertRow(0);
            std::string hzxx, qdm, zzm;
            b->WriteRow(hzxx, qdm, zzm);
            rows.SetAsInteger(F::id, row, row);
            rows.SetAsString(F::hzxx, row, hzxx);
            rows.SetAsString(F::qdm, row, qdm);
            rows.SetAsString(F::zzm, row, zzm);
            rows.SetAsString(F::gd, row, b->GetGD());
            rows.SetAsString(F::tgx, row, std::to_string(b->GetEntRelation()));
            rows.SetAsString(F::dtbl, row, b->GetDTBL());
        }
        std::string xml;
        rows.SaveDataSetXMLBuf(xml);
        text += xml;
    }
    if (!m_formula.empty()) text += "#" + m_formula;
    return text;
}

// Everything is parsed into locals and the members are set only after the last check, so a failed
// read returns 0 and leaves the object as it was.
int CQNVectorEntityInfo::ReadFromDataSet(const std::string& text)
{
    const std::size_t dollar = text.find('$');
    if (dollar == std::string::npos) return 0;
    const std::string sizes = text.substr(0, dollar);
    std::string rest = text.substr(dollar + 1);
    // The formula is split off at the first '#' after the '$'. One in the size part, or a second
    // one later, would make that split ambiguous, so both are refused.
    if (sizes.find('#') != std::string::npos) return 0;
    std::string formula;
    const std::size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        formula = rest.substr(hash + 1);
        if (formula.find('#') != std::string::npos) return 0;
        rest.resize(hash);
    }

    // Size items: each closed by ';'; the side information may be left out.
    std::vector<std::string> items = qnstr::Split(sizes, ";");
    // The ';' closing the last item leaves an empty piece, which is dropped. "500;400;600;b;h;"
    // thus counts as five items, and the resize below adds an empty sixth.
    if (!items.empty() && items.back().empty()) items.pop_back();
    if (items.size() < 5 || items.size() > 6) return 0;
    items.resize(6);

    std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies;
    if (!qnstr::Trim(rest).empty()) {
        CProject_VectorBuildInfoTable rows;
        rows.InitFieldStr();
        if (!rows.LoadDataSetXMLBuf(rest, 1)) return 0;
        using F = CProject_VectorBuildInfoTable::CFieldInfo;
        for (int row = 1; row <= rows.GetRowCount(); ++row) {
            const std::string hzxx = rows.GetAsString(F::hzxx, row);
            auto body = NewBody(qnstr::Trim(qnstr::Split(hzxx, "|")[0]));
            if (!body || !body->ReadRow(hzxx, rows.GetAsString(F::qdm, row), rows.GetAsString(F::zzm, row)))
                return 0;
            // A blank tgx means relation 1; text that is present but not an integer fails the
            // read.
            int relation = 1;
            const std::string tgx = rows.GetAsString(F::tgx, row);
            if (!qnstr::Trim(tgx).empty() && !ParseInt(tgx, relation)) return 0;
            const std::string gd = rows.GetAsString(F::gd, row);
            const std::string dtbl = rows.GetAsString(F::dtbl, row);
            // These characters separate parts of the text form or of its fields, so values holding
            // them are refused.
            if (gd.find_first_of(",|;$#") != std::string::npos || dtbl.find_first_of(",|;$#") != std::string::npos)
                return 0;
            body->SetGD(gd);
            body->SetDTBL(dtbl);
            body->SetEntRelation(relation);
            bodies.push_back(std::move(body));
        }
    }

    for (int i = 0; i < 6; ++i) m_items[i] = items[i];
    m_formula = formula;
    m_bodies = std::move(bodies);
    Rebuild();
    m_source = text;
    return 1;
}

// Returns 0 with text empty when there is nothing to write or the composed text does not read back
// the same. The emptiness test comes first, so it applies even when m_source is set.
int CQNVectorEntityInfo::WriteToDataSet(std::string& text) const
{
    text.clear();
    if (IsEmpty()) return 0;
    if (!m_source.empty()) {
        text = m_source;
        return 1;
    }
    std::string composed = Compose();
    // Content that the form cannot carry (a separator inside a formula or a
    // size item) would not read back: refuse it rather than write it.
    CQNVectorEntityInfo check;
    if (!check.ReadFromDataSet(composed) || !check.SameContent(*this)) return 0;
    text = std::move(composed);
    return 1;
}

// --- byte form ----------------------------------------------------------------

int CQNVectorEntityInfo::ReadFromBuffer(const unsigned char* data, int length)
{
    // Sixteen bytes is the size with no text: 4 of magic, 2 of version, 2 zero, 4 of text length
    // and 4 of checksum. The text starts at offset 12.
    if (!data || length < 16) return 0;
    if (std::memcmp(data, kMagic, 4) != 0) return 0;
    if ((data[4] | (data[5] << 8)) != kVersion) return 0;
    const std::uint32_t n = GetU32(data + 8);
    // The stored length must account for the whole block exactly, which keeps the checksum read at
    // 12 + n and the text within the given data.
    if (static_cast<std::uint64_t>(n) + 16 != static_cast<std::uint64_t>(length)) return 0;
    const std::uint32_t crc = GetU32(data + 12 + n);
    if (crc32(0L, data, 12 + n) != crc) return 0;
    return ReadFromDataSet(std::string(reinterpret_cast<const char*>(data + 12), n));
}

// On success the caller owns the array and releases it with FreeBuffer, which matches the new[]
// here. On failure data is null and length 0.
int CQNVectorEntityInfo::WriteToBuffer(unsigned char*& data, int& length) const
{
    data = nullptr;
    length = 0;
    std::string text;
    if (!WriteToDataSet(text)) return 0;
    if (text.size() > 0x7FFFFFF0u) return 0;
    std::string block(reinterpret_cast<const char*>(kMagic), 4);
    block += static_cast<char>(kVersion & 0xFF);
    block += static_cast<char>((kVersion >> 8) & 0xFF);
    block += '\0';
    block += '\0';
    PutU32(block, static_cast<std::uint32_t>(text.size()));
    block += text;
    // The checksum covers header and text, so it has to be computed after both are in the block
    // and before its own four bytes are appended.
    PutU32(block, static_cast<std::uint32_t>(
                      crc32(0L, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(block.size()))));
    data = new unsigned char[block.size()];
    std::memcpy(data, block.data(), block.size());
    length = static_cast<int>(block.size());
    return 1;
}

void CQNVectorEntityInfo::FreeBuffer(unsigned char* data)
{
    delete[] data;
}

// --- formulas -----------------------------------------------------------------

std::string CQNVectorEntityInfo::ReplaceParms(const std::string& formula,
                                              const std::map<std::string, std::string>& values)
{
    // Goes through the formula once and never rescans inserted text, so a value that names another
    // parameter is not expanded further. With b = "h-50", "2*b+1e3" becomes "2*(h-50)+1e3"; the
    // brackets keep the value together under the multiplication.
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (!IsIdentStart(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < formula.size() && IsIdentChar(formula[j])) ++j;
        const std::string ident = formula.substr(i, j - i);
        const char before = i > 0 ? formula[i - 1] : '\0';
        // Part of a number ("1e3"), or the repetition mark "<N" / ">N".
        const bool inNumber = std::isdigit(static_cast<unsigned char>(before)) || before == '.';
        const bool mark = ident == "N" && (before == '<' || before == '>');
        // Names without a value stay as written, as do repetition marks, which ReplaceRepeatMarks
        // handles separately.
        auto it = (inNumber || mark) ? values.end() : values.find(ident);
        if (it == values.end()) {
            out += ident;
        } else {
            const std::string v = qnstr::Trim(it->second);
            out += IsPlainNumber(v) ? v : "(" + v + ")";
        }
        i = j;
    }
    return out;
}

// With repeat set, "<N" becomes down and ">N" becomes up: for down = 3, "a<N" gives "a3". Without
// it both marks are removed.
std::string CQNVectorEntityInfo::ReplaceRepeatMarks(const std::string& formula, bool repeat, int up, int down)
{
    std::string out = formula;
    qnstr::Replace(out, "<N", repeat ? std::to_string(down) : std::string());
    qnstr::Replace(out, ">N", repeat ? std::to_string(up) : std::string());
    return out;
}

double CQNVectorEntityInfo::EvalFormula(const std::string& formula)
{
    return qncommon::Calc(formula);
}

// Substitutes only; the resulting formulas are not calculated here, which is the job of
// EvalFormula.
std::unique_ptr<CQNVectorEntityInfo> CQNVectorEntityInfo::Evaluate(
    const std::map<std::string, std::string>& values) const
{
    auto out = std::make_unique<CQNVectorEntityInfo>(*this);
    auto fn = [&values](const std::string& f) { return ReplaceParms(f, values); };
    // The sizes are formulas; the names, the side information and the
    // special formula are texts of the diagram and stay as they are.
    for (int i = 0; i < 3; ++i) out->m_items[i] = fn(out->m_items[i]);
    for (auto& b : out->m_bodies) b->TransformFormulas(fn);
    // The copy brought m_source along, and writing it out would otherwise give the text from
    // before the substitution.
    out->Touch();
    return out;
}

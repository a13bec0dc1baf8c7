/*
 * Keeps one value of varying type under a tag, and collections of such values by name. Each setter
 * clears the whole value before it stores the tag and the matching field, so a getter goes by the
 * tag and answers with a default when the type does not fit. A collection owns its variants
 * through unique_ptr; GetValue and ForEach lend them out without a copy. The readers in VF look a
 * name up in the collection and pass the variant to the getter that suits the output type.
 */
#include "CadGlue/PropVariant.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Host/AcDbPolyline.h"
#include "Host/AdsDef.h"
#include "ToolChest/QnCommon.h"

namespace {

// The leading decimal number of a text ("12.5mm" gives 12.5), blanks before
// it allowed; 0 when there is none. Independent of the C locale.
double LeadingNumber(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    // from_chars does not accept a leading plus sign, so it is stepped over here; "+5" gives 5.
    if (p < end && *p == '+') ++p;
    double value = 0.0;
    auto [last, ec] = std::from_chars(p, end, value);
    // from_chars also reads words such as "inf" and "nan", which the finite test turns into 0. A
    // number too large for a double comes back as an error and gives 0 as well.
    if (ec != std::errc() || last == p || !std::isfinite(value)) return 0.0;
    return value;
}

int TruncateToInt(double value)
{
    // NaN, infinities and values outside the int range give 0, because casting them to int is
    // undefined. The range test follows the truncation, so 2147483647.9 still gives 2147483647,
    // and -2.7 gives -2.
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t < static_cast<double>(std::numeric_limits<int>::min()) ||
        t > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(t);
}

}  // namespace

// Deleting needs the complete AcDbPolyline type, which this file includes.
void CPropVariant::Deleter::operator()(AcDbPolyline* p) const { delete p; }

// Clones the polyline so that the variant owns a copy independent of the source. Null gives null.
CPropVariant::PolyPtr CPropVariant::CopyPoly(const AcDbPolyline* p)
{
    if (!p) return nullptr;
    AcRxObject* copy = p->clone();
    AcDbPolyline* poly = AcDbPolyline::cast(copy);
    // The cast fails when the clone is of another class. Nothing else owns the clone at that
    // point, so it has to be deleted here.
    if (!poly) {
        delete copy;
        return nullptr;
    }
    return PolyPtr(poly);
}

CPropVariant::CPropVariant() = default;
CPropVariant::CPropVariant(int value) { SetAsInteger(value); }
CPropVariant::CPropVariant(double value) { SetAsDouble(value); }
// A null pointer becomes an empty text, and the value is still of type kString, not kEmpty.
CPropVariant::CPropVariant(const char* value) { SetAsString(value ? value : ""); }
CPropVariant::CPropVariant(const std::string& value) { SetAsString(value); }
CPropVariant::CPropVariant(const AcGePoint2d& value) { SetAsPoint2d(value); }
CPropVariant::CPropVariant(const AcGePoint3d& value) { SetAsPoint3d(value); }
CPropVariant::CPropVariant(const AcGeVector3d& value) { SetAsVector3d(value); }
// A null polyline leaves the value kEmpty, since SetAsPolyline sets the tag only after it has a
// copy.
CPropVariant::CPropVariant(const AcDbPolyline* value) { SetAsPolyline(value); }
CPropVariant::CPropVariant(const AcDbPolyline& value) { SetAsPolyline(&value); }
CPropVariant::CPropVariant(const AcGePoint3dArray& value) { SetAsPoint3dArray(value); }
CPropVariant::CPropVariant(const AcGeDoubleArray& value) { SetAsDoubleArray(value); }
CPropVariant::CPropVariant(AcDbObjectId value) { SetAsObjectId(value); }
CPropVariant::CPropVariant(const AcGeMatrix3d& value) { SetAsMatrix3d(value); }
CPropVariant::CPropVariant(const AcDbObjectIdArray& value) { SetAsObjectIdArray(value); }

CPropVariant::CPropVariant(const CPropVariant& other) { CopyFrom(other); }
CPropVariant::CPropVariant(CPropVariant&& other) noexcept
    : m_type(other.m_type),
      m_int(other.m_int),
      m_double(other.m_double),
      m_text(std::move(other.m_text)),
      m_point(other.m_point),
      m_matrix(other.m_matrix),
      m_points(std::move(other.m_points)),
      m_doubles(std::move(other.m_doubles)),
      m_id(other.m_id),
      m_ids(std::move(other.m_ids)),
      m_poly(std::move(other.m_poly))
{
    // The plain fields were copied and the containers moved. Without this reset the source would
    // keep its old tag over contents it no longer has, such as kPolyline with a null pointer.
    other.Clear();
}

CPropVariant& CPropVariant::operator=(const CPropVariant& other)
{
    // CopyFrom clears this value before it reads most of the other's fields, so copying onto
    // itself would lose them.
    if (this != &other) CopyFrom(other);
    return *this;
}

CPropVariant& CPropVariant::operator=(CPropVariant&& other) noexcept
{
    // A self-move would be emptied by Clear before anything was moved.
    if (this != &other) {
        Clear();
        m_type = other.m_type;
        m_int = other.m_int;
        m_double = other.m_double;
        m_text = std::move(other.m_text);
        m_point = other.m_point;
        m_matrix = other.m_matrix;
        m_points = std::move(other.m_points);
        m_doubles = std::move(other.m_doubles);
        m_id = other.m_id;
        m_ids = std::move(other.m_ids);
        m_poly = std::move(other.m_poly);
        other.Clear();
    }
    return *this;
}

CPropVariant::~CPropVariant() = default;

void CPropVariant::CopyFrom(const CPropVariant& other)
{
    // Copy the polyline first: a failed copy leaves this value as it was.
    PolyPtr poly = CopyPoly(other.m_poly.get());
    Clear();
    m_type = other.m_type;
    m_int = other.m_int;
    m_double = other.m_double;
    m_text = other.m_text;
    m_point = other.m_point;
    m_matrix = other.m_matrix;
    m_points = other.m_points;
    m_doubles = other.m_doubles;
    m_id = other.m_id;
    m_ids = other.m_ids;
    m_poly = std::move(poly);
    // A source polyline that could not be cloned makes the result empty, so kPolyline is not left
    // standing over a null pointer.
    if (m_type == kPolyline && !m_poly) m_type = kEmpty;
}

// Resets all fields, not just the one in use, and frees the held polyline. The setters rely on
// this so that nothing of the former type lingers; a new field has to be reset here and carried
// over in CopyFrom and both move operations.
void CPropVariant::Clear()
{
    m_type = kEmpty;
    m_int = 0;
    m_double = 0.0;
    m_text.clear();
    m_point = AcGePoint3d();
    m_matrix.setToIdentity();
    m_points.clear();
    m_doubles.clear();
    m_id.setNull();
    m_ids.clear();
    m_poly.reset();
}

// Doubles and texts are cut toward zero: 2.9 gives 2 and "12.5mm" gives 12. Out of range numbers
// and all other types give 0, so a 0 does not tell whether a number was stored.
int CPropVariant::GetAsInteger() const
{
    switch (m_type) {
    case kInteger: return m_int;
    case kDouble: return TruncateToInt(m_double);
    case kString: return TruncateToInt(LeadingNumber(m_text));
    default: return 0;
    }
}

double CPropVariant::GetAsDouble() const
{
    switch (m_type) {
    case kInteger: return m_int;
    case kDouble: return m_double;
    case kString: return LeadingNumber(m_text);
    default: return 0.0;
    }
}

// Only texts and numbers convert; points, arrays, ids and the rest give an empty text.
std::string CPropVariant::GetAsString() const
{
    switch (m_type) {
    case kString: return m_text;
    case kInteger: return std::to_string(m_int);
    case kDouble: return qncommon::CStr(m_double);
    default: return {};
    }
}

AcGePoint2d CPropVariant::GetAsPoint2d() const
{
    // A 3D point is accepted and loses its z. A vector is refused although it is kept in m_point
    // too.
    if (m_type == kPoint2d || m_type == kPoint3d) return {m_point.x, m_point.y};
    return {};
}

AcGePoint3d CPropVariant::GetAsPoint3d() const
{
    if (m_type == kPoint3d) return m_point;
    if (m_type == kPoint2d) return {m_point.x, m_point.y, 0.0};
    return {};
}

// Vectors share m_point with the points, and the tag alone tells them apart, so a stored point
// gives the default vector here.
AcGeVector3d CPropVariant::GetAsVector3d() const
{
    if (m_type == kVector3d) return m_point.asVector();
    return {};
}

AcGePoint3dArray CPropVariant::GetAsPoint3dArray() const
{
    // Returns a copy; any other type gives an empty array, which looks the same as a stored empty
    // one.
    return m_type == kPoint3dArray ? m_points : AcGePoint3dArray();
}

AcGeDoubleArray CPropVariant::GetAsDoubleArray() const
{
    return m_type == kDoubleArray ? m_doubles : AcGeDoubleArray();
}

AcDbObjectId CPropVariant::GetAsObjectId() const
{
    return m_type == kObjectId ? m_id : AcDbObjectId();
}

AcGeMatrix3d CPropVariant::GetAsMatrix3d() const
{
    return m_type == kMatrix3d ? m_matrix : AcGeMatrix3d();
}

AcDbObjectIdArray CPropVariant::GetAsObjectIdArray() const
{
    return m_type == kObjectIdArray ? m_ids : AcDbObjectIdArray();
}

// The variant keeps ownership: the caller must not delete the pointer, and it dangles after the
// next setter, Clear or assignment.
AcDbPolyline* CPropVariant::GetAsPolyline() { return m_type == kPolyline ? m_poly.get() : nullptr; }
const AcDbPolyline* CPropVariant::GetAsPolyline() const
{
    return m_type == kPolyline ? m_poly.get() : nullptr;
}

void CPropVariant::SetAsInteger(int value)
{
    Clear();
    m_type = kInteger;
    m_int = value;
}

void CPropVariant::SetAsDouble(double value)
{
    Clear();
    m_type = kDouble;
    m_double = value;
}

void CPropVariant::SetAsString(const std::string& value)
{
    std::string copy = value;  // value may be this object's own text
    Clear();
    m_type = kString;
    m_text = std::move(copy);
}

void CPropVariant::SetAsPoint2d(const AcGePoint2d& value)
{
    const AcGePoint2d v = value;
    Clear();
    m_type = kPoint2d;
    m_point.set(v.x, v.y, 0.0);
}

void CPropVariant::SetAsPoint3d(const AcGePoint3d& value)
{
    // Copied before Clear, which would otherwise reset the source if value refers to m_point
    // itself.
    const AcGePoint3d v = value;
    Clear();
    m_type = kPoint3d;
    m_point = v;
}

void CPropVariant::SetAsVector3d(const AcGeVector3d& value)
{
    const AcGeVector3d v = value;
    Clear();
    m_type = kVector3d;
    m_point.set(v.x, v.y, v.z);
}

// A null or failed copy still clears the value, which then ends up kEmpty.
void CPropVariant::SetAsPolyline(const AcDbPolyline* value)
{
    // Copy before freeing: value may be the polyline this value holds.
    PolyPtr copy = CopyPoly(value);
    Clear();
    if (copy) {
        m_type = kPolyline;
        m_poly = std::move(copy);
    }
}

void CPropVariant::SetAsPoint3dArray(const AcGePoint3dArray& value)
{
    // The copy is taken before Clear in case value is m_points itself, then moved into place so
    // the elements are copied once.
    AcGePoint3dArray copy = value;
    Clear();
    m_type = kPoint3dArray;
    m_points = std::move(copy);
}

void CPropVariant::SetAsDoubleArray(const AcGeDoubleArray& value)
{
    AcGeDoubleArray copy = value;
    Clear();
    m_type = kDoubleArray;
    m_doubles = std::move(copy);
}

void CPropVariant::SetAsObjectId(AcDbObjectId value)
{
    // The id arrives by value, so Clear cannot disturb it and no local copy is needed.
    Clear();
    m_type = kObjectId;
    m_id = value;
}

void CPropVariant::SetAsMatrix3d(const AcGeMatrix3d& value)
{
    const AcGeMatrix3d copy = value;
    Clear();
    m_type = kMatrix3d;
    m_matrix = copy;
}

void CPropVariant::SetAsObjectIdArray(const AcDbObjectIdArray& value)
{
    AcDbObjectIdArray copy = value;
    Clear();
    m_type = kObjectIdArray;
    m_ids = std::move(copy);
}

// ---------------------------------------------------------------------------

CPropVariants::CPropVariants(const CPropVariants& other)
{
    // The map holds unique_ptr, so each variant is duplicated, polylines included, and the two
    // collections share nothing.
    for (const auto& [name, value] : other.m_values)
        m_values.emplace(name, std::make_unique<CPropVariant>(*value));
}

CPropVariants& CPropVariants::operator=(const CPropVariants& other)
{
    if (this != &other) {
        // The copy is finished before the own map is touched, so an exception while copying leaves
        // this collection unchanged. Afterwards the former variants are gone, and pointers
        // obtained from GetValue with them.
        CPropVariants copy(other);
        m_values = std::move(copy.m_values);
    }
    return *this;
}

CPropVariants::~CPropVariants() = default;

// An empty name is refused with 0. A known name has its variant overwritten in place, so a pointer
// obtained earlier from GetValue stays valid and sees the new value.
int CPropVariants::AddValue(const std::string& name, const CPropVariant& value)
{
    if (name.empty()) return 0;
    auto it = m_values.find(name);
    if (it != m_values.end()) {
        *it->second = value;
        return 1;
    }
    m_values.emplace(name, std::make_unique<CPropVariant>(value));
    return 1;
}

// Lends a pointer to the stored variant, through which it can be changed even though the method is
// const. The pointer holds until the name is removed or the collection is released, assigned to or
// destroyed. An unknown name gives null and 0.
int CPropVariants::GetValue(const std::string& name, CPropVariant*& value) const
{
    auto it = m_values.find(name);
    if (it == m_values.end()) {
        value = nullptr;
        return 0;
    }
    value = it->second.get();
    return 1;
}

bool CPropVariants::HasValue(const std::string& name) const { return m_values.count(name) != 0; }

int CPropVariants::Remove(const std::string& name) { return m_values.erase(name) ? 1 : 0; }

void CPropVariants::Release() { m_values.clear(); }

// The names are copied, so the caller can remove entries while going through the list.
std::vector<std::string> CPropVariants::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

// The visitor may change the values in place but must not remove the entry it is visiting, as the
// loop still stands on it.
void CPropVariants::ForEach(const std::function<void(const std::string&, CPropVariant&)>& visit)
{
    for (auto& [name, value] : m_values) visit(name, *value);
}

void CPropVariants::ForEach(
    const std::function<void(const std::string&, const CPropVariant&)>& visit) const
{
    for (const auto& [name, value] : m_values) visit(name, *value);
}

// Prints the number of entries, then for each its name, the number of its type tag and a short
// text. Arrays and polylines show their size instead of their contents.
void CPropVariants::TraceKeys() const
{
    acutPrintf("\n %d keys:", GetCount());
    for (const auto& [name, value] : m_values) {
        std::string text;
        switch (value->GetValueType()) {
        case CPropVariant::kPoint2d: {
            const AcGePoint2d p = value->GetAsPoint2d();
            text = qncommon::CStr(p.x) + "," + qncommon::CStr(p.y);
            break;
        }
        case CPropVariant::kPoint3d: {
            const AcGePoint3d p = value->GetAsPoint3d();
            text = qncommon::CStr(p.x) + "," + qncommon::CStr(p.y) + "," + qncommon::CStr(p.z);
            break;
        }
        case CPropVariant::kVector3d: {
            const AcGeVector3d v = value->GetAsVector3d();
            text = qncommon::CStr(v.x) + "," + qncommon::CStr(v.y) + "," + qncommon::CStr(v.z);
            break;
        }
        case CPropVariant::kObjectId: text = value->GetAsObjectId().handle().text(); break;
        case CPropVariant::kPoint3dArray:
            text = std::to_string(value->GetAsPoint3dArray().size()) + " points";
            break;
        case CPropVariant::kDoubleArray:
            text = std::to_string(value->GetAsDoubleArray().size()) + " numbers";
            break;
        case CPropVariant::kObjectIdArray:
            text = std::to_string(value->GetAsObjectIdArray().size()) + " ids";
            break;
        case CPropVariant::kPolyline: {
            const AcDbPolyline* pl = value->GetAsPolyline();
            text = std::to_string(pl ? pl->numVerts() : 0) + " vertices";
            break;
        }
        case CPropVariant::kMatrix3d: text = "matrix"; break;
        // Numbers and texts print as they convert; an empty value prints nothing after the colon.
        default: text = value->GetAsString(); break;
        }
        acutPrintf("\n %s(%d): %s", name.c_str(), value->GetValueType(), text.c_str());
    }
}

// ---------------------------------------------------------------------------

namespace VF {

namespace {
// Leaves out untouched and returns 0 when the name is missing. A name that is present returns 1
// even if the types do not fit: reading a stored point into an int gives 1 and sets out to 0.
template <class T, class Get>
int Read(const CPropVariants& props, const std::string& name, T& out, Get get)
{
    CPropVariant* value = nullptr;
    if (!props.GetValue(name, value) || !value) return 0;
    out = get(*value);
    return 1;
}
}  // namespace

// The type of out picks the overload, and with it the getter and its conversions; a stored text
// "12.5mm" read here gives 12.
int GetValueFromVariants(const CPropVariants& p, const std::string& n, int& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsInteger(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, double& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsDouble(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, std::string& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsString(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGePoint2d& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsPoint2d(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGePoint3d& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsPoint3d(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGeVector3d& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsVector3d(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcDbObjectId& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsObjectId(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGeMatrix3d& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsMatrix3d(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGePoint3dArray& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsPoint3dArray(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcGeDoubleArray& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsDoubleArray(); });
}
int GetValueFromVariants(const CPropVariants& p, const std::string& n, AcDbObjectIdArray& out)
{
    return Read(p, n, out, [](const CPropVariant& v) { return v.GetAsObjectIdArray(); });
}

}  // namespace VF

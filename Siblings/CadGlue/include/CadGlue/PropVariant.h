#pragma once
// Named property values of components and calculation items.
//
// A CPropVariant holds one value of one kind. Kind numbers (GetValueType)
// are stable; callers switch on them:
//
//    0 empty              13 2D point             18 array of doubles
//    1 integer            14 3D point             19 object id
//    2 double             15 3D vector            20 3D matrix
//    3 text               16 polyline             21 array of object ids
//                         17 array of 3D points
//
// A polyline value owns its polyline: storing one copies it (the caller's
// stays the caller's), copying the value copies the polyline, and the value
// deletes it when it goes or is overwritten. GetAsPolyline hands out the held
// polyline itself; the caller may transform it in place but never deletes it.
//
// Typed getters convert where that makes sense and give the kind's empty
// value otherwise:
//  - GetAsInteger: an integer; a double truncated toward zero (0 when it is
//    not finite or does not fit an int); a text read as a decimal number the
//    same way (0 when it is empty or no number).
//  - GetAsDouble: a double; an integer; a text read as a decimal number (0
//    when it is empty or no number; only a leading number counts, as "12mm").
//  - GetAsString: a text; an integer in decimal; a double with at most six
//    decimals (qncommon::CStr); "" for other kinds.
//  - GetAsPoint2d / GetAsPoint3d: the point; the other point kind converted
//    (z dropped, or z = 0); the origin otherwise.
//  - GetAsVector3d: the vector; the origin vector otherwise.
//  - Arrays, the id and the matrix: the stored value; empty, null or the
//    identity otherwise.
//
// CPropVariants is a bag of values by name (names compared exactly, walked in
// name order). A value stays at one address while its name is in the bag:
// AddValue on a present name overwrites that value in place, so a pointer
// from GetValue stays valid (and sees the new value) until the name is
// removed or the bag released.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbPolyline;

class CPropVariant {
 public:
  enum ValueType {
    kEmpty = 0,
    kInteger = 1,
    kDouble = 2,
    kString = 3,
    kPoint2d = 13,
    kPoint3d = 14,
    kVector3d = 15,
    kPolyline = 16,
    kPoint3dArray = 17,
    kDoubleArray = 18,
    kObjectId = 19,
    kMatrix3d = 20,
    kObjectIdArray = 21,
  };

  CPropVariant();
  CPropVariant(int value);
  CPropVariant(double value);
  CPropVariant(const char* value);
  CPropVariant(const std::string& value);
  CPropVariant(const AcGePoint2d& value);
  CPropVariant(const AcGePoint3d& value);
  CPropVariant(const AcGeVector3d& value);
  // A copy of the polyline (null gives an empty value).
  CPropVariant(const AcDbPolyline* value);
  CPropVariant(const AcDbPolyline& value);
  CPropVariant(const AcGePoint3dArray& value);
  CPropVariant(const AcGeDoubleArray& value);
  CPropVariant(AcDbObjectId value);
  CPropVariant(const AcGeMatrix3d& value);
  CPropVariant(const AcDbObjectIdArray& value);
  // Not a value kind: keeps a stray bool from becoming something else.
  CPropVariant(bool value) = delete;

  CPropVariant(const CPropVariant& other);
  CPropVariant(CPropVariant&& other) noexcept;
  CPropVariant& operator=(const CPropVariant& other);
  CPropVariant& operator=(CPropVariant&& other) noexcept;
  virtual ~CPropVariant();

  int GetValueType() const { return m_type; }
  bool IsEmpty() const { return m_type == kEmpty; }
  void Clear();

  int GetAsInteger() const;
  double GetAsDouble() const;
  std::string GetAsString() const;
  AcGePoint2d GetAsPoint2d() const;
  AcGePoint3d GetAsPoint3d() const;
  AcGeVector3d GetAsVector3d() const;
  AcGePoint3dArray GetAsPoint3dArray() const;
  AcGeDoubleArray GetAsDoubleArray() const;
  AcDbObjectId GetAsObjectId() const;
  AcGeMatrix3d GetAsMatrix3d() const;
  AcDbObjectIdArray GetAsObjectIdArray() const;
  // The held polyline (null for other kinds); it stays the value's.
  AcDbPolyline* GetAsPolyline();
  const AcDbPolyline* GetAsPolyline() const;

  // Each setter makes the value that kind, freeing what was held.
  void SetAsInteger(int value);
  void SetAsDouble(double value);
  void SetAsString(const std::string& value);
  void SetAsPoint2d(const AcGePoint2d& value);
  void SetAsPoint3d(const AcGePoint3d& value);
  void SetAsVector3d(const AcGeVector3d& value);
  void SetAsPolyline(const AcDbPolyline* value);  // a copy; null empties
  void SetAsPoint3dArray(const AcGePoint3dArray& value);
  void SetAsDoubleArray(const AcGeDoubleArray& value);
  void SetAsObjectId(AcDbObjectId value);
  void SetAsMatrix3d(const AcGeMatrix3d& value);
  void SetAsObjectIdArray(const AcDbObjectIdArray& value);

 private:
  struct Deleter {
    void operator()(AcDbPolyline* p) const;
  };
  using PolyPtr = std::unique_ptr<AcDbPolyline, Deleter>;
  static PolyPtr CopyPoly(const AcDbPolyline* p);
  void CopyFrom(const CPropVariant& other);

  int m_type = kEmpty;
  int m_int = 0;
  double m_double = 0.0;
  std::string m_text;
  AcGePoint3d m_point;      // 2D and 3D points, vectors (x, y, z)
  AcGeMatrix3d m_matrix;
  AcGePoint3dArray m_points;
  AcGeDoubleArray m_doubles;
  AcDbObjectId m_id;
  AcDbObjectIdArray m_ids;
  PolyPtr m_poly;
};

class CPropVariants {
 public:
  CPropVariants() = default;
  CPropVariants(const CPropVariants& other);
  CPropVariants& operator=(const CPropVariants& other);
  CPropVariants(CPropVariants&&) noexcept = default;
  CPropVariants& operator=(CPropVariants&&) noexcept = default;
  virtual ~CPropVariants();

  // Adds the named value, or overwrites the value of that name in place.
  // 1 (0 only for an empty name, which is refused).
  int AddValue(const std::string& name, const CPropVariant& value);
  // 1 with `value` pointing at the bag's value; 0 with `value` null.
  int GetValue(const std::string& name, CPropVariant*& value) const;
  bool HasValue(const std::string& name) const;
  // 1 when the name was there and is gone; 0 when it was not there.
  int Remove(const std::string& name);
  // Empties the bag, freeing every value.
  virtual void Release();

  int GetCount() const { return static_cast<int>(m_values.size()); }
  bool IsEmpty() const { return m_values.empty(); }
  // The names, in name order.
  std::vector<std::string> GetKeys() const;
  // Every value in name order; the visitor may change the value in place.
  void ForEach(const std::function<void(const std::string& name, CPropVariant& value)>& visit);
  void ForEach(const std::function<void(const std::string& name, const CPropVariant& value)>& visit) const;

  // Prints the bag on the command line: one line per name,
  // "\n <name>(<kind>): <value as text>", after a line with the count.
  void TraceKeys() const;

 private:
  std::map<std::string, std::unique_ptr<CPropVariant>> m_values;
};

namespace VF {

// Reads a named value of the bag into `out` through the typed getter of
// out's type: 1 when the name is present, 0 (and `out` untouched) when not.
int GetValueFromVariants(const CPropVariants& props, const std::string& name, int& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, double& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, std::string& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGePoint2d& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGePoint3d& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGeVector3d& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcDbObjectId& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGeMatrix3d& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGePoint3dArray& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcGeDoubleArray& out);
int GetValueFromVariants(const CPropVariants& props, const std::string& name, AcDbObjectIdArray& out);

}  // namespace VF

// Shared parts of the filers: text reads into malloc'd buffers and the
// typed writes of the DXF filer.
#include "Host/AcDbFiler.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An empty item of a group code.
resbuf itemOf(int code) {
  // The braces zero the whole item, so rbnext is null and it stands alone, not as part of a chain.
  resbuf rb{};
  rb.restype = static_cast<short>(code);
  return rb;
}

// An item holding three coordinates.
resbuf tripleItem(int code, double x, double y, double z) {
  resbuf rb = itemOf(code);
  rb.resval.rpoint[0] = x;
  rb.resval.rpoint[1] = y;
  rb.resval.rpoint[2] = z;
  return rb;
}

}  // namespace

// Goes through the std::string overload, then copies the text into a new buffer that the caller
// must free. If the read fails, *v is not touched.
Acad::ErrorStatus AcDbDwgFiler::readString(ACHAR** v) {
  if (!v) return Acad::eInvalidInput;
  std::string s;
  Acad::ErrorStatus es = readString(&s);
  if (es != Acad::eOk) return es;
  if (acutNewString(s.c_str(), *v) != RTNORM) return Acad::eOutOfMemory;
  return Acad::eOk;
}

// In these writes the group code is the only mark of type an item carries, so it must suit the
// method: dxfInFields takes rint for code 62 but rreal for code 48.
Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, std::int16_t v) {
  resbuf rb = itemOf(code);
  rb.resval.rint = v;
  return writeItem(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, std::int32_t v) {
  resbuf rb = itemOf(code);
  rb.resval.rlong = v;
  return writeItem(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double v) {
  resbuf rb = itemOf(code);
  rb.resval.rreal = v;
  return writeItem(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const ACHAR* v) {
  resbuf rb = itemOf(code);
  // The cast is needed because rstring is not const; the text is only lent to writeItem. A null
  // pointer is written as an empty string.
  rb.resval.rstring = const_cast<ACHAR*>(v ? v : "");
  return writeItem(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& v) {
  return writeItem(tripleItem(code, v.x, v.y, v.z));
}

Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& v) {
  return writeItem(tripleItem(code, v.x, v.y, v.z));
}

Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& v) {
  resbuf rb = itemOf(code);
  // The id travels as its old-style number in the first half of the name pair, with the second
  // half zero.
  rb.resval.rlname[0] = v.asOldId();
  rb.resval.rlname[1] = 0;
  return writeItem(rb);
}

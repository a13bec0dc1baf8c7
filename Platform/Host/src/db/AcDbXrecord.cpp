// Xrecords: an owned chain of DXF items, filed item by item with object ids
// for the entity-name codes.
#include "Host/AcDbXrecord.h"

#include <cstdlib>
#include <cstring>

#include "DbInternal.h"

using qndb::Storage;

// Keeps a record's items in a linked chain that the object owns, and moves that chain between
// callers, DWG filers and DXF filers. Items are copied on the way in through setFromRbChain and on
// the way out through rbChain, so caller and record never share nodes. setFromRbChain and both
// readers finish the new chain before they release the old one. The DWG reader must mirror the DWG
// writer field by field, since both pick the value type from storageOf of the group code.
ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, XRECORD,
                        ObjectDBX Classes)

namespace {

// Codes an xrecord holds: group codes with a value kind.
bool acceptable(const resbuf* rb) {
  // The range is tested first, so negative codes and codes from 5000 up, where the ADS result
  // types such as RTREAL lie, are refused whatever storageOf would return for them. Code 4999
  // still goes on to the kind test.
  if (rb->restype < 0 || rb->restype > 4999) return false;
  Storage s = qndb::storageOf(rb->restype);
  return s != Storage::kUnknown && s != Storage::kNone;
}

}  // namespace

AcDbXrecord::AcDbXrecord() = default;

AcDbXrecord::~AcDbXrecord() { acutRelRb(m_items); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const {
  if (!ppRb) return Acad::eInvalidInput;
  *ppRb = nullptr;
  // An empty record is a success with a null chain, so callers must test the pointer as well as
  // the status. Otherwise the caller receives a copy and has to release it.
  if (!m_items) return Acad::eOk;
  *ppRb = acutCopyChain(m_items);
  return *ppRb ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& rb, AcDbDatabase*) {
  // Validation comes before assertWriteEnabled and one bad item rejects the whole chain, so
  // nothing has been touched when eInvalidResBuf is returned.
  if (!acutCheckChain(&rb)) return Acad::eInvalidResBuf;
  for (const resbuf* p = &rb; p; p = p->rbnext) {
    if (!acceptable(p)) return Acad::eInvalidResBuf;
  }
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // The copy is made before the old chain is released; running out of memory therefore keeps the
  // old items.
  resbuf* copy = acutCopyChain(&rb);
  if (!copy) return Acad::eOutOfMemory;
  acutRelRb(m_items);
  m_items = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::clear() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  acutRelRb(m_items);
  m_items = nullptr;
  return Acad::eOk;
}

void AcDbXrecord::setXlateReferences(bool translate) {
  if (assertWriteEnabled() == Acad::eOk) m_xlate = translate;
}

void AcDbXrecord::setMergeStyle(AcDb::DuplicateRecordCloning style) {
  if (assertWriteEnabled() == Acad::eOk) m_merge = style;
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeBool(m_xlate);
  filer->writeInt16(static_cast<std::int16_t>(m_merge));
  // The reader needs the length before the items, and the chain stores none, so it is walked once
  // to count and once to write.
  std::int32_t n = 0;
  for (const resbuf* p = m_items; p; p = p->rbnext) ++n;
  filer->writeInt32(n);
  for (const resbuf* p = m_items; p; p = p->rbnext) {
    filer->writeInt16(p->restype);
    switch (qndb::storageOf(p->restype)) {
      case Storage::kText: filer->writeString(std::string(p->resval.rstring)); break;
      case Storage::kReal: filer->writeDouble(p->resval.rreal); break;
      case Storage::kPoint:
        filer->writePoint3d(AcGePoint3d(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]));
        break;
      case Storage::kShort: filer->writeInt16(p->resval.rint); break;
      case Storage::kLong: filer->writeInt32(p->resval.rlong); break;
      case Storage::kInt64: filer->writeInt64(p->resval.rlong64); break;
      case Storage::kBinary:
        filer->writeBinaryChunk(p->resval.rbinary.buf, static_cast<std::size_t>(p->resval.rbinary.clen));
        break;
      case Storage::kName: {
        AcDbObjectId id;
        id.setFromOldId(p->resval.rlname[0]);
        // The code decides which kind of reference is filed: 360 is a hard owner, 350 a soft
        // owner, 340 and 390 hard pointers, and other name codes such as 330 soft pointers.
        // dwgInFields repeats these ranges and must change with them.
        int code = p->restype;
        if (code >= 360 && code <= 369) filer->writeHardOwnershipId(id);
        else if (code >= 350 && code <= 359) filer->writeSoftOwnershipId(id);
        else if ((code >= 340 && code <= 349) || (code >= 390 && code <= 399)) filer->writeHardPointerId(id);
        else filer->writeSoftPointerId(id);
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  bool xlate = true;
  std::int16_t merge = 1;
  std::int32_t n = 0;
  filer->readBool(&xlate);
  filer->readInt16(&merge);
  filer->readInt32(&n);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (n < 0) return Acad::eFilerError;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // Early exits in the loop go through here so that the nodes linked so far are released.
  auto fail = [&](Acad::ErrorStatus status) {
    acutRelRb(head);
    return status;
  };
  for (std::int32_t i = 0; i < n; ++i) {
    std::int16_t code = 0;
    if (filer->readInt16(&code) != Acad::eOk) return fail(filer->filerStatus());
    resbuf* rb = acutNewRb(code);
    if (!rb) return fail(Acad::eOutOfMemory);
    *tail = rb;
    // The node is linked before its code and value are checked, so fail also releases a node that
    // turns out bad.
    tail = &rb->rbnext;
    if (!acceptable(rb)) return fail(Acad::eFilerError);
    switch (qndb::storageOf(code)) {
      case Storage::kText: {
        std::string s;
        if (filer->readString(&s) != Acad::eOk) return fail(filer->filerStatus());
        if (acutNewString(s.c_str(), rb->resval.rstring) != RTNORM) return fail(Acad::eOutOfMemory);
        break;
      }
      case Storage::kReal: filer->readDouble(&rb->resval.rreal); break;
      case Storage::kPoint: {
        AcGePoint3d pt;
        filer->readPoint3d(&pt);
        rb->resval.rpoint[0] = pt.x;
        rb->resval.rpoint[1] = pt.y;
        rb->resval.rpoint[2] = pt.z;
        break;
      }
      case Storage::kShort: filer->readInt16(&rb->resval.rint); break;
      case Storage::kLong: filer->readInt32(&rb->resval.rlong); break;
      case Storage::kInt64: filer->readInt64(&rb->resval.rlong64); break;
      case Storage::kBinary: {
        std::string bytes;
        if (filer->readBinaryChunk(&bytes) != Acad::eOk) return fail(filer->filerStatus());
        // The length field is a short, so 32767 bytes is the largest chunk that fits; 32768 would
        // turn negative in the cast.
        if (bytes.size() > 32767) return fail(Acad::eFilerError);
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        if (!bytes.empty()) {
          rb->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.size()));
          if (!rb->resval.rbinary.buf) {
            rb->resval.rbinary.clen = 0;
            return fail(Acad::eOutOfMemory);
          }
          std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
        }
        break;
      }
      case Storage::kName: {
        AcDbObjectId id;
        if (code >= 360 && code <= 369) filer->readHardOwnershipId(&id);
        else if (code >= 350 && code <= 359) filer->readSoftOwnershipId(&id);
        else if ((code >= 340 && code <= 349) || (code >= 390 && code <= 399)) filer->readHardPointerId(&id);
        else filer->readSoftPointerId(&id);
        rb->resval.rlname[0] = id.asOldId();
        rb->resval.rlname[1] = 0;
        break;
      }
      default: break;
    }
    // The scalar, point and id reads above ignore their own results; this check catches their
    // failures before the next item is read.
    if (filer->filerStatus() != Acad::eOk) return fail(filer->filerStatus());
  }
  acutRelRb(m_items);
  m_items = head;
  m_xlate = xlate;
  m_merge = static_cast<AcDb::DuplicateRecordCloning>(merge);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbXrecord");
  filer->writeInt16(280, static_cast<std::int16_t>(m_merge));
  for (const resbuf* p = m_items; p; p = p->rbnext) {
    es = filer->writeItem(*p);
    if (es != Acad::eOk) return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDbXrecord")) return Acad::eBadDxfSequence;
  resbuf rb;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool first = true;
  while (filer->readItem(&rb) == Acad::eOk) {
    // Only the very first item can be the merge style, as dxfOutFields writes it ahead of the
    // chain. From 280 1, 280 5, 70 3 the style becomes 1 and the chain holds 280 5 and 70 3.
    if (first && rb.restype == 280) {
      m_merge = static_cast<AcDb::DuplicateRecordCloning>(rb.resval.rint);
      first = false;
      continue;
    }
    first = false;
    // The same rb is filled again on each read, so the chain takes a copy of it.
    resbuf* c = acutCopyRb(&rb);
    if (!c || !acceptable(c)) {
      acutRelRb(c);
      acutRelRb(head);
      return c ? Acad::eInvalidDxfCode : Acad::eOutOfMemory;
    }
    *tail = c;
    tail = &c->rbnext;
  }
  acutRelRb(m_items);
  m_items = head;
  return filer->filerStatus();
}

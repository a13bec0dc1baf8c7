// Proxies of objects and entities whose class is not registered.
#include "Host/AcDbProxyObject.h"

#include "DbInternal.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACAD_PROXY_OBJECT, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACAD_PROXY_ENTITY, ObjectDBX Classes)

using Kind = AcDbMemFiler::Kind;

Acad::ErrorStatus AcDbProxyData::readFrom(AcDbDwgFiler* filer) {
  auto* mem = dynamic_cast<AcDbMemFiler*>(filer);
  if (!mem) return Acad::eNotAllowedForThisProxy;
  items = mem->takeRemaining();
  return mem->filerStatus();
}

Acad::ErrorStatus AcDbProxyData::writeTo(AcDbDwgFiler* filer) const {
  if (auto* mem = dynamic_cast<AcDbMemFiler*>(filer)) {
    mem->writeItems(items);
    return mem->filerStatus();
  }
  for (const AcDbMemFiler::Item& it : items) {
    switch (it.kind) {
      case Kind::kBool: filer->writeBool(it.i != 0); break;
      case Kind::kInt8: filer->writeInt8(static_cast<std::int8_t>(it.i)); break;
      case Kind::kInt16: filer->writeInt16(static_cast<std::int16_t>(it.i)); break;
      case Kind::kInt32: filer->writeInt32(static_cast<std::int32_t>(it.i)); break;
      case Kind::kInt64: filer->writeInt64(it.i); break;
      case Kind::kUInt8: filer->writeUInt8(static_cast<std::uint8_t>(it.i)); break;
      case Kind::kUInt16: filer->writeUInt16(static_cast<std::uint16_t>(it.i)); break;
      case Kind::kUInt32: filer->writeUInt32(static_cast<std::uint32_t>(it.i)); break;
      case Kind::kUInt64: filer->writeUInt64(static_cast<std::uint64_t>(it.i)); break;
      case Kind::kDouble: filer->writeDouble(it.d[0]); break;
      case Kind::kString: filer->writeString(it.s); break;
      case Kind::kBytes: filer->writeBytes(it.s.data(), it.s.size()); break;
      case Kind::kBinaryChunk: filer->writeBinaryChunk(it.s.data(), it.s.size()); break;
      case Kind::kPoint2d: filer->writePoint2d(AcGePoint2d(it.d[0], it.d[1])); break;
      case Kind::kPoint3d: filer->writePoint3d(AcGePoint3d(it.d[0], it.d[1], it.d[2])); break;
      case Kind::kVector2d: filer->writeVector2d(AcGeVector2d(it.d[0], it.d[1])); break;
      case Kind::kVector3d: filer->writeVector3d(AcGeVector3d(it.d[0], it.d[1], it.d[2])); break;
      case Kind::kHandle: filer->writeAcDbHandle(AcDbHandle(static_cast<std::uint64_t>(it.i))); break;
      case Kind::kHardOwnershipId: filer->writeHardOwnershipId(it.id); break;
      case Kind::kSoftOwnershipId: filer->writeSoftOwnershipId(it.id); break;
      case Kind::kHardPointerId: filer->writeHardPointerId(it.id); break;
      case Kind::kSoftPointerId: filer->writeSoftPointerId(it.id); break;
    }
  }
  return filer->filerStatus();
}

template <class Base>
Acad::ErrorStatus AcDbProxyOf<Base>::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = Base::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return m_data.readFrom(filer);
}

template <class Base>
Acad::ErrorStatus AcDbProxyOf<Base>::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = Base::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return m_data.writeTo(filer);
}

template class AcDbProxyOf<AcDbObject>;
template class AcDbProxyOf<AcDbEntity>;

AcRxObject* AcDbProxyObject::clone() const {
  auto* copy = AcDbProxyObject::cast(AcDbObject::clone());
  if (copy) copy->m_data = m_data;
  return copy;
}

AcRxObject* AcDbProxyEntity::clone() const {
  auto* copy = AcDbProxyEntity::cast(AcDbEntity::clone());
  if (copy) copy->m_data = m_data;
  return copy;
}

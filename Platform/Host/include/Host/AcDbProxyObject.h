#pragma once
// Proxies: objects of a class that no loaded module registered, kept from a
// drawing as they were read. A proxy remembers the class name, its DXF and
// application names and its parent chain, and files the data it was read
// with back out unchanged, so saving the drawing loses nothing. A proxy
// entity is an AcDbEntity (its layer, colour, ... are its own and editable);
// the rest of its data cannot be changed.
//
// A drawing is read with proxies only for classes that are missing when it
// is read; a module registered later does not turn them back into objects
// of its class until the drawing is read again.
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbMemFiler.h"

// What a proxy keeps of its original class and data.
struct AcDbProxyData {
  std::string className, dxfName, appName;
  std::vector<std::string> parents;  // parent, grandparent, ... up to AcDbObject
  std::vector<AcDbMemFiler::Item> items;

  // Reads every item left in a memory filer (eNotAllowedForThisProxy from
  // another filer); writes them back through any filer.
  Acad::ErrorStatus readFrom(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeTo(AcDbDwgFiler* filer) const;
};

// What a proxy adds to the class it is filed as (AcDbObject or AcDbEntity):
// the kept names and data, filed after the base class's own fields.
template <class Base>
class AcDbProxyOf : public Base {
 public:
  const char* originalClassName() const { return m_data.className.c_str(); }
  const char* originalDxfName() const { return m_data.dxfName.c_str(); }
  const char* originalAppName() const { return m_data.appName.c_str(); }
  AcDbProxyData& proxyData() { return m_data; }
  const AcDbProxyData& proxyData() const { return m_data; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  AcDbProxyData m_data;
};

extern template class AcDbProxyOf<AcDbObject>;
extern template class AcDbProxyOf<AcDbEntity>;

class AcDbProxyObject : public AcDbProxyOf<AcDbObject> {
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);

 public:
  // A copy that keeps the original class too.
  AcRxObject* clone() const override;
};

class AcDbProxyEntity : public AcDbProxyOf<AcDbEntity> {
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

 public:
  AcRxObject* clone() const override;
};

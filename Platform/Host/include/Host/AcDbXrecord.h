#pragma once
// Xrecords: a chain of (DXF group code, value) items kept as an object,
// usually in a dictionary. Any group code 0-4999 that has a value kind is
// accepted (entity-name codes 330-369 carry object ids: they are saved as
// handles and come back as the ids of the reopened drawing).
#include "Host/AcDbObject.h"

class AcDbXrecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbXrecord);

 public:
  AcDbXrecord();
  ~AcDbXrecord() override;

  // A new copy of the items (null when there are none); the caller frees it
  // with acutRelRb.
  Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the items with a copy of the chain starting at `rb`: refused
  // (eInvalidResBuf, nothing changed) when a node does not fit its code or a
  // code is not a group code with a value.
  Acad::ErrorStatus setFromRbChain(const resbuf& rb, AcDbDatabase* auxDb = nullptr);
  // Empties the item chain.
  Acad::ErrorStatus clear();
  bool isEmpty() const { return m_items == nullptr; }

  bool isXlateReferences() const { return m_xlate; }
  void setXlateReferences(bool translate);
  AcDb::DuplicateRecordCloning mergeStyle() const { return m_merge; }
  void setMergeStyle(AcDb::DuplicateRecordCloning style);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  resbuf* m_items = nullptr;
  bool m_xlate = true;
  AcDb::DuplicateRecordCloning m_merge = AcDb::kDrcIgnore;
};

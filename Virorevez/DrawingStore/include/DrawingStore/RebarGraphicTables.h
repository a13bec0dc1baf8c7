#pragma once
// Rebar-graphic parameter tables on drawing objects, and the operations that
// move them between an object and TableCache data sets.
//   "MTJCTableData" (rafts) and "LiangGraphiGJData" (beams): one table row
//   per stored cell of a data set: ParmRow (data set row from 0), ParmName
//   (field name), ParmValue (the cell's text).
//   "KGJData": one table row per data set of a component's rebar-graphic
//   definition: ParmName (the kind), ParmValue (the set as a byte block).
// Results are 1 for success and 0 for failure. A store builds the new table
// completely before it replaces the stored one, so a failed store leaves the
// object's earlier table as it was.
#include <string>

#include "DrawingStore/CArxDbgTableData.h"
#include "Host/AcDbObjectId.h"
#include "TableCache/NDbDataSet.h"

class AcDbObject;
class NDataModelDataSet;

namespace QnData {

class CMTJCGraphiGJData : public CArxDbgTableData {
 public:
  static const std::string MTJCTableData, ParmRow, ParmName, ParmValue;
  CMTJCGraphiGJData() { initFields(); }
  bool initFields() override;
};

class CLiangGraphiGJData : public CArxDbgTableData {
 public:
  static const std::string LiangGraphiGJData, ParmRow, ParmName, ParmValue;
  CLiangGraphiGJData() { initFields(); }
  bool initFields() override;
};

class CQnKGJData : public CArxDbgTableData {
 public:
  static const std::string KGJDataTable, ParmName, ParmValue;
  CQnKGJData() { initFields(); }
  bool initFields() override;
};

// A data set of two text fields.
class CMTJCXDataset : public NDbDataSet {
 public:
  static const std::string Field_TFGZM, Field_TFFPXS;
  ~CMTJCXDataset() override;
  int InitFieldStr() override;
};

class CMTJCGraphiGJDataOp {
 public:
  static int GetDataFrom(AcDbObjectId id, NDataModelDataSet* set);
  static int GetDataFrom(AcDbObject* obj, NDataModelDataSet* set);
  // Empty text: the cell's row goes; a missing cell is added even for an
  // empty text. Then the table is saved.
  static int SetDataToObj(AcDbObjectId id, int row, const std::string& field, const std::string& text);

 private:
  CMTJCGraphiGJDataOp() = default;
  ~CMTJCGraphiGJDataOp() = default;
  static int FillDataSet(const CArxDbgHandle& table, NDataModelDataSet* set);
};

class CLiangGraphiGJDataOp_Update {
 public:
  static int GetDataFrom(AcDbObjectId id, NDataModelDataSet*& set);
  static int GetDataFrom(AcDbObject* obj, NDataModelDataSet*& set);
  static int GetDataFrom(AcDbObjectId id, int row, const std::string& field, std::string& text);
  // As the raft form, but a missing cell is added only for a non-empty text.
  static int SetDataToObj(AcDbObjectId id, int row, const std::string& field, const std::string& text);
  static int ClearData(AcDbObjectId id);
  static int ClearData(AcDbObject* obj);
  // Stores every non-empty cell (leading blanks trimmed) of the set in place
  // of the object's table. Without a set: 0, the table unchanged.
  static int FillObjFrom(AcDbObjectId id, NDataModelDataSet* set);
  static int FillObjFrom(AcDbObject* obj, NDataModelDataSet* set);

 private:
  CLiangGraphiGJDataOp_Update() = default;
  ~CLiangGraphiGJDataOp_Update() = default;
  static int FillDataSet(const CArxDbgHandle& table, NDataModelDataSet* set);
  static CArxDbgHandle BuildFrom(NDataModelDataSet* set);
};

class CQnKGJDataOp {
 public:
  static const std::string Parm_Component, Parm_GraphicMap, Parm_VectorGraphic, Parm_GJGraphicVector,
      Parm_OwnZodaRoz;

  CQnKGJDataOp() = default;
  virtual ~CQnKGJDataOp() = default;

  // Rebuilds the stored sets, one per kind. Ownership, per pointer: a null
  // pointer whose kind is stored receives a new set that the caller owns
  // and deletes; a pointer that holds the caller's set keeps pointing at it,
  // and that set is reset and filled from the stored kind (it stays the
  // caller's); a kind that is not stored leaves its pointer as it was. On
  // any failure (no table, a row of an unknown kind, a block that does not
  // read) the answer is 0 and no pointer and no caller's set is touched:
  // what the call made is freed. An object without the table answers 1.
  int GetDataFrom(AcDbObjectId id, NDataModelDataSet*& component, NDataModelDataSet*& graphicMap,
                  NDataModelDataSet*& vectorGraph, NDataModelDataSet*& vectorGraphics,
                  NDataModelDataSet*& ownZodaRoz);
  // Stores the five sets (all must be given) in place of the object's table.
  int SetDataToObj(AcDbObjectId id, NDataModelDataSet* component, NDataModelDataSet* graphicMap,
                   NDataModelDataSet* vectorGraph, NDataModelDataSet* vectorGraphics,
                   NDataModelDataSet* ownZodaRoz);
  int ClearData(AcDbObjectId id);

 protected:
  int SetToArxDbg(const CArxDbgHandle& table, const std::string& kind, NDataModelDataSet* set);
  int FillComponentDataSet(const unsigned char* block, int length, NDataModelDataSet*& set);
  int FillGraphicMapDataSet(const unsigned char* block, int length, NDataModelDataSet*& set);
  int FillVectorGraphicDataSet(const unsigned char* block, int length, NDataModelDataSet*& set);
  int FillGJGraphicVectorDataSet(const unsigned char* block, int length, NDataModelDataSet*& set);
  int FillOwnZodaRozDataSet(const unsigned char* block, int length, NDataModelDataSet*& set);
};

}  // namespace QnData

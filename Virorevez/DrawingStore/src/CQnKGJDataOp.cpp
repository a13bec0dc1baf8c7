#include <memory>
#include <vector>

#include "DrawingStore/RebarGraphicTables.h"
#include "ProjectDb/ProjectTables.h"
#include "TableCache/CQN_StorageDataSet.h"
#include "TableCache/NDataModelDataSet.h"

namespace QnData {

const std::string CQnKGJDataOp::Parm_Component = "Parm_Component";
const std::string CQnKGJDataOp::Parm_GraphicMap = "Parm_GraphicMap";
const std::string CQnKGJDataOp::Parm_VectorGraphic = "Parm_VectorGraphic";
const std::string CQnKGJDataOp::Parm_GJGraphicVector = "Parm_GJGraphicVector";
const std::string CQnKGJDataOp::Parm_OwnZodaRoz = "Parm_OwnZodaRoz";

namespace {

// A new empty set with the fields of the layout, filled from the block.
// The project database defines the component and vector-graph layouts; the
// other kinds take their fields from the block itself.
int rebuild(NDataModelDataSet* layout, const unsigned char* block, int length, NDataModelDataSet*& set) {
  std::unique_ptr<NDataModelDataSet> owned(layout);
  NDbDataSet* fresh = nullptr;
  if (layout) {
    if (auto* db = dynamic_cast<NDbDataSet*>(layout)) db->InitFieldStr();
    fresh = CQnSpecialDataSetOpr::GetNDbDataSet(*layout);
  } else {
    fresh = new NDbDataSet();
  }
  set = fresh;
  if (!fresh) return 0;
  return CQN_StorageDataSet::Buffer2DataSet(fresh, block, length, 0);
}

}  // namespace

int CQnKGJDataOp::FillComponentDataSet(const unsigned char* block, int length, NDataModelDataSet*& set) {
  return rebuild(new CProject_ComponentsTable(), block, length, set);
}

int CQnKGJDataOp::FillGraphicMapDataSet(const unsigned char* block, int length, NDataModelDataSet*& set) {
  return rebuild(nullptr, block, length, set);
}

int CQnKGJDataOp::FillVectorGraphicDataSet(const unsigned char* block, int length, NDataModelDataSet*& set) {
  return rebuild(new CSysVectorGraphTable(), block, length, set);
}

int CQnKGJDataOp::FillGJGraphicVectorDataSet(const unsigned char* block, int length, NDataModelDataSet*& set) {
  return rebuild(nullptr, block, length, set);
}

int CQnKGJDataOp::FillOwnZodaRozDataSet(const unsigned char* block, int length, NDataModelDataSet*& set) {
  return rebuild(nullptr, block, length, set);
}

int CQnKGJDataOp::GetDataFrom(AcDbObjectId id, NDataModelDataSet*& component, NDataModelDataSet*& graphicMap,
                              NDataModelDataSet*& vectorGraph, NDataModelDataSet*& vectorGraphics,
                              NDataModelDataSet*& ownZodaRoz) {
  CArxDbgHandle table = LoadArxDbgTable<CQnKGJData>(id);
  if (!table.get()) return 0;
  using Fill = int (CQnKGJDataOp::*)(const unsigned char*, int, NDataModelDataSet*&);
  struct Kind {
    const std::string& name;
    Fill fill;
    NDataModelDataSet*& out;
    std::unique_ptr<NDataModelDataSet> made;  // rebuilt by this call
    std::vector<unsigned char> block;         // the stored block it came from
  } kinds[] = {
      {Parm_Component, &CQnKGJDataOp::FillComponentDataSet, component, nullptr, {}},
      {Parm_GraphicMap, &CQnKGJDataOp::FillGraphicMapDataSet, graphicMap, nullptr, {}},
      {Parm_VectorGraphic, &CQnKGJDataOp::FillVectorGraphicDataSet, vectorGraph, nullptr, {}},
      {Parm_GJGraphicVector, &CQnKGJDataOp::FillGJGraphicVectorDataSet, vectorGraphics, nullptr, {}},
      {Parm_OwnZodaRoz, &CQnKGJDataOp::FillOwnZodaRozDataSet, ownZodaRoz, nullptr, {}},
  };
  // Everything is rebuilt into sets of this call first; the caller's
  // pointers and sets change only once every row has been read.
  for (int i = 0; i < table->getRowCount(); ++i) {
    const std::string name = table->getString(CQnKGJData::ParmName, i);
    Kind* kind = nullptr;
    for (Kind& k : kinds)
      if (k.name == name) kind = &k;
    if (!kind) return 0;
    unsigned char* block = nullptr;
    int length = 0;
    table->getBinary(CQnKGJData::ParmValue, i, block, length);
    NDataModelDataSet* set = nullptr;
    const int got = (this->*kind->fill)(block, length, set);
    std::unique_ptr<NDataModelDataSet> made(set);
    std::vector<unsigned char> bytes(block, block + (block ? length : 0));
    delete[] block;
    if (!got || !made) return 0;
    kind->made = std::move(made);  // a later row of the same kind wins
    kind->block = std::move(bytes);
  }
  for (Kind& k : kinds) {
    if (!k.made) continue;
    if (!k.out) {
      k.out = k.made.release();
    } else {
      // The caller's own set is reset and filled in place and stays theirs.
      CQN_StorageDataSet::Buffer2DataSet(k.out, k.block.data(), static_cast<int>(k.block.size()), 1);
    }
  }
  return 1;
}

int CQnKGJDataOp::SetToArxDbg(const CArxDbgHandle& table, const std::string& kind, NDataModelDataSet* set) {
  unsigned char* block = nullptr;
  int length = 0;
  if (!CQN_StorageDataSet::DataSet2Buffer(set, block, length)) return 0;
  const int r = table->addRow();
  table->setString(CQnKGJData::ParmName, r, kind);
  const bool ok = table->setBinary(CQnKGJData::ParmValue, r, block, length);
  CQN_StorageDataSet::FreeBuffer(block);
  return ok ? 1 : 0;
}

int CQnKGJDataOp::SetDataToObj(AcDbObjectId id, NDataModelDataSet* component, NDataModelDataSet* graphicMap,
                               NDataModelDataSet* vectorGraph, NDataModelDataSet* vectorGraphics,
                               NDataModelDataSet* ownZodaRoz) {
  if (!id.isValid()) return 0;
  const std::pair<const std::string*, NDataModelDataSet*> kinds[] = {
      {&Parm_Component, component},         {&Parm_GraphicMap, graphicMap}, {&Parm_VectorGraphic, vectorGraph},
      {&Parm_GJGraphicVector, vectorGraphics}, {&Parm_OwnZodaRoz, ownZodaRoz}};
  // The new table is built whole before it replaces the stored one.
  CArxDbgHandle table(new CQnKGJData());
  for (const auto& [kind, set] : kinds)
    if (!set || !SetToArxDbg(table, *kind, set)) return 0;
  return SaveArxDbgTable(table, id);
}

int CQnKGJDataOp::ClearData(AcDbObjectId id) { return SaveArxDbgTable(CArxDbgHandle(new CQnKGJData()), id); }

}  // namespace QnData

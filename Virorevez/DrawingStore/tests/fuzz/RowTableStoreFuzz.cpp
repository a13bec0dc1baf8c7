// Fuzzes the row-table store: the input is decoded into chains of result
// buffers stored on an object of a fresh drawing (a header and rows, or any
// other entries), then loaded as a table, changed, saved and loaded back.
// A save that succeeds must store the table as saved; a save that fails must
// leave the stored table as it was.
//
// Input: byte 0 picks the container (bit 0: extended data, else xrecords) and
// the changes made before the save (bits 1-4); then chains, each a node
// count (low 4 bits) followed by that many nodes: a code selector byte and
// the value (texts: a length byte and the bytes, or an index into names the
// table uses when the length byte has its high bit set).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../DemoTable.h"
#include "ResbufDecoder.h"
#include "DrawingStore/CArxDbgTableData.h"
#include "DrawingStore/CConArxDbg.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcutPrint.h"

using namespace QnData;
using fuzzrb::Reader;
using fuzzrb::decodeNode;

namespace {

// What a reader sees of a table: the typed value of every field per row.
std::string snapshot(const CArxDbgHandle& t) {
  std::string s = std::to_string(t->getRowCount());
  for (int i = 0; i < t->getRowCount(); ++i) {
    int n = 0;
    double d = 0;
    std::string text;
    std::vector<std::string> arr;
    unsigned char* bytes = nullptr;
    int len = 0;
    s += "|" + (t->getInteger("N", i, n) ? std::to_string(n) : "-");
    s += "," + (t->getDouble("D", i, d) ? std::to_string(d) : "-");
    s += "," + (t->getString("T", i, text) ? text : "-");
    s += "," + (t->getArray("A", i, arr) ? std::to_string(arr.size()) : "-");
    for (const auto& a : arr) s += ":" + a;
    s += "," + (t->getBinary("B", i, bytes, len) ? std::string(reinterpret_cast<char*>(bytes), len) : "-");
    delete[] bytes;
  }
  return s;
}

// The table a reader loads now; "" when none loads.
std::string stored(const CConArxDbg& con) {
  CArxDbgHandle t(new Demo());
  return (con << t) ? snapshot(t) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  Reader in{data, data + size};
  const uint8_t flags = in.byte();

  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  AcutPrintSink previous = acutSetPrintSink([](const std::string&) {});
  AcDbObjectId id;
  {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
  }
  std::unique_ptr<CConArxDbg> con;
  if (flags & 1)
    con = std::make_unique<CConArxDbgXData>(id);
  else
    con = std::make_unique<CConArxDbgXrecond>(id);

  for (int chains = 0; in.more() && chains < 16; ++chains) {
    const int count = in.byte() & 0x0F;
    ArxDbgRbList chain;
    for (int i = 0; i < count && in.more(); ++i) chain.addTail(decodeNode(in));
    const resbuf* first = chain.data();
    if (first && first->restype == 1001 && first->resval.rstring)
      con->setData(first->resval.rstring, first);
  }

  const std::string before = stored(*con);
  CArxDbgHandle t(new Demo());
  *con << t;
  if (flags & 2) t->removeRow(0);
  if (flags & 4) {
    const int r = t->addRow();
    t->setInteger("N", r, 7);
    t->setString("T", r, std::string(300, 't'));
    t->setArray("A", r, {"x", "y"});
    const std::string bytes(300, 'b');
    t->setBinary("B", r, bytes.data(), static_cast<int>(bytes.size()));
  }
  if (flags & 8) t->insertRow(1);
  if (flags & 16) t->setInteger("N", 0, 42);

  const bool saved = *con >> t;
  const std::string after = stored(*con);
  if (saved && after != snapshot(t)) std::abort();  // the save lost or mixed rows
  if (!saved && after != before) std::abort();      // a failed save changed the stored table

  acutSetPrintSink(previous);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return 0;
}

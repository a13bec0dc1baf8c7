#pragma once
// A fresh drawing as the working database, a few lines in model space, and
// the command-line output captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcutPrint.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    previous = acutSetPrintSink([this](const std::string& t) { out += t; });
  }
  void TearDown() override {
    acutSetPrintSink(previous);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  AcDbObjectId AddLine(double x = 0) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 1, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    return id;
  }

  // The output printed since the last call.
  std::string TakeOut() {
    std::string t;
    t.swap(out);
    return t;
  }

  std::unique_ptr<AcDbDatabase> db;
  std::string out;
  AcutPrintSink previous;
};

#include <fmt/format.h>

#include "Host/AdsDef.h"

// Holds the stored entry of that name open for read, so that it cannot be
// written; null when there is none.
inline AcDbObject* HoldEntry(AcDbObjectId id, const char* name) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId dictId = obj->extensionDictionary();
  obj->close();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObject* held = nullptr;
  dict->getAt(name, held, AcDb::kForRead);
  dict->close();
  return held;
}

// A chain as "code:value" tokens, e.g. "1001:APP 1070:3 1040:2.5".
inline std::string ChainText(const resbuf* rb) {
  std::string s;
  for (; rb; rb = rb->rbnext) {
    if (!s.empty()) s += ' ';
    s += std::to_string(rb->restype) + ":";
    switch (rb->restype) {
      case 1070: s += std::to_string(rb->resval.rint); break;
      case 1071: s += std::to_string(rb->resval.rlong); break;
      case 1040: case 1041: case 1042: s += fmt::format("{:g}", rb->resval.rreal); break;
      case 1010: case 1011: case 1012: case 1013:
        s += fmt::format("({:g},{:g},{:g})", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
      case 1004: s += fmt::format("#{}", rb->resval.rbinary.clen); break;
      default: s += rb->resval.rstring ? rb->resval.rstring : "(null)"; break;
    }
  }
  return s;
}

#pragma once
// A small row table with one field of every kind, for the tests and the fuzz
// target of the row-table store.
#include "DrawingStore/CArxDbgTableData.h"

class Demo : public QnData::CArxDbgTableData {
 public:
  Demo() { initFields(); }
  bool initFields() override {
    addField("N", 1071);
    addField("D", 1040);
    addField("T", 1000);
    addField("A", 1002);
    addField("B", 1004);
    setTableName("Demo");
    return true;
  }
};

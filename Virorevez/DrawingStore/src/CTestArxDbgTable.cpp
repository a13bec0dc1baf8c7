#include "DrawingStore/CTestArxDbgTable.h"

#include <fmt/format.h>

#include "DrawingStore/CConArxDbg.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdSelectionSet.h"
#include "ToolChest/QnCommon.h"

namespace QnData {

const std::string kTestField1 = "Test1";
const std::string kTestField2 = "Test2";

namespace {
constexpr const char* kSourceFile = "C:\\SysDefRule.xml";
constexpr const char* kOutputFile = "C:\\test1.xml";
}  // namespace

bool CTestArxDbgTable::initFields() {
  addField(kTestField1, 1000);
  addField(kTestField2, 1002);
  setTableName("CTestArxDbgTableTable");
  return true;
}

void TestDbgCommand() {
  AcDbObjectId id;
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    ads_name ent;
    if (acedSSName(ss, 0, ent) == RTNORM) acdbGetObjectId(id, ent);
    acedSSFree(ss);
  }
  // Each failure is named on the command line; without an object there is
  // nothing to load or save.
  if (!id.isValid()) {
    acutPrintf("\nTESTD: no object selected.");
    return;
  }

  std::string text;
  if (!qncommon::GetFileContent(kSourceFile, text))
    acutPrintf("\nTESTD: cannot read %s; the rows get an empty text.", kSourceFile);

  CConArxDbgXrecond container(id);
  CArxDbgHandle table(new CTestArxDbgTable());
  if (!(container << table)) {
    // A stored table that is refused (its header lists itself or a row
    // twice) stays as stored: writing the test rows would replace it.
    resbuf* stored = nullptr;
    const bool present = container.getData(table->getTableName(), stored) == 0;
    acutRelRb(stored);
    if (present) {
      acutPrintf("\nTESTD: the stored test table is not readable; it is left as stored.");
      return;
    }
  }

  if (table->getRowCount() == 0) {
    for (int i = 1; i <= 10; ++i) {
      const int r = table->addRow();
      table->setBlob(kTestField1, r, text);
      table->setArray(kTestField2, r, {fmt::format("testdbg_{}", i)});
    }
  } else {
    while (table->getRowCount() > 0) {
      std::string out;
      table->getBlob(kTestField1, 0, out);
      if (!qncommon::SaveFileContent(kOutputFile, out)) acutPrintf("\nTESTD: cannot write %s.", kOutputFile);
      std::vector<std::string> arr;
      table->getArray(kTestField2, 0, arr);
      table->removeRow(0);
    }
  }
  if (!(container >> table)) acutPrintf("\nTESTD: the test table could not be saved on the object.");

  for (int i = 0; i < table->getRowCount(); ++i) {
    std::string t1;
    std::vector<std::string> t2;
    table->getBlob(kTestField1, i, t1);
    table->getArray(kTestField2, i, t2);
  }
}

}  // namespace QnData

#pragma once
// The table the developer command TESTD stores on an entity: "Test1" a long
// text, "Test2" a text array; table name "CTestArxDbgTableTable".
#include <string>

#include "DrawingStore/CArxDbgTableData.h"

namespace QnData {

extern const std::string kTestField1;  // "Test1"
extern const std::string kTestField2;  // "Test2"

class CTestArxDbgTable : public CArxDbgTableData {
 public:
  CTestArxDbgTable() { initFields(); }
  bool initFields() override;
};

// The command TESTD: select an entity; when it holds no test rows, store ten
// rows ("Test1" the text of C:\SysDefRule.xml, "Test2" {"testdbg_<i>"});
// otherwise write each row's "Test1" to C:\test1.xml and remove the rows.
// Drive C: paths land in the data folder's temp. Reports nothing.
void TestDbgCommand();

}  // namespace QnData

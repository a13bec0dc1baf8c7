// "OutPutVector": every stored diagram written to a file, and "TESTDATASET",
// the check of the default-rule XML.
#pragma once

#include <string>

namespace bendviewer {

// A name from a table made fit to be one file or folder name inside its
// export folder: '/' and '\' become '_', and so does every ".." (a name
// cannot climb out of its folder).
std::string ExportFileName(const std::string& name);

// Writes the diagrams of the six passes below C:\temp (the data folder's
// temp\temp). 1 when every file was written; 0 after "文件创建失败!" was
// shown for a file that could not be made (the rest is not written).
int ExportAllDiagrams();

// The default-rule XML ("SysDefRule") read into three sets of component
// types, calculation items and rules; the row counts are handed back.
// Answers LoadJSGZXML's result.
int CheckDefaultRuleXml(int& comTypes, int& calItems, int& calRules);

}  // namespace bendviewer

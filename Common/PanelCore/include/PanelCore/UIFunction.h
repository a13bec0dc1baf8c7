// Free functions of the shared UI library: the suite's message box, two
// simple text dialogs, data-set lookups and traces, formula text helpers, a
// running-process test, the rebar shape-graphic builder slot and the
// resource-module scope guard.
//
// Text is UTF-8. Data sets are TableCache's; their rows are numbered from 1.
#pragma once

#include <string>
#include <vector>

#include "Ui/Resources.h"
#include "Ui/WinDef.h"
#include "Ui/WinUser.h"

class NDataModelDataSet;
class CQNGePoint2d;
class CMemFile;

namespace UIFunction {

// --- message box ------------------------------------------------------------
// A modal box over the active window. A null or empty caption becomes the
// short product name (config.ini [SoftInfo] SimSoftName, read at every call).
// Flags without an icon bit (mask 0x70) get MB_ICONWARNING; others pass as
// given. Answers what the box answered (IDOK, IDYES, ...; 0 on failure).
int QNMessageBox(qnui::TextRef text, qnui::TextRef caption = nullptr, UINT flags = 0);

// The flags QNMessageBox shows a box with (the icon rule above).
UINT QNMessageBoxFlags(UINT flags);

// --- simple dialogs ---------------------------------------------------------
// Shows the text in a read-only (enableEdit 0) or editable box; always 1.
int GetSimMsgDlg(std::string text, std::string caption, int enableEdit);
// Lets the user edit the text: 1 and the edited text on OK, else 0 and the
// text unchanged.
int GetSimTextDlg(std::string& text, std::string caption);

// --- data-set lookups ---------------------------------------------------------
// The row number (from 1) of a row whose field holds the key, or -1 (also
// for a null set or an unknown field). The forms without a sort flag, and the
// others with a non-zero flag, first make the field the set's only sort key
// (ascending) and sort the set, which keeps that order afterwards; with the
// flag 0 the set must already be in ascending order by the field.
int FindInt_DataSet(NDataModelDataSet* dataSet, const std::string& field, int key);
int FindInt_DataSet(NDataModelDataSet* dataSet, const std::string& field, int key, int sort);
int FindInt_DataSet(NDataModelDataSet* dataSet, int field, int key, int sort);
int FindString_DataSet(NDataModelDataSet* dataSet, const std::string& field,
                       const std::string& key);
int FindString_DataSet(NDataModelDataSet* dataSet, const std::string& field,
                       const std::string& key, int sort);
int FindString_DataSet(NDataModelDataSet* dataSet, int field, const std::string& key, int sort);

// Name-value tables: the first row (from row 1) whose name field equals the
// name exactly. Get: 1 and the value field's text, or 0 and `value` as it
// was. Set: the data set's result of writing the value, or 0 when no row has
// the name.
int GetDataSetParmName_ParmValue(NDataModelDataSet* dataSet, const std::string& nameField,
                                 const std::string& valueField, const std::string& name,
                                 std::string& value);
int SetDataSetParmName_ParmValue(NDataModelDataSet* dataSet, const std::string& nameField,
                                 const std::string& valueField, const std::string& name,
                                 const std::string& value);

// --- traces -----------------------------------------------------------------
// The set as one HTML table (header row of field names, then the rows);
// every field, texts as text and other fields as integers. 0 for a null set
// or a file that could not be written, else 1.
int TraceDataSet_HTML(NDataModelDataSet* dataSet, const std::string& path);
// The same with the given fields, every cell read as text.
int TraceDataSet_HTML(NDataModelDataSet* dataSet, const std::vector<std::string>& fields,
                      const std::string& path);
// The set as an aligned text table (line breaks inside cells removed), the
// file replaced. 0 for a null set or a file that could not be written, else 1.
int TraceDataSet_Txt(NDataModelDataSet* dataSet, const std::string& path);

// --- text -------------------------------------------------------------------
// For each input, the digits that follow the first occurrence of the prefix
// (empty when there are none or the prefix does not occur).
void StringCompositorArray(const std::vector<std::string>& input, const std::string& prefix,
                           std::vector<std::string>& output);
// Replaces whole-word occurrences of `word` in `formula`. Word characters
// are ASCII letters, '_' and '.'; everything else is a boundary.
void ReplaceJSGS(std::string& formula, const std::string& word, const std::string& replacement);
// The formula with PI, sin, cos, tan, ctan and sqrt written as the script
// engine's Math members ("Math." already present is kept once).
std::string NormalizeFormula(const std::string& formula);

// --- processes --------------------------------------------------------------
// 1 when a process with that id is running (a zombie does not count), else 0.
int CheckProcessRunMode(DWORD processId);

// --- rebar shape-graphic builder ---------------------------------------------
using BuildOwnGanJinVectorFun = int (*)(const std::vector<CQNGePoint2d*>& points,
                                        const std::vector<double>& values, int kind,
                                        const std::vector<std::string>& names,
                                        const std::vector<std::string>& texts, CMemFile* file);

// One process-wide slot; the first builder registered stays until it is
// unregistered.
class QN_LogicCallBackFun {
public:
    // 0 for a null builder, else 1 (an earlier builder is kept).
    static int RegistBuildOwnGanJinVectorCallBack(BuildOwnGanJinVectorFun builder);
    // 0 when the slot is empty, else clears it and answers 1.
    static int UnRegistBuildOwnGanJinVectorCallBack();
    // The builder's result, or 0 when none is registered.
    static int Do_BuildOwnGanJinVector(const std::vector<CQNGePoint2d*>& points,
                                       const std::vector<double>& values, int kind,
                                       const std::vector<std::string>& names,
                                       const std::vector<std::string>& texts, CMemFile* file);

private:
    static BuildOwnGanJinVectorFun s_pBuildOwnZodaRozVector;
};

// --- resource module scope ----------------------------------------------------
// Makes `module` the class library's current resource module for the life of
// the guard and restores the one that was current before.
class QNMfc_ResourceOverride {
public:
    explicit QNMfc_ResourceOverride(HINSTANCE module);
    ~QNMfc_ResourceOverride();
    QNMfc_ResourceOverride(const QNMfc_ResourceOverride&) = default;
    QNMfc_ResourceOverride& operator=(const QNMfc_ResourceOverride&) = default;

private:
    HINSTANCE m_hSaved;
};

}  // namespace UIFunction

namespace PanelCore {
// The shared UI library's own module handle (its dialog templates and the
// installation it finds its helper programs in).
HINSTANCE ModuleHandle();
}  // namespace PanelCore

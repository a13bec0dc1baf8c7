// The shape description text of a vector graph: six size items, each closed
// by ';' (length, width, height, name X, name Y, side information), then
// '$', the drawing-information rows as the row table's XML text, and, only
// for a formula that is not empty, '#' and the special formula:
//
//   "1000;200;300;X;Y;;$<rows XML>#L*2"
//
// An empty side information is the second ';' right before '$'.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;

namespace bendviewer {

// The format message both parsers show before the offending text.
inline constexpr const char* kFormatMessage = "配筋图信息符合规范,";

struct CVectorTextFields {
    std::string length, width, height, nameX, nameY, side;
};

// The text of the fields, the rows XML and (when not empty) the formula.
std::string ComposeVectorText(const CVectorTextFields& fields, const std::string& rowsXml,
                              const std::string& formula = std::string());

// Splits at `separator`; a separator standing right after another one, or at
// position 0, is no split point, and there is no empty last item:
// "a;;b" -> a | ;b, "a;b;" -> a | b, ";a;b" -> ;a;b, "" -> one empty item.
// Answers the item count.
int SplitByChar(const std::string& text, std::vector<std::string>& items, char separator);

struct CVectorTextParse {
    CVectorTextFields fields;
    std::string rowsXml;  // the rows part, when there is one
    bool hasRows = false;
    std::string formula;
    std::string message;  // a format error: the message to show; empty when none
};

// The parser of the vector graph dialog (splits with QnMfc::Fun::SplitCString).
// 1 when the text is well formed; 0 with `message` set (the fields filled so
// far stay).
int ParseGraphText(const std::string& text, CVectorTextParse& out);
// The parser of the drawing-information editor (splits with SplitByChar).
// 1 when well formed (an empty first part: nothing filled, still 1); 0 with
// `message` set.
int ParseEditorText(const std::string& text, CVectorTextParse& out);

// Takes the "#formula" part off the text and answers the formula ("" when
// there is none): everything after the first '#' that follows the first
// '$', as the shape record reads it (it refuses a '#' in the size items and
// the rows, and the rows XML writes no character reference).
std::string SplitOffFormula(std::string& text);

// The ids of the drawing-information rows follow the row numbers: a new row
// table (CProject_VectorBuildInfoTable, fields by InitFieldStr). The caller
// deletes it.
NDataModelDataSet* NewRowTable();

// The text through the shape record (CQNVectorEntityInfo) into the bytes of a
// VectorInfo blob: 1 with the bytes; 0 when the record refuses the text; -1
// when it makes no bytes of it.
int VectorTextToInfo(const std::string& text, std::vector<unsigned char>& bytes);
// A VectorInfo blob back to its shape description text: 1 with the text; 0
// (text empty) for bytes the record does not read or that hold nothing.
int VectorInfoToText(const unsigned char* data, int length, std::string& text);

}  // namespace bendviewer

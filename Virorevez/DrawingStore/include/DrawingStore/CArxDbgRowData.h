#pragma once
// One row of a named row table: the chain
//   [1001 row name][1070 1] then per written field [1000 field name][value]
// where a value is one item or a bracketed list [1002 "{"] items [1002 "}"].
// Fields are found at bracket depth 0 only, so text inside a list value is
// never taken for a field name.
#include <string>
#include <vector>

#include "DrawingStore/ArxDbgRbList.h"
#include "DrawingStore/ArxDbgXdataList.h"

namespace QnData {

class CArxDbgRowData {
 public:
  // A new row [1001 name][1070 1].
  explicit CArxDbgRowData(const std::string& rowName);
  // Adopts a chain read from a drawing.
  explicit CArxDbgRowData(resbuf* chain);
  CArxDbgRowData(const CArxDbgRowData&) = delete;
  CArxDbgRowData& operator=(const CArxDbgRowData&) = delete;
  virtual ~CArxDbgRowData() = default;

  const resbuf* data() const { return m_chain.data(); }
  std::string name() const;
  // Replaces the text of the first item.
  bool rename(const std::string& rowName);

  // The field's name item, null when absent.
  resbuf* findField(const std::string& field) const;
  // Removes the name and its value; false when absent.
  bool removeField(const std::string& field);

  // One-item values of a code (1071, 1040, 1070, 1041, 1042, 1003, 1005,
  // 1010...): a write overwrites a value of that code in place, leaves one of
  // another code unchanged, adds the value after a bare name or appends
  // [1000 name][value] for a new field.
  bool getItem(const std::string& field, int code, resbuf& value) const;
  // False when the field holds a value of another kind (left unchanged).
  bool setItem(const std::string& field, const resbuf& value);

  // A one-item text, or a list of texts read as their concatenation.
  bool getString(const std::string& field, std::string& text) const;
  // Texts of more than 250 characters are written as long texts.
  bool setString(const std::string& field, const std::string& text);
  // Always a list of chunks of at most 250 characters.
  void setBlob(const std::string& field, const std::string& text);
  bool getBlob(const std::string& field, std::string& text) const;

  // A copy of a list value, brackets removed.
  bool getList(const std::string& field, ArxDbgXdataList& list) const;
  // Removes the field and appends [1000 name][1002 "{"] items [1002 "}"].
  void setList(const std::string& field, const ArxDbgXdataList& list);
  // Moves a list value out of the row (the field goes with it).
  bool detachList(const std::string& field, ArxDbgXdataList& list);

  // Bytes as a list of 1004 chunks of 250 bytes; a new block (delete[]).
  bool getBinary(const std::string& field, unsigned char*& data, int& length) const;
  void setBinary(const std::string& field, const void* data, int length);

 private:
  resbuf* valueEnd(resbuf* nameItem) const;
  bool listBounds(const std::string& field, resbuf*& begin, resbuf*& end) const;
  ArxDbgRbList m_chain;
};

// Splits a text into chunks of at most `size` characters (code points); an
// empty text gives no chunk.
std::vector<std::string> SplitTextChunks(const std::string& text, std::size_t size);
// The number of characters (code points) of a UTF-8 text.
std::size_t TextLength(const std::string& text);

}  // namespace QnData

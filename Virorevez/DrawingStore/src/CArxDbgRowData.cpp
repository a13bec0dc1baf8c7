/*
 * Stores one row as a resbuf chain: a 1001 node with the row name, a 1070 node holding 1, then the
 * fields. A field is a 1000 node with its name, followed by one value node or by a list between
 * 1002 braces. findField is the entry for reads and writes, and valueEnd tells how far a field
 * reaches. Texts over 250 characters and all binary data are cut into pieces and kept as lists,
 * which getString, getBlob and getBinary join again.
 */
#include "DrawingStore/CArxDbgRowData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DrawingStore/ArxDbgChain.h"
#include "ToolChest/StringBuilder.h"

namespace QnData {

namespace {

constexpr std::size_t kChunk = 250;

// In UTF-8 the bytes after the first of a character have the top bits 10; other bytes start a
// character.
bool isLead(unsigned char c) { return (c & 0xC0) != 0x80; }

}  // namespace

// Counts characters, not bytes: a two-byte UTF-8 letter counts once.
std::size_t TextLength(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if (isLead(c)) ++n;
  return n;
}

// Cuts only where a character starts, so no multi-byte character is split. With size 2, "abcde"
// gives "ab", "cd" and "e". An empty text gives no pieces.
std::vector<std::string> SplitTextChunks(const std::string& text, std::size_t size) {
  std::vector<std::string> chunks;
  std::size_t start = 0, count = 0;
  // The index runs one past the last byte so that a full final piece is closed inside the loop;
  // "abcd" with size 2 then leaves no empty rest.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool boundary = i == text.size() || isLead(static_cast<unsigned char>(text[i]));
    if (!boundary) continue;
    if (count == size) {
      chunks.push_back(text.substr(start, i - start));
      start = i;
      count = 0;
    }
    if (i < text.size()) ++count;
  }
  if (start < text.size()) chunks.push_back(text.substr(start));
  return chunks;
}

CArxDbgRowData::CArxDbgRowData(const std::string& rowName) {
  m_chain.addTail(newTextNode(1001, rowName));
  resbuf* version = acutNewRb(1070);
  if (version) version->resval.rint = 1;
  m_chain.addTail(version);
}

// Takes ownership of the chain.
CArxDbgRowData::CArxDbgRowData(resbuf* chain) : m_chain(chain) {}

std::string CArxDbgRowData::name() const {
  const resbuf* first = m_chain.data();
  return first && first->restype == 1001 && first->resval.rstring ? first->resval.rstring : "";
}

bool CArxDbgRowData::rename(const std::string& rowName) {
  resbuf* first = m_chain.data();
  if (!first || first->restype != 1001) return false;
  return setNodeText(first, rowName);
}

// Returns the node with the field's name, not its value. A row whose second node is not a 1070
// holding 1 appears to have no fields. The search starts behind that node, so the row name is
// never taken for a field.
resbuf* CArxDbgRowData::findField(const std::string& field) const {
  resbuf* first = m_chain.data();
  if (!first || !first->rbnext) return nullptr;
  resbuf* version = first->rbnext;
  if (version->restype != 1070 || version->resval.rint != 1) return nullptr;
  return findTopLevelKey(version->rbnext, 1000, [&field](const resbuf& rb) {
    return rb.resval.rstring && field == rb.resval.rstring;
  });
}

// Gives the last node of the field: the name itself when nothing follows, the single value, or the
// closing brace of a list. Null means the list is not closed.
resbuf* CArxDbgRowData::valueEnd(resbuf* nameItem) const {
  resbuf* value = nameItem->rbnext;
  if (!value) return nameItem;
  if (!isListBegin(value)) return value;
  return listEndFrom(value);
}

bool CArxDbgRowData::removeField(const std::string& field) {
  resbuf* nameItem = findField(field);
  if (!nameItem) return false;
  resbuf* end = valueEnd(nameItem);
  if (!end) end = m_chain.last();  // an unclosed list runs to the end
  if (resbuf* cut = m_chain.detach(nameItem, end)) acutRelRb(cut);
  return true;
}

// The struct is copied as it stands, so a text or binary pointer in value still belongs to the row
// and must not be freed by the caller. The link is cleared to keep the rest of the chain out of
// reach.
bool CArxDbgRowData::getItem(const std::string& field, int code, resbuf& value) const {
  resbuf* nameItem = findField(field);
  if (!nameItem || !nameItem->rbnext || nameItem->rbnext->restype != code) return false;
  value = *nameItem->rbnext;
  value.rbnext = nullptr;
  return true;
}

// An existing value keeps its code: a value with a different code is refused. A missing field is
// added at the end of the row as a name and a value.
bool CArxDbgRowData::setItem(const std::string& field, const resbuf& value) {
  resbuf* nameItem = findField(field);
  if (nameItem && nameItem->rbnext) {
    resbuf* old = nameItem->rbnext;
    if (old->restype != value.restype) return false;
    if (valueKindOfCode(value.restype) == RTSTR) {
      setNodeText(old, value.resval.rstring ? value.resval.rstring : "");
    } else {
      resbuf* next = old->rbnext;
      old->resval = value.resval;
      old->rbnext = next;
    }
    return true;
  }
  resbuf* item = copyNode(&value);
  if (!item) return false;
  if (nameItem) {  // a bare name at the end of the row
    m_chain.addTail(item);
    return true;
  }
  resbuf* n = newTextNode(1000, field);
  if (!n) {
    // Nothing has been linked yet, so releasing the value leaves the row unchanged.
    acutRelRb(item);
    return false;
  }
  m_chain.addTail(n);
  m_chain.addTail(item);
  return true;
}

// Succeeds only for a closed list; begin and end are then the two brace nodes.
bool CArxDbgRowData::listBounds(const std::string& field, resbuf*& begin, resbuf*& end) const {
  resbuf* nameItem = findField(field);
  if (!nameItem) return false;
  begin = nameItem->rbnext;
  if (!isListBegin(begin)) return false;
  end = valueEnd(nameItem);
  return isListEnd(end);
}

// The caller's list is emptied first, even if the field is missing. It then receives a copy
// without the outer braces, so later changes to it do not reach the row.
bool CArxDbgRowData::getList(const std::string& field, ArxDbgXdataList& list) const {
  list.removeAll();
  resbuf *begin = nullptr, *end = nullptr;
  if (!listBounds(field, begin, end)) return false;
  ArxDbgRbList copy(copyChainStretch(begin, end));
  copy.removeHead();
  copy.removeTail();
  list.adoptResbufChain(copy.orphanData());
  return true;
}

bool CArxDbgRowData::detachList(const std::string& field, ArxDbgXdataList& list) {
  if (!getList(field, list)) return false;
  removeField(field);
  return true;
}

// Replaces the field with a copy of the list. All nodes are made before removeField runs, so a
// failed allocation keeps the old value. The field moves to the end of the row.
void CArxDbgRowData::setList(const std::string& field, const ArxDbgXdataList& list) {
  resbuf* n = newTextNode(1000, field);
  resbuf* begin = newTextNode(1002, "{");
  resbuf* end = newTextNode(1002, "}");
  resbuf* items = copyChain(list.data());
  if (!n || !begin || !end || (list.data() && !items)) {
    acutRelRb(n);
    acutRelRb(begin);
    acutRelRb(end);
    acutRelRb(items);
    return;
  }
  removeField(field);
  m_chain.addTail(n);
  m_chain.addTail(begin);
  ArxDbgRbList values(items);
  // append takes the nodes out of values, so its destructor has nothing left to release.
  m_chain.append(values);
  m_chain.addTail(end);
}

// Reads both forms that setString writes: a single 1000 node, or a list of pieces joined by
// getBlob.
bool CArxDbgRowData::getString(const std::string& field, std::string& text) const {
  resbuf* nameItem = findField(field);
  if (!nameItem || !nameItem->rbnext) return false;
  resbuf* value = nameItem->rbnext;
  if (value->restype == 1000) {
    text = value->resval.rstring ? value->resval.rstring : "";
    return true;
  }
  return getBlob(field, text);
}

bool CArxDbgRowData::getBlob(const std::string& field, std::string& text) const {
  ArxDbgXdataList list;
  if (!getList(field, list) || list.isEmpty()) return false;
  CStringBuilder builder;
  for (const resbuf* rb = list.data(); rb; rb = rb->rbnext)
    if (rb->restype == 1000 && rb->resval.rstring) builder.Append(rb->resval.rstring, 4096);
  builder.GetString(text);
  return true;
}

// A text of 250 characters still fits one node; 251 become a list of two pieces. A short text
// replacing a list removes the old field first and adds it again at the end.
bool CArxDbgRowData::setString(const std::string& field, const std::string& text) {
  if (TextLength(text) > kChunk) {
    setBlob(field, text);
    return true;
  }
  resbuf* nameItem = findField(field);
  if (nameItem) {
    resbuf* value = nameItem->rbnext;
    if (!value) {
      m_chain.addTail(newTextNode(1000, text));
    } else if (value->restype == 1000) {
      setNodeText(value, text);
    } else if (isListBegin(value)) {
      removeField(field);
      m_chain.addTail(newTextNode(1000, field));
      m_chain.addTail(newTextNode(1000, text));
    } else {
      return false;  // a value of another kind stays
    }
    return true;
  }
  m_chain.addTail(newTextNode(1000, field));
  m_chain.addTail(newTextNode(1000, text));
  return true;
}

void CArxDbgRowData::setBlob(const std::string& field, const std::string& text) {
  ArxDbgXdataList list;
  for (const std::string& chunk : SplitTextChunks(text, kChunk)) list.appendString(chunk);
  setList(field, list);
}

// The bytes are copied into an array from new[], which the caller must free with delete[]. On
// failure data is null and length 0. The first pass sums the piece sizes for the allocation and
// the second copies; both skip the same nodes, so the copies fill the array exactly.
bool CArxDbgRowData::getBinary(const std::string& field, unsigned char*& data, int& length) const {
  data = nullptr;
  length = 0;
  ArxDbgXdataList list;
  if (!getList(field, list)) return false;
  int total = 0;
  for (const resbuf* rb = list.data(); rb; rb = rb->rbnext)
    if (rb->restype == 1004 && rb->resval.rbinary.clen > 0) total += rb->resval.rbinary.clen;
  if (total == 0) return false;
  data = new unsigned char[total];
  int at = 0;
  for (const resbuf* rb = list.data(); rb; rb = rb->rbnext) {
    if (rb->restype != 1004 || rb->resval.rbinary.clen <= 0) continue;
    std::memcpy(data + at, rb->resval.rbinary.buf, rb->resval.rbinary.clen);
    at += rb->resval.rbinary.clen;
  }
  length = total;
  return true;
}

void CArxDbgRowData::setBinary(const std::string& field, const void* data, int length) {
  if (!data || length <= 0) return;
  ArxDbgXdataList list;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // 600 bytes become pieces of 250, 250 and 100.
  for (int at = 0; at < length; at += static_cast<int>(kChunk)) {
    const int n = std::min<int>(static_cast<int>(kChunk), length - at);
    list.appendBinaryChunk(bytes + at, n);
  }
  setList(field, list);
}

}  // namespace QnData

#pragma once
// Free functions over result-buffer chains, and the messages of tagged data.
#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"
#include "Host/AcDbDefs.h"

class AcDbDatabase;
class AcDbSymbolTable;
class AcRxClass;

namespace QnData {

// The last node of a chain, null for null.
resbuf* lastNodeOf(resbuf* chain);
// A copy of one node by the value kind of its code; null for codes without a
// copyable value (5000 none, -5, -6 and kinds not listed in valueKindOfCode).
resbuf* copyNode(const resbuf* node);
// Every node copied with copyNode; nodes without a copy are left out.
resbuf* copyChain(const resbuf* chain);
// The same from first through last (to the chain's end when last does not
// come); null when either is null.
resbuf* copyChainStretch(const resbuf* first, const resbuf* last);
// One 5009 node per point.
resbuf* pointsToChain(const std::vector<AcGePoint3d>& points);

// The value kind of a DXF group code (5001 real, 5003 short, 5005 text, ...,
// 1004 binary chunk, 5000 none, the code itself for negative or > 4999).
int valueKindOfCode(int code);
// The code as "%d" and the value as text.
std::pair<std::string, std::string> formatNodeValue(const resbuf* node);
std::string hexTextOfBytes(const unsigned char* bytes, int count);
// Prints "\n(%s . %s)" per node.
void printChain(const resbuf* chain);

// Whether the symbol table of that record class holds the name.
bool tableHasName(AcRxClass* recordClass, const char* name, AcDbDatabase* db);
// The table of a record class, opened; null (and the status printed) when it
// cannot be had.
AcDbSymbolTable* getTableOfRecordClass(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db);
void printArxError(Acad::ErrorStatus es);

void malformedXdataTagError(int tag);
void missingXdataTagWarning(int tag);

// 16-bit storage of an int: the low 16 bits, read back sign-extended.
inline short toShort16(int value) { return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF)); }
inline bool fitsShort16(int value) { return value >= -32768 && value <= 32767; }

// Node helpers shared by the storage classes (null when out of memory).
resbuf* newTextNode(int code, const std::string& text);
bool setNodeText(resbuf* node, const std::string& text);
inline bool isText(const resbuf* rb, int code, const char* text) {
  return rb && rb->restype == code && rb->resval.rstring && std::string(rb->resval.rstring) == text;
}

// The brackets of a list in tagged data: 1002 "{" and 1002 "}".
inline bool isListBegin(const resbuf* rb) { return isText(rb, 1002, "{"); }
inline bool isListEnd(const resbuf* rb) { return isText(rb, 1002, "}"); }
// The node that closes the list opened at `from` (lists nest); `from` itself
// when it opens none; null when the chain ends first.
resbuf* listEndFrom(resbuf* from);

// In a chain of keyed items (a key node of code keyCode followed by one value
// node or a bracketed list), the first key node outside every list for which
// match(node) holds; null when none does.
template <class Match>
resbuf* findTopLevelKey(resbuf* rb, int keyCode, Match match) {
  int depth = 0;
  while (rb) {
    if (rb->restype == 1002) {
      if (isListBegin(rb))
        ++depth;
      else if (isListEnd(rb))
        --depth;
      rb = rb->rbnext;
    } else if (rb->restype == keyCode && depth == 0) {
      if (match(*rb)) return rb;
      resbuf* value = rb->rbnext;
      if (!value) return nullptr;
      rb = value->restype == 1002 ? value : value->rbnext;  // a list value: its brackets are counted
    } else {
      rb = rb->rbnext;
    }
  }
  return nullptr;
}

}  // namespace QnData

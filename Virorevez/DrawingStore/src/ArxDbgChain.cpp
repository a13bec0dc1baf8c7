/*
 * Helpers for linked chains of resbuf nodes: copying, building, printing, and opening symbol
 * tables by record class. valueKindOfCode maps a group code to the kind of value its node holds,
 * and both copyNode and formatNodeValue switch on that kind, so a range changed there alters
 * copying and printing together. Chains are followed through rbnext until null, so they must not
 * loop. The copying and building functions hand back new nodes that the caller has to release.
 */
#include "DrawingStore/ArxDbgChain.h"

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbSymbolTable.h"

namespace QnData {

resbuf* lastNodeOf(resbuf* chain) {
  if (!chain) return nullptr;
  while (chain->rbnext) chain = chain->rbnext;
  return chain;
}

// Codes below 0 or above 4999 come back unchanged, because the switches in this file list such
// values directly. The rest are sorted by range: 1040 gives RTREAL, 1070 gives RTSHORT, 1071 gives
// RTLONG. 1004 sits in the gap between 999-1003 and 1005-1009 and returns itself, marking a binary
// value. A code in no range, such as 18, gives RTNONE.
int valueKindOfCode(int code) {
  if (code < 0 || code > 4999) return code;
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (in(0, 9) || in(100, 102) || code == 105 || in(110, 112) || in(300, 309) || in(410, 419) ||
      in(999, 1003) || in(1005, 1009))
    return RTSTR;
  if (in(10, 17) || in(210, 219) || in(1010, 1013)) return RT3DPOINT;
  if (in(38, 59) || in(140, 149) || in(1038, 1059)) return RTREAL;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return RTSHORT;
  if (in(90, 99) || code == 1071) return RTLONG;
  if (in(310, 369) || in(390, 399)) return RTENAME;
  if (code == 1004) return 1004;
  return RTNONE;
}

// Copies one node without its link to the next. Null stands for a null node, a kind the switch
// does not copy, or a failed allocation, and the caller cannot tell these apart.
resbuf* copyNode(const resbuf* node) {
  if (!node) return nullptr;
  const int kind = valueKindOfCode(node->restype);
  resbuf* copy = nullptr;
  switch (kind) {
    case 1004: {
      copy = acutNewRb(node->restype);
      if (!copy) return nullptr;
      const int n = node->resval.rbinary.clen;
      copy->resval.rbinary.clen = static_cast<short>(n);
      if (n > 0 && node->resval.rbinary.buf) {
        copy->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
        if (!copy->resval.rbinary.buf) {
          acutRelRb(copy);
          return nullptr;
        }
        // The bytes go into a buffer of their own, so releasing one node leaves the other's bytes
        // intact.
        std::memcpy(copy->resval.rbinary.buf, node->resval.rbinary.buf, n);
      }
      return copy;
    }
    case -3:
      return acutNewRb(node->restype);
    case RTREAL:
    case RTPOINT:
    case RT3DPOINT:
    case RTSHORT:
    case RTENAME:
    case RTPICKS:
    case -2:
    case -1:
    case RTLONG:
      copy = acutNewRb(node->restype);
      if (!copy) return nullptr;
      // Just the value is assigned, not the whole struct; otherwise the copy's rbnext would point
      // into the source chain.
      copy->resval = node->resval;
      return copy;
    case RTSTR:
    case -4:
      copy = acutNewRb(node->restype);
      if (!copy) return nullptr;
      // Texts need a fresh string, since a plain assignment would leave two nodes releasing the
      // same one.
      if (acutNewString(node->resval.rstring, copy->resval.rstring) != RTNORM) {
        std::free(copy);
        return nullptr;
      }
      return copy;
    default:
      return nullptr;
  }
}

// Copies from first through last, both included; if last is not met, the copy runs to the end of
// the chain. Nodes for which copyNode gives null are left out, so the result can be shorter than
// the stretch.
resbuf* copyChainStretch(const resbuf* first, const resbuf* last) {
  if (!first || !last) return nullptr;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* rb = first; rb; rb = rb->rbnext) {
    if (resbuf* c = copyNode(rb)) {
      if (tail)
        tail->rbnext = c;
      else
        head = c;
      tail = c;
    }
    if (rb == last) break;
  }
  return head;
}

// Finds the node that closes the list opened at rb by counting nesting. For { a { b } } the depth
// goes 1, 1, 2, 2, 1, 0 and the last brace is returned. A start node that opens no list and closes
// none is returned at once, and null means the list is never closed.
resbuf* listEndFrom(resbuf* rb) {
  int depth = 0;
  for (; rb; rb = rb->rbnext) {
    if (isListBegin(rb))
      ++depth;
    else if (isListEnd(rb))
      --depth;
    if (depth == 0) return rb;
  }
  return nullptr;
}

resbuf* copyChain(const resbuf* chain) {
  if (!chain) return nullptr;
  return copyChainStretch(chain, lastNodeOf(const_cast<resbuf*>(chain)));
}

// An empty vector also gives null, so null alone does not prove a failure. When an allocation
// fails, the nodes built so far are released.
resbuf* pointsToChain(const std::vector<AcGePoint3d>& points) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const AcGePoint3d& p : points) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    if (!rb) {
      acutRelRb(head);
      return nullptr;
    }
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  return head;
}

// Two upper-case digits per byte: the bytes 10 and 255 give "0AFF". A null pointer or a count
// below 1 gives an empty text.
std::string hexTextOfBytes(const unsigned char* bytes, int count) {
  std::string out;
  for (int i = 0; bytes && i < count; ++i) out += fmt::format("{:02X}", bytes[i]);
  return out;
}

// The code picks the label and the value is padded with spaces to eight hex digits. Code 335 reads
// "Soft Pointer"; codes outside the tested ranges, such as -1, keep "Entity Name".
static std::string pointerText(int code, long value) {
  const char* what = "Entity Name";
  if (code >= 330 && code <= 339)
    what = "Soft Pointer";
  else if ((code >= 340 && code <= 349) || (code >= 390 && code <= 398))
    what = "Hard Pointer";
  else if (code >= 350 && code <= 359)
    what = "Soft Ownership";
  else if (code >= 360 && code <= 369)
    what = "Hard Ownership";
  return fmt::format("<{}: {:8x}>", what, value);
}

// Returns the code as text and the value as text; a null node gives two empty strings. A 1070 node
// holding 5 becomes "1070" and "5", which printChain shows as (1070 . 5).
std::pair<std::string, std::string> formatNodeValue(const resbuf* node) {
  std::pair<std::string, std::string> out;
  if (!node) return out;
  const int code = node->restype;
  out.first = fmt::format("{}", code);
  const int kind = valueKindOfCode(code);
  const auto& v = node->resval;
  auto text = [](const char* s) { return s ? fmt::format("\"{}\"", s) : std::string("(NULL)"); };
  switch (kind) {
    case RTREAL: out.second = fmt::format("{:g}", v.rreal); break;
    case RTPOINT: out.second = fmt::format("({:g}, {:g})", v.rpoint[0], v.rpoint[1]); break;
    case RTSHORT: out.second = fmt::format("{}", v.rint); break;
    case RTSTR: out.second = text(v.rstring); break;
    case RTPICKS: out.second = fmt::format("<Selection Set: {:8x}>", static_cast<long>(v.rlname[0])); break;
    case RT3DPOINT: out.second = fmt::format("({:g}, {:g}, {:g})", v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
    case RTLONG: out.second = fmt::format("{}", static_cast<long>(v.rlong)); break;
    case RTLB: out.second = "List Begin"; break;
    case RTLE: out.second = "List End"; break;
    case RTNIL: out.second = "NIL"; break;
    case RTT: out.second = "T"; break;
    case 1004:
      out.second = "Binary Chunk: \"" +
                   hexTextOfBytes(reinterpret_cast<const unsigned char*>(v.rbinary.buf), v.rbinary.clen) + "\"";
      break;
    case -6: out.second = "Extension Dictionary"; break;
    case -5: out.second = "Persistent Reactors"; break;
    case -4: out.second = "Conditional Operator: " + text(v.rstring); break;
    case -3: out.second = "Start of Xdata"; break;
    case -2: out.second = fmt::format("<Entity Name Reference: {:8x}>", static_cast<long>(v.rlname[0])); break;
    case -1:
    case RTENAME: out.second = pointerText(code, static_cast<long>(v.rlname[0])); break;
    default: out.second = "*Unknown*"; break;
  }
  return out;
}

void printChain(const resbuf* chain) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    auto t = formatNodeValue(rb);
    acutPrintf("\n(%s . %s)", t.first.c_str(), t.second.c_str());
  }
}

void printArxError(Acad::ErrorStatus es) { acutPrintf("\nARX ERROR: %s", acadErrorStatusText(es)); }

// The descriptor must be exactly one of those compared below. The table comes back open in the
// given mode, and the caller must close it.
AcDbSymbolTable* getTableOfRecordClass(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db) {
  // Stays in force when db or recordClass is null or no class matches, so the message printed at
  // the end has a status.
  Acad::ErrorStatus es = Acad::eInvalidInput;
  AcDbSymbolTable* table = nullptr;
  if (db && recordClass) {
    // The null pointer passed in carries only a type: it selects the getSymbolTable overload,
    // which then fills the pointer.
    auto open = [&](auto* typed) {
      es = db->getSymbolTable(typed, mode);
      if (es == Acad::eOk) table = typed;
    };
    if (recordClass == AcDbBlockTableRecord::desc()) open(static_cast<AcDbBlockTable*>(nullptr));
    else if (recordClass == AcDbDimStyleTableRecord::desc()) open(static_cast<AcDbDimStyleTable*>(nullptr));
    else if (recordClass == AcDbLayerTableRecord::desc()) open(static_cast<AcDbLayerTable*>(nullptr));
    else if (recordClass == AcDbLinetypeTableRecord::desc()) open(static_cast<AcDbLinetypeTable*>(nullptr));
    else if (recordClass == AcDbTextStyleTableRecord::desc()) open(static_cast<AcDbTextStyleTable*>(nullptr));
    else if (recordClass == AcDbRegAppTableRecord::desc()) open(static_cast<AcDbRegAppTable*>(nullptr));
    else if (recordClass == AcDbUCSTableRecord::desc()) open(static_cast<AcDbUCSTable*>(nullptr));
    else if (recordClass == AcDbViewTableRecord::desc()) open(static_cast<AcDbViewTable*>(nullptr));
    else if (recordClass == AcDbViewportTableRecord::desc()) open(static_cast<AcDbViewportTable*>(nullptr));
  }
  if (!table) printArxError(es);
  return table;
}

bool tableHasName(AcRxClass* recordClass, const char* name, AcDbDatabase* db) {
  AcDbSymbolTable* table = getTableOfRecordClass(recordClass, AcDb::kForRead, db);
  if (!table) return false;
  // A null name counts as absent, but the table is open by now and still has to be closed below.
  bool has = name && table->has(name);
  table->close();
  return has;
}

void malformedXdataTagError(int tag) { acutPrintf("\nERROR: malfomed Xdata tag: %d", tag); }
void missingXdataTagWarning(int tag) { acutPrintf("\nWARNING: Xdata tag missing: %d", tag); }

resbuf* newTextNode(int code, const std::string& text) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return nullptr;
  if (acutNewString(text.c_str(), rb->resval.rstring) != RTNORM) {
    std::free(rb);
    return nullptr;
  }
  return rb;
}

// The new text is made before the old one is freed, so a failed allocation leaves the node as it
// was. The node must be non-null and hold a text.
bool setNodeText(resbuf* node, const std::string& text) {
  char* copy = nullptr;
  if (acutNewString(text.c_str(), copy) != RTNORM) return false;
  std::free(node->resval.rstring);
  node->resval.rstring = copy;
  return true;
}

}  // namespace QnData

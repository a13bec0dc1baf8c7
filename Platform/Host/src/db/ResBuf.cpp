// Result-buffer chains: value kinds of group codes, allocation, copies,
// building from argument lists and checks.
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "DbInternal.h"
#include "Host/AdsDef.h"

int acutValueKindOfCode(int code) {
  if (code < 0 || code > 4999) return code;
  if ((code >= 0 && code <= 9) || (code >= 100 && code <= 102) || code == 105 ||
      (code >= 110 && code <= 112) || (code >= 300 && code <= 309) ||
      (code >= 410 && code <= 419) || (code >= 999 && code <= 1003) ||
      (code >= 1005 && code <= 1009))
    return RTSTR;
  if ((code >= 10 && code <= 17) || (code >= 210 && code <= 219) ||
      (code >= 1010 && code <= 1013))
    return RT3DPOINT;
  if ((code >= 38 && code <= 59) || (code >= 140 && code <= 149) ||
      (code >= 1038 && code <= 1059))
    return RTREAL;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) ||
      (code >= 270 && code <= 299) || (code >= 370 && code <= 389) ||
      (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
    return RTSHORT;
  if ((code >= 90 && code <= 99) || code == 1071) return RTLONG;
  if ((code >= 310 && code <= 369) || (code >= 390 && code <= 399)) return RTENAME;
  if (code == 1004) return 1004;
  return RTNONE;
}

namespace qndb {

Storage storageOf(int code) {
  switch (acutValueKindOfCode(code)) {
    case RTSTR: case RTDXF0: case -4: return Storage::kText;
    case RT3DPOINT: case RTPOINT: return Storage::kPoint;
    case RTREAL: case RTANG: case RTORINT: return Storage::kReal;
    case RTSHORT: return Storage::kShort;
    case RTLONG: return Storage::kLong;
    case RTINT64: case RTLONG_PTR: return Storage::kInt64;
    case RTENAME: case RTPICKS: case -1: case -2: return Storage::kName;
    case 1004: return Storage::kBinary;
    case RTNONE:
      // Group codes 0-4999 without a kind carry nothing that can be filed.
      return (code >= 0 && code <= 4999) ? Storage::kUnknown : Storage::kNone;
    case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT: case RTVOID:
    case -3: case -5: case -6:
      return Storage::kNone;
    default: return Storage::kUnknown;
  }
}

}  // namespace qndb

using qndb::Storage;

resbuf* acutNewRb(int code) {
  resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (!rb) return nullptr;
  rb->restype = static_cast<short>(code);
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb) {
    resbuf* next = rb->rbnext;
    switch (qndb::storageOf(rb->restype)) {
      case Storage::kText: std::free(rb->resval.rstring); break;
      case Storage::kBinary: std::free(rb->resval.rbinary.buf); break;
      default: break;
    }
    std::free(rb);
    rb = next;
  }
  return RTNORM;
}

int acutNewString(const ACHAR* text, ACHAR*& out) {
  if (!text) text = "";
  std::size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  if (!p) return RTERROR;
  std::memcpy(p, text, n);
  out = p;
  return RTNORM;
}

int acutDelString(ACHAR*& text) {
  std::free(text);
  text = nullptr;
  return RTNORM;
}

resbuf* acutCopyRb(const resbuf* rb) {
  if (!rb) return nullptr;
  resbuf* c = acutNewRb(rb->restype);
  if (!c) return nullptr;
  c->resval = rb->resval;
  switch (qndb::storageOf(rb->restype)) {
    case Storage::kText:
      c->resval.rstring = nullptr;
      if (rb->resval.rstring && acutNewString(rb->resval.rstring, c->resval.rstring) != RTNORM) {
        std::free(c);
        return nullptr;
      }
      break;
    case Storage::kBinary: {
      c->resval.rbinary.buf = nullptr;
      short n = rb->resval.rbinary.clen;
      if (n > 0 && rb->resval.rbinary.buf) {
        c->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(n)));
        if (!c->resval.rbinary.buf) {
          std::free(c);
          return nullptr;
        }
        std::memcpy(c->resval.rbinary.buf, rb->resval.rbinary.buf, static_cast<std::size_t>(n));
      } else {
        c->resval.rbinary.clen = 0;
      }
      break;
    }
    default: break;
  }
  return c;
}

resbuf* acutCopyChain(const resbuf* rb) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (; rb; rb = rb->rbnext) {
    resbuf* c = acutCopyRb(rb);
    if (!c) {
      acutRelRb(head);
      return nullptr;
    }
    *tail = c;
    tail = &c->rbnext;
  }
  return head;
}

resbuf* acutBuildList(int code, ...) {
  va_list ap;
  va_start(ap, code);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool failed = false;
  while (code != 0) {
    resbuf* rb = acutNewRb(code);
    if (!rb) { failed = true; break; }
    *tail = rb;
    tail = &rb->rbnext;
    switch (qndb::storageOf(code)) {
      case Storage::kText: {
        const char* s = va_arg(ap, const char*);
        if (acutNewString(s, rb->resval.rstring) != RTNORM) failed = true;
        break;
      }
      case Storage::kReal: rb->resval.rreal = va_arg(ap, double); break;
      case Storage::kPoint: {
        const double* p = va_arg(ap, const double*);
        if (!p) { failed = true; break; }
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = p[2];
        break;
      }
      case Storage::kShort: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case Storage::kLong: rb->resval.rlong = static_cast<std::int32_t>(va_arg(ap, int)); break;
      case Storage::kInt64: rb->resval.rlong64 = va_arg(ap, std::int64_t); break;
      case Storage::kName: {
        const std::int64_t* n = va_arg(ap, const std::int64_t*);
        if (!n) { failed = true; break; }
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      case Storage::kBinary: {
        int len = va_arg(ap, int);
        const char* bytes = va_arg(ap, const char*);
        if (len < 0 || len > 32767 || (len > 0 && !bytes)) { failed = true; break; }
        rb->resval.rbinary.clen = static_cast<short>(len);
        if (len > 0) {
          rb->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(len)));
          if (!rb->resval.rbinary.buf) { rb->resval.rbinary.clen = 0; failed = true; break; }
          std::memcpy(rb->resval.rbinary.buf, bytes, static_cast<std::size_t>(len));
        }
        break;
      }
      case Storage::kNone: break;
      case Storage::kUnknown: failed = true; break;
    }
    if (failed) break;
    code = va_arg(ap, int);
  }
  va_end(ap);
  if (failed) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}

bool acutCheckChain(const resbuf* rb, const resbuf** bad) {
  // Floyd's walk: a chain that loops back on itself is refused at the node
  // where the two cursors meet.
  const resbuf* fast = rb;
  for (const resbuf* p = rb; p; p = p->rbnext) {
    bool ok = true;
    switch (qndb::storageOf(p->restype)) {
      case Storage::kText: ok = p->resval.rstring != nullptr; break;
      case Storage::kBinary:
        ok = p->resval.rbinary.clen >= 0 &&
             (p->resval.rbinary.clen == 0 || p->resval.rbinary.buf != nullptr);
        break;
      case Storage::kUnknown: ok = false; break;
      default: break;
    }
    if (ok && fast) {
      fast = fast->rbnext ? fast->rbnext->rbnext : nullptr;
      if (fast && fast == p->rbnext) ok = false;
    }
    if (!ok) {
      if (bad) *bad = p;
      return false;
    }
  }
  if (bad) *bad = nullptr;
  return true;
}

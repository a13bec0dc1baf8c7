// The decoding of fuzz input into result buffers, shared by the fuzz
// targets of the row-table store and of the tagged records: a code selector
// byte and the value (texts: a length byte and the bytes, or an index into
// names the tables use when the length byte has its high bit set).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Host/AdsDef.h"

namespace fuzzrb {

struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool more() const { return p < end; }
  uint8_t byte() { return p < end ? *p++ : 0; }
  template <class T>
  T value() {
    T v{};
    const std::size_t n = std::min<std::size_t>(sizeof(T), static_cast<std::size_t>(end - p));
    std::memcpy(&v, p, n);
    p += n;
    return v;
  }
  std::string text() {
    static const char* const names[] = {"Demo", "DemoRow0", "DemoRow1", "DemoRow2", "DemoRow~0", "demorow1",
                                        "{",    "}",        "N",        "T",        "A",         "B"};
    const uint8_t n = byte();
    if (n & 0x80) return names[(n & 0x7F) % (sizeof(names) / sizeof(names[0]))];
    std::string s;
    for (int i = 0; i < (n & 0x3F) && more(); ++i) s += static_cast<char>(byte());
    return s;
  }
};

constexpr int kCodes[] = {1001, 1070, 1071, 1000, 1002, 1040, 1004, 1005, 1010, 1003, 20, -3};

inline resbuf* decodeNode(Reader& in) {
  const int code = kCodes[in.byte() % (sizeof(kCodes) / sizeof(kCodes[0]))];
  resbuf* rb = acutNewRb(code);
  if (!rb) return nullptr;
  switch (code) {
    case 1070: rb->resval.rint = in.value<int16_t>(); break;
    case 1071: rb->resval.rlong = in.value<int32_t>(); break;
    case 1040: rb->resval.rreal = in.value<double>(); break;
    case 1010:
      for (double& c : rb->resval.rpoint) c = static_cast<double>(in.value<int8_t>());
      break;
    case 1004: {
      const int n = in.byte() % 251;
      rb->resval.rbinary.clen = static_cast<short>(n);
      rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n > 0 ? n : 1));
      for (int i = 0; i < n; ++i) rb->resval.rbinary.buf[i] = static_cast<char>(in.byte());
      break;
    }
    case 20: case -3: break;
    default: acutNewString(in.text().c_str(), rb->resval.rstring); break;
  }
  return rb;
}

}  // namespace fuzzrb

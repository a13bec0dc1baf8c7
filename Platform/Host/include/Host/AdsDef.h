#pragma once
// Result buffers: the host's chains of (DXF group code, value) nodes used for
// xdata, xrecords, selection filters and prompt results. Nodes are allocated
// with acutNewRb and a chain is freed with acutRelRb; texts and binary chunks
// belong to their node (malloc'd, freed with it).
#include <cstdint>

typedef char ACHAR;
typedef double ads_real;
typedef ads_real ads_point[3];
typedef std::int64_t ads_name[2];
typedef ads_real ads_matrix[4][4];

enum { X = 0, Y = 1, Z = 2 };

// Result type codes (value kinds and prompt results).
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTLONG_PTR 5030
#define RTINT64 5031

#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    std::int64_t rlname[2];
    std::int32_t rlong;
    std::int64_t rlong64;
    struct ads_binary {
      short clen;
      char* buf;
    } rbinary;
  } resval;
};

// The value kind the host gives a group code: one of RTREAL, RT3DPOINT, RTSHORT,
// RTSTR, RTENAME, RTLONG, RTNONE (no value), 1004 (binary chunk), or for
// negative codes and codes above 4999 the code itself.
int acutValueKindOfCode(int code);

// A new node of the given code with a zeroed value; null when out of memory.
resbuf* acutNewRb(int code);
// Frees a whole chain (texts and chunks included). Null is fine.
int acutRelRb(resbuf* rb);
// Builds a chain from (code, value) pairs ended by 0, as the host does.
// The argument each code takes, by the kind of the code:
//   text (and -4, RTDXF0)              const char*  (copied; null gives "")
//   real, RTANG, RTORINT               double
//   2D/3D point                        const double* of 3 (ads_point)
//   16-bit integer                     int
//   32-bit integer                     int
//   RTINT64, RTLONG_PTR                std::int64_t
//   entity name, RTPICKS, -1, -2       const std::int64_t* of 2 (ads_name)
//   1004 binary chunk                  int length, const char* bytes
//   RTLB, RTLE, RTDOTE, RTNIL, RTT, RTNONE, RTVOID, -3, -5, -6: nothing
// Returns null (and frees what was built) when a code has no value kind
// (e.g. group code 20) or a chunk length is negative.
resbuf* acutBuildList(int code, ...);
// A deep copy of one node (next link empty) and of a whole chain; null when
// memory runs out.
resbuf* acutCopyRb(const resbuf* rb);
resbuf* acutCopyChain(const resbuf* rb);
// Makes `out` a new malloc'd copy of `text` (null copies as ""). The old
// value of `out` is not looked at (it may be uninitialised): free it first
// when it holds a text. RTNORM, or RTERROR when memory runs out.
int acutNewString(const ACHAR* text, ACHAR*& out);

// Checks that every node's value fits its code's kind (text codes carry a
// text, binary chunks a buffer of their non-negative length, the chain is
// not circular, every code has a kind). Returns false and the offending node
// when one does not. Never reads through a null text or chunk.
bool acutCheckChain(const resbuf* rb, const resbuf** bad = nullptr);

// Command-line output of the host (printf-style, UTF-8); see Host/AcutPrint.h
// for where it goes. RTNORM, or RTERROR for a format that cannot be printed.
int acutPrintf(const ACHAR* format, ...) __attribute__((format(printf, 1, 2)));

// Frees a text made by acutNewString (or a filer's readString) and sets the
// pointer to null.
int acutDelString(ACHAR*& text);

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
// Builds a chain from (code, value) pairs ended by 0, as the host does:
// texts are copied; RTLB/RTLE/RTDOTE/RTNIL/RTT/RTNONE take no value;
// 1004 takes (int length, const char* bytes). Returns null (and frees what was
// built) when a code has no known kind.
resbuf* acutBuildList(int code, ...);
// A deep copy of one node (next link empty) and of a whole chain.
resbuf* acutCopyRb(const resbuf* rb);
resbuf* acutCopyChain(const resbuf* rb);
// Sets a node's text to a malloc'd copy of `text`, freeing the old one.
int acutNewString(const ACHAR* text, ACHAR*& out);

// Checks that every node's value fits its code's kind (text codes carry a
// text, binary chunks a buffer of their length, ...). Returns false and the
// offending node when one does not.
bool acutCheckChain(const resbuf* rb, const resbuf** bad = nullptr);

// Command-line output of the host (printf-style, UTF-8).
int acutPrintf(const ACHAR* format, ...);

#pragma once
// Reading the script's answer lines: what a line is (Enter, cancel, a cursor
// move, text) and the values written in it (numbers, points, entity picks).
#include <string>
#include <string_view>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

namespace qned {

struct ScriptLine {
  enum Kind { kEnter, kCancel, kMove, kText };
  Kind kind = kCancel;
  std::string text;  // the trimmed line (kText); the point part (kMove)
};

// Takes the next line of the queue; an empty queue, or a command that was
// cancelled while it runs, answers kCancel (and takes nothing).
ScriptLine NextScriptLine();
// What a line is, without taking anything.
ScriptLine ClassifyLine(const std::string& line);

// A whole number token ("12.5", "-3", "1e3", "+.5"); nothing else around it.
bool ParseNumber(std::string_view text, double& out);
// A whole integer token (optional sign and decimal digits).
bool ParseInteger(std::string_view text, long long& out);

// Where relative and 2D points are measured from.
struct PointContext {
  const AcGePoint3d* base = nullptr;  // the prompt's base point, if any
  AcGePoint3d lastPoint;              // used by "@" without a base point
  double elevation = 0.0;             // z of a 2D absolute point
};
// "x,y", "x,y,z", "@dx,dy[,dz]", "d<a", "@d<a", "@", with an optional
// leading '*' (world coordinates, the only ones here).
bool ParsePoint(std::string_view text, const PointContext& ctx, AcGePoint3d& out);

// "handle:<hex>" or "handle:<hex>@x,y[,z]".
bool ParseHandlePick(std::string_view text, AcDbHandle& handle, bool& hasPoint, AcGePoint3d& point,
                     const PointContext& ctx);

// Copies text into a caller buffer, cut at a character boundary when it does
// not fit: RTNORM, RTINPUTTRUNCATED, or RTERROR for no buffer.
int CopyToBuffer(const std::string& text, char* buffer, std::size_t size);

}  // namespace qned

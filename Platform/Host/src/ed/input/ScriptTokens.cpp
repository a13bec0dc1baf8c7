#include "ed/input/ScriptTokens.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "Host/AdsDef.h"
#include "Host/HostSession.h"
#include "Ui/ScriptInput.h"
#include <numbers>

namespace qned {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && qnstr::EqualNoCase(text.substr(0, prefix.size()), prefix);
}


}  // namespace

ScriptLine ClassifyLine(const std::string& line) {
  ScriptLine out;
  if (qnui::ScriptInput::IsCancelToken(line)) {
    out.kind = ScriptLine::kCancel;
    return out;
  }
  out.text = qnstr::Trim(line);
  if (out.text.empty()) {
    out.kind = ScriptLine::kEnter;
  } else if (StartsWithNoCase(out.text, "move:")) {
    out.kind = ScriptLine::kMove;
    out.text = qnstr::Trim(std::string_view(out.text).substr(5));
  } else {
    out.kind = ScriptLine::kText;
  }
  return out;
}

ScriptLine NextScriptLine() {
  // A cancelled command takes no more input: its prompts answer cancel.
  if (CommandCancelled()) return ScriptLine{};
  std::optional<std::string> line = qnui::ScriptInput::Instance().Next();
  if (!line) return ScriptLine{};
  return ClassifyLine(*line);
}

bool ParseNumber(std::string_view text, double& out) {
  std::string t = qnstr::Trim(text);
  std::string_view s = t;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+' || s.front() == ' ') return false;
  // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
  for (char c : s) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' ||
          c == '+'))
      return false;
  }
  double v = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseInteger(std::string_view text, long long& out) {
  std::string t = qnstr::Trim(text);
  std::string_view s = t;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool ParsePoint(std::string_view text, const PointContext& ctx, AcGePoint3d& out) {
  std::string t = qnstr::Trim(text);
  std::string_view s = t;
  if (!s.empty() && s.front() == '*') s.remove_prefix(1);
  bool relative = false;
  if (!s.empty() && s.front() == '@') {
    relative = true;
    s.remove_prefix(1);
  }
  const AcGePoint3d ref = relative ? (ctx.base ? *ctx.base : ctx.lastPoint) : AcGePoint3d(0, 0, ctx.elevation);
  if (relative && qnstr::Trim(s).empty()) {
    out = ref;
    return true;
  }
  std::size_t lt = s.find('<');
  if (lt != std::string_view::npos) {
    double dist = 0.0, deg = 0.0;
    if (!ParseNumber(s.substr(0, lt), dist) || !ParseNumber(s.substr(lt + 1), deg)) return false;
    double a = deg * std::numbers::pi / 180.0;
    out = AcGePoint3d(ref.x + dist * std::cos(a), ref.y + dist * std::sin(a), ref.z);
    return true;
  }
  std::vector<std::string> parts = qnstr::Split(s, ",");
  if (parts.size() != 2 && parts.size() != 3) return false;
  double v[3] = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!ParseNumber(parts[i], v[i])) return false;
  }
  if (relative) {
    out = AcGePoint3d(ref.x + v[0], ref.y + v[1], ref.z + v[2]);
  } else {
    out = AcGePoint3d(v[0], v[1], parts.size() == 3 ? v[2] : ctx.elevation);
  }
  return true;
}

bool ParseHandlePick(std::string_view text, AcDbHandle& handle, bool& hasPoint, AcGePoint3d& point,
                     const PointContext& ctx) {
  std::string t = qnstr::Trim(text);
  if (!StartsWithNoCase(t, "handle:")) return false;
  std::string_view rest = std::string_view(t).substr(7);
  std::size_t at = rest.find('@');
  std::string hex = qnstr::Trim(rest.substr(0, at));
  if (hex.empty() || hex.size() > 16) return false;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || end != hex.data() + hex.size() || value == 0) return false;
  hasPoint = false;
  if (at != std::string_view::npos) {
    if (!ParsePoint(rest.substr(at + 1), ctx, point)) return false;
    hasPoint = true;
  }
  handle = AcDbHandle(value);
  return true;
}

int CopyToBuffer(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return RTERROR;
  std::size_t n = text.size();
  int rc = RTNORM;
  if (n + 1 > size) {
    n = size - 1;
    // Back off to the start of a UTF-8 sequence.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    rc = RTINPUTTRUNCATED;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return rc;
}

}  // namespace qned

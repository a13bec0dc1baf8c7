// Entity colours and the host's standard 256-colour palette.
#include "Host/AcCmColor.h"

#include <array>
#include <cmath>

namespace {

// Index 0 black; 1-9 the named colours; 10-249 24 hues (every 15 degrees
// from red), each in five brightness steps, full and half saturated; 250-255
// greys.
std::array<std::uint32_t, 256> buildPalette() {
  std::array<std::uint32_t, 256> p{};
  const std::uint32_t named[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                   0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  for (int i = 0; i < 10; ++i) p[i] = named[i];
  const double level[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  for (int i = 10; i < 250; ++i) {
    double hue = (i / 10 - 1) * 15.0;
    double v = 255.0 * level[(i % 10) / 2];
    double s = (i % 2) ? 0.5 : 1.0;
    double lo = v * (1.0 - s);
    double sector = hue / 60.0;
    int k = static_cast<int>(sector);
    double f = sector - k;
    double rise = lo + (v - lo) * f;
    double fall = v - (v - lo) * f;
    double r = 0, g = 0, b = 0;
    switch (k) {
      case 0: r = v; g = rise; b = lo; break;
      case 1: r = fall; g = v; b = lo; break;
      case 2: r = lo; g = v; b = rise; break;
      case 3: r = lo; g = fall; b = v; break;
      case 4: r = rise; g = lo; b = v; break;
      default: r = v; g = lo; b = fall; break;
    }
    auto c = [](double x) { return static_cast<std::uint32_t>(std::floor(x + 1e-9)); };
    p[i] = (c(r) << 16) | (c(g) << 8) | c(b);
  }
  for (int k = 0; k < 6; ++k) {
    auto g = static_cast<std::uint32_t>(std::floor(255.0 * (0.2 + 0.16 * k) + 1e-9));
    p[250 + k] = (g << 16) | (g << 8) | g;
  }
  return p;
}

const std::array<std::uint32_t, 256>& palette() {
  static const std::array<std::uint32_t, 256> p = buildPalette();
  return p;
}

}  // namespace

std::uint32_t acdbPaletteRgb(int colorIndex) {
  if (colorIndex < 0 || colorIndex > 255) return 0;
  return palette()[static_cast<std::size_t>(colorIndex)];
}

int acdbNearestPaletteIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 7;
  long bestDist = -1;
  for (int i = 1; i < 256; ++i) {
    std::uint32_t c = palette()[static_cast<std::size_t>(i)];
    long dr = static_cast<long>((c >> 16) & 0xFF) - r;
    long dg = static_cast<long>((c >> 8) & 0xFF) - g;
    long db = static_cast<long>(c & 0xFF) - b;
    long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

Acad::ErrorStatus AcCmColor::setColorIndex(std::int16_t index) {
  if (index < 0 || index > 256) return Acad::eInvalidIndex;
  m_index = index;
  m_rgb = 0;
  m_method = index == 0 ? AcDb::kByBlock : index == 256 ? AcDb::kByLayer : AcDb::kByACI;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setColorMethod(AcDb::ColorMethod method) {
  switch (method) {
    case AcDb::kByLayer: setByLayer(); break;
    case AcDb::kByBlock: setByBlock(); break;
    case AcDb::kByACI:
      // m_index of a true colour already holds its nearest palette index.
      m_method = AcDb::kByACI;
      m_rgb = 0;
      break;
    case AcDb::kByColor:
      if (m_method != AcDb::kByColor) {
        m_rgb = rgb();
        m_index = static_cast<std::int16_t>(
            acdbNearestPaletteIndex(static_cast<std::uint8_t>(m_rgb >> 16), static_cast<std::uint8_t>(m_rgb >> 8),
                                    static_cast<std::uint8_t>(m_rgb)));
      }
      m_method = AcDb::kByColor;
      break;
    case AcDb::kNone: m_method = AcDb::kNone; break;
    default: return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  m_method = AcDb::kByColor;
  m_rgb = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
  m_index = static_cast<std::int16_t>(acdbNearestPaletteIndex(r, g, b));
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setColor(std::uint32_t word) {
  switch (word >> 24) {
    case AcDb::kByLayer: setByLayer(); return Acad::eOk;
    case AcDb::kByBlock: setByBlock(); return Acad::eOk;
    case AcDb::kByACI: return setColorIndex(static_cast<std::int16_t>(word & 0xFFFF));
    default:
      return setRGB(static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                    static_cast<std::uint8_t>(word));
  }
}

std::uint32_t AcCmColor::rgb() const {
  switch (m_method) {
    case AcDb::kByColor: return m_rgb;
    case AcDb::kByACI: return acdbPaletteRgb(m_index);
    default: return 0;
  }
}

std::uint8_t AcCmColor::red() const { return static_cast<std::uint8_t>(rgb() >> 16); }
std::uint8_t AcCmColor::green() const { return static_cast<std::uint8_t>(rgb() >> 8); }
std::uint8_t AcCmColor::blue() const { return static_cast<std::uint8_t>(rgb()); }

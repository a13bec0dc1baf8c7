#pragma once
// Entity colours: an index of the host's 256-colour palette (0 by block,
// 256 by layer), or a true colour.
#include <cstdint>

#include "Host/AcDbDefs.h"
#include "Host/AcadStatus.h"

class AcCmColor {
 public:
  AcCmColor() = default;

  AcDb::ColorMethod colorMethod() const { return m_method; }
  bool isByLayer() const { return m_method == AcDb::kByLayer || (m_method == AcDb::kByACI && m_index == 256); }
  bool isByBlock() const { return m_method == AcDb::kByBlock || (m_method == AcDb::kByACI && m_index == 0); }
  bool isByColor() const { return m_method == AcDb::kByColor; }
  bool isByACI() const { return m_method == AcDb::kByACI; }
  void setByLayer() { m_method = AcDb::kByLayer; m_index = 256; }
  void setByBlock() { m_method = AcDb::kByBlock; m_index = 0; }
  // Changes how the colour is given and keeps what it shows where it can:
  // by layer and by block take index 256 and 0; a true colour becomes its
  // nearest palette index under kByACI, and a palette index its palette RGB
  // under kByColor; kNone keeps the values. A value that is no method
  // (eInvalidInput) leaves the colour unchanged.
  Acad::ErrorStatus setColorMethod(AcDb::ColorMethod method);

  // 0 by block, 1-255 palette, 256 by layer; a true colour answers the
  // palette index nearest to it (1-255). setColorIndex refuses an index
  // outside 0-256 (eInvalidIndex) and leaves the colour unchanged.
  std::int16_t colorIndex() const { return m_index; }
  Acad::ErrorStatus setColorIndex(std::int16_t index);
  Acad::ErrorStatus setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // A stored 32-bit colour word: its top byte a method (kByLayer, kByBlock,
  // or kByACI with the palette index in the low 16 bits, refused outside
  // 0-256 as setColorIndex does), otherwise a true colour 0x00RRGGBB (red in
  // bits 16-23, as rgb() answers it). Every stored true colour - layer
  // tables, drawing files - is read through this one place.
  Acad::ErrorStatus setColor(std::uint32_t word);
  // Components of rgb().
  std::uint8_t red() const;
  std::uint8_t green() const;
  std::uint8_t blue() const;
  // RGB (0x00RRGGBB) of the colour: a true colour as set, a palette colour
  // through the host's palette; 0 for by layer and by block.
  std::uint32_t rgb() const;

  bool operator==(const AcCmColor& o) const {
    return m_method == o.m_method && m_index == o.m_index && m_rgb == o.m_rgb;
  }
  bool operator!=(const AcCmColor& o) const { return !(*this == o); }

 private:
  AcDb::ColorMethod m_method = AcDb::kByLayer;
  std::int16_t m_index = 256;
  std::uint32_t m_rgb = 0;  // 0x00RRGGBB for kByColor
};

// RGB (0x00RRGGBB) of a palette index 0-255 (the host's standard 256-colour
// palette); 0 for an index outside it.
std::uint32_t acdbPaletteRgb(int colorIndex);
// The palette index 1-255 nearest to an RGB colour.
int acdbNearestPaletteIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b);

#pragma once
// A single-line text: insertion point (world), alignment point (world; used
// unless the text is left/base aligned), height, rotation (radians from the
// x axis of the normal's object coordinate system), width factor, oblique
// angle, text style, horizontal and vertical alignment, the mirror flags of
// the text generation, normal and thickness.
#include <cstdint>
#include <string>

#include "Host/AcDbEntity.h"

namespace AcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class AcDbText : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbText);

 public:
  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);
  ~AcDbText() override;

  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const { return m_alignment; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  // Left and base aligned: the alignment point is not used.
  bool isDefaultAlignment() const { return m_horzMode == AcDb::kTextLeft && m_vertMode == AcDb::kTextBase; }

  // The text (UTF-8).
  std::string textString() const { return m_text; }
  const ACHAR* textStringConst() const { return m_text.c_str(); }
  Acad::ErrorStatus setTextString(const ACHAR* text);

  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double height);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double rotation);
  double widthFactor() const { return m_widthFactor; }
  Acad::ErrorStatus setWidthFactor(double factor);
  double oblique() const { return m_oblique; }
  Acad::ErrorStatus setOblique(double angle);
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  AcDb::TextHorzMode horizontalMode() const { return m_horzMode; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const { return m_vertMode; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  bool isMirroredInX() const { return (m_generation & 2) != 0; }
  Acad::ErrorStatus mirroredInX(bool mirrored);
  bool isMirroredInY() const { return (m_generation & 4) != 0; }
  Acad::ErrorStatus mirroredInY(bool mirrored);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);

  // AcDbEntity: similarity matrices only; the height scales and the
  // rotation follows the text direction. A mirroring matrix turns the text
  // over (its normal reverses), so it shows as the mirror image.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The box of the text's characters, estimated without the font: a
  // character is as wide as the height times the width factor when it is a
  // wide (CJK) character and 0.7 of that otherwise; the box runs from the
  // base line to the height, placed by the alignment.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The style is filed by DXF only as its handle (group 340 of ours);
  // group 7 (style name) is read and ignored.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  // The filed values, checked and taken as a whole (`badMode` for a text
  // mode out of range).
  struct Fields;
  Fields fields() const;
  Acad::ErrorStatus takeFields(const Fields& f, Acad::ErrorStatus badMode);

  AcGePoint3d m_position, m_alignment;
  std::string m_text;
  double m_height = 0.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  AcDbObjectId m_style;
  AcDb::TextHorzMode m_horzMode = AcDb::kTextLeft;
  AcDb::TextVertMode m_vertMode = AcDb::kTextBase;
  std::int16_t m_generation = 0;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};

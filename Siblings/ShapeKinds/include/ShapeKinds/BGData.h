#pragma once
// Elevation data of component entities. Every line, point and area
// component entity carries one object of these classes (GetBGData): a mode,
// a bit set telling which elevations the component keeps of its own, and
// the values.
//
// Mode bits:
//  - kOwnTop (2): own top elevations (line and point components); without
//    it the component takes the default of its component type.
//  - kOwnFlat (1): an own flat elevation (area components), the z of the
//    first plane point.
//  - kOwnSloped (4): an own sloped elevation plane through the three plane
//    points (area components).
//
// ChangeBGMode is the one mode operation the component data calls: on line
// and point data it removes the given bit values (2: back to the type's
// default); on area data 3 switches to the own sloped plane (kOwnSloped set,
// kOwnFlat cleared) and other values remove bits as on the base.
#include <memory>

#include "Host/AcDbFiler.h"
#include "Host/AcGePoint3d.h"

class CBGData {
 public:
  static constexpr int kOwnFlat = 1;
  static constexpr int kOwnTop = 2;
  static constexpr int kOwnSloped = 4;

  CBGData() = default;
  virtual ~CBGData() = default;

  int GetBGMode() const { return m_mode; }
  void SetBGMode(int mode) { m_mode = mode; }
  // Adds bit values to the mode.
  void AppendBGMode(int bits) { m_mode |= bits; }
  bool HasBGMode(int bits) const { return (m_mode & bits) == bits; }
  // The mode operation (see above).
  virtual void ChangeBGMode(int mode);

  // The (first) own top elevation.
  double GetDingBG() const { return m_dingBG; }

  virtual std::unique_ptr<CBGData> Clone() const = 0;
  // Filing of the mode and the values.
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

 protected:
  int m_mode = 0;
  double m_dingBG = 0.0;
};

// A line component's own top elevations at its start and end.
class CBGLine : public CBGData {
 public:
  void SetDingBG(double start, double end) {
    m_dingBG = start;
    m_endDingBG = end;
  }
  double GetStartDingBG() const { return m_dingBG; }
  double GetEndDingBG() const { return m_endDingBG; }

  std::unique_ptr<CBGData> Clone() const override { return std::make_unique<CBGLine>(*this); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

 private:
  double m_endDingBG = 0.0;
};

// One own top elevation (point components).
class CBGLine_JD : public CBGData {
 public:
  virtual void SetDingBG(double top) { m_dingBG = top; }

  std::unique_ptr<CBGData> Clone() const override { return std::make_unique<CBGLine_JD>(*this); }
};

// An area component's elevation plane: three points (a flat elevation
// uses the z of the first).
class CBGArea : public CBGData {
 public:
  void SetPtOn(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
    m_pts[0] = p1;
    m_pts[1] = p2;
    m_pts[2] = p3;
    m_dingBG = p1.z;
  }
  void GetPtOn(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) const {
    p1 = m_pts[0];
    p2 = m_pts[1];
    p3 = m_pts[2];
  }
  void ChangeBGMode(int mode) override;

  std::unique_ptr<CBGData> Clone() const override { return std::make_unique<CBGArea>(*this); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

 private:
  AcGePoint3d m_pts[3];
};

// The angular extent of a circular arc as one or two ranges of direction
// angles in 0 ... 2pi: [start, end], or [start, 2pi] and [0, end] when the
// range crosses the zero direction.
#pragma once

#include <vector>

class AcGeCircArc2d;

class CArcAngleRangeCal {
public:
  CArcAngleRangeCal() = default;
  explicit CArcAngleRangeCal(const AcGeCircArc2d& arc);
  CArcAngleRangeCal(const CArcAngleRangeCal&) = default;
  CArcAngleRangeCal& operator=(const CArcAngleRangeCal&) = default;
  virtual ~CArcAngleRangeCal();

  void Release();
  // The range from a to b counter-clockwise; with clockwise, from b to a.
  void SetAngleRange(double a, double b, bool clockwise);
  void SetAngleRange(const AcGeCircArc2d& arc);
  bool IsValid() const;
  // Both ends of a span included.
  bool IsInRange(double angle) const;
  // The two ranges overlap over more than a single angle.
  bool HasRepeatSeg(const CArcAngleRangeCal& other) const;

  static bool HasRepeatSeg(const AcGeCircArc2d& a, const AcGeCircArc2d& b);
  // Into 0 ... 2pi (2pi itself stays).
  static void StandardAngle(double& angle);
  static void StandardArcAng(double& start, double& end, bool swap);
  // Merges [s2, e2] widened by tol into [s1, e1]; false when they do not
  // overlap (e1 may still have gained a full turn).
  static bool GetArcUnitedAngle(double& s1, double& e1, double s2, double e2, double tol);
  // The overlap of the two ranges, written into [s1, e1]; -1e-5 when none.
  static double GetRepeatAng(double& s1, double& e1, double s2, double e2);

  const std::vector<double>& StartAngles() const { return m_startAngles; }
  const std::vector<double>& EndAngles() const { return m_endAngles; }
  double StartAngle() const { return m_startAngle; }
  double EndAngle() const { return m_endAngle; }

private:
  void SetAngle(double a, double b);
  static double GetRepeatAngOther(double& s, double& e, double a, double b);

  std::vector<double> m_startAngles;
  std::vector<double> m_endAngles;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

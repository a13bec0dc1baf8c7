#pragma once
// The infill-wall jig: the end of a new infill wall dragged along its host
// (a line or an arc) from a start point on it, or its length typed; the
// wall is appended when the drag ends normally.
#include <string>

#include "Host/AcEdJig.h"

class QnAcDbTcq;

class CQnAcDbTcqJig : public AcEdJig {
 public:
  explicit CQnAcDbTcqJig(AcDbObjectId host);
  // Deletes the infill wall unless it was appended.
  ~CQnAcDbTcqJig() override;

  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  // The drag from the start point with the wall's width and name: kNormal
  // with the wall appended; kOther at once without a wall or a usable host.
  int DragTcq(const AcGePoint3d& start, double width, const std::string& name);
  // The appended wall's id: 1 with it, 0 (null id) before.
  int GetAppendedId(AcDbObjectId& id) const;

  // A typed length from the start point toward the side of the current end
  // point; 0 (printed) beyond the host's end or start on that side, for a
  // length not above 0 or a host without length.
  int InputLength(double length);
  // The bulge of the piece from `p1` to `p2` of the host: 0 on a line, the
  // share of the arc's sweep on an arc (negative toward its start); 0 for
  // a host of another kind or without length.
  int CalBulge(const AcGePoint3d& p1, const AcGePoint3d& p2, double& bulge) const;

 private:
  AcDbObjectId m_appendedId;
  QnAcDbTcq* m_tcq = nullptr;
  AcDbObjectId m_hostId;
  AcGePoint3d m_endPt;
  double m_dBulge = 0;
};

// The infill-wall jig of DRAWTCQ.
#include "Bricklayer/TcqJig.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/GeoByDis.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcGeTol.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace {

// The unit name handed to Guarded by the two calculations below, InputLength and CalBulge.
constexpr const char* kTcqJigUnit = "TcqJig";

// The last sampled point of the drag under way; none before its first
// sample, so that a drag never takes a point of the previous one as "no
// change" and keeps the new wall without length.
std::optional<AcGePoint3d>& PreviousSample()
{
  static std::optional<AcGePoint3d> previous;
  return previous;
}

// The start point of the wall being dragged.
AcGePoint3d StartOf(const QnAcDbTcq* tcq)
{
  AcGePoint3d p;
  if (tcq && tcq->numVerts() > 0) tcq->getPointAt(0, p);
  return p;
}

}  // namespace

// The new entity belongs to the jig until DragTcq has appended it and set m_appendedId.
CQnAcDbTcqJig::CQnAcDbTcqJig(AcDbObjectId host) : m_tcq(new QnAcDbTcq()), m_hostId(host) {}

CQnAcDbTcqJig::~CQnAcDbTcqJig()
{
  // After a successful append the entity is no longer the jig's to delete; a cancelled or refused
  // drag leaves m_appendedId invalid, so the entity is freed here.
  if (!m_appendedId.isValid() && m_tcq) delete m_tcq;
  m_tcq = nullptr;
}

AcDbEntity* CQnAcDbTcqJig::entity() const { return m_tcq; }

AcEdJig::DragStatus CQnAcDbTcqJig::sampler()
{
  setUserInputControls(static_cast<UserInputControls>(0x2E8));
  AcGePoint3d pt;
  const DragStatus status = acquirePoint(pt);
  if (status == kOther) {
    std::string discarded;
    acquireString(discarded);
    return kOther;
  }
  if (status != kNormal) return status;
  // An unmoved cursor ends the sample before any text is read or any end computed. The comparison
  // uses the raw cursor point, which is why the raw point and not its projection is stored below.
  if (PreviousSample() && pt.isEqualTo(*PreviousSample(), AcGeContext::gTol)) return kNoChange;
  std::string text;
  const DragStatus typed = acquireString(text);
  // A typed number takes precedence over the cursor point. InputLength takes its direction from
  // m_endPt, the last accepted end, so the side to which the wall was last dragged decides where
  // the length is laid off.
  if (qncommon::IsNumeric(text)) return InputLength(std::atof(text.c_str())) ? kNormal : kOther;
  AcGePoint3d on;
  double bulge = 0;
  // The end is moved onto the host, so the piece follows the host however far away the cursor is.
  // The members change only after both steps succeed, which keeps the last good end and bulge
  // together.
  if (!QnFun::geo::GetNearPtOnCurve(m_hostId, pt, on) || !CalBulge(StartOf(m_tcq), on, bulge)) return kOther;
  m_endPt = on;
  m_dBulge = bulge;
  PreviousSample() = pt;
  return typed;
}

Adesk::Boolean CQnAcDbTcqJig::update()
{
  // Vertices 0 and 1 are put in by DragTcq before the drag starts; without both there is nothing
  // to move.
  if (!m_tcq || m_tcq->numVerts() < 2) return true;
  m_tcq->setBulgeAt(0, m_dBulge);
  m_tcq->setPointAt(1, AcGePoint2d(m_endPt.x, m_endPt.y));
  return true;
}

// Prepares the piece with no length at the start point, runs the drag and appends the result.
// kNormal is returned only when the entity was really appended, so GetAppendedId then has an id to
// give.
int CQnAcDbTcqJig::DragTcq(const AcGePoint3d& start, double width, const std::string& name)
{
  if (!m_tcq || !bricklayer::Usable(m_hostId)) return kOther;
  // Only a line or an arc gives the piece its bulge.
  if (!QnFun::ent::IsLine(m_hostId) && !QnFun::ent::IsArc(m_hostId)) return kOther;
  m_tcq->dWidth = width;
  // Half of the width goes to the left, which puts the vertices on the middle line of the piece.
  m_tcq->dLeftWidth = width / 2;
  // The old vertices go first, so that the two added here are exactly those update() and StartOf()
  // address.
  m_tcq->reset(false, 0);
  m_tcq->addVertexAt(0, AcGePoint2d(start.x, start.y), 0.0);
  m_tcq->addVertexAt(1, AcGePoint2d(start.x, start.y), 0.0);
  m_tcq->setElevation(start.z);
  m_endPt = start;
  m_dBulge = 0;
  m_tcq->SetGjName(name);
  setDispPrompt("\n 输入填充墙长度: ");
  // This has to happen before drag(), because the sample is static and outlives each jig.
  PreviousSample().reset();
  const int status = drag();
  // A wall ended at its start has no length: nothing is appended.
  if (status == kNormal && m_endPt.isEqualTo(start, AcGeContext::gTol)) return kOther;
  if (status == kNormal) {
    const AcDbObjectId id = append();
    if (id.isNull()) return kOther;
    m_appendedId = id;
  }
  return status;
}

int CQnAcDbTcqJig::GetAppendedId(AcDbObjectId& id) const
{
  if (!m_appendedId.isValid()) {
    id = AcDbObjectId::kNull;
    return 0;
  }
  id = m_appendedId;
  return 1;
}

// Lays a typed length off along the host from the wall's start. On a host 5000 long with the start
// at 2000, a last end at 3500 allows up to 3000 and a last end at 1000 allows up to 2000; a typed
// 1200 is then passed on as 1200 or -1200. On refusal the end and bulge stay as they were.
int CQnAcDbTcqJig::InputLength(double length)
{
  return bricklayer::Guarded(kTcqJigUnit, [&] {
    // A piece without length, or a host without one, is no infill wall.
    if (length <= QnFun::geo::CalTol()) return 0;
    AcGePoint3d on;
    double s = 0, e = 0, total = 0;
    const AcGePoint3d start = StartOf(m_tcq);
    if (!QnFun::geo::GetNearPtOnCurve(m_hostId, m_endPt, on) || !QnFun::geo::GetDisOfPt(m_hostId, start, s) ||
        !QnFun::geo::GetDisOfPt(m_hostId, on, e) || !QnFun::geo::GetLenth(m_hostId, total) ||
        total <= QnFun::geo::CalTol())
      return 0;
    // Distances are measured from the host's start. A last end exactly at the wall's start counts
    // as the other direction, with s as the limit.
    const bool left = e > s;
    const double allowed = left ? total - s : s;
    if (length > allowed) {
      if (left)
        QnAcutPrintfErrMsg("\n 左边方向允许最大值:<<%.3f>>请重新输入", allowed);
      else
        QnAcutPrintfErrMsg("\n 右边方向允许最大值:<<%.3f>>请重新输入", allowed);
      return 0;
    }
    AcGePoint3d end;
    double bulge = 0;
    if (!QnFun::geo::GetPtByDisToFixPt(m_hostId, start, left ? length : -length, end) ||
        !CalBulge(start, end, bulge))
      return 0;
    m_endPt = end;
    m_dBulge = bulge;
    return 1;
  });
}

// Gives the bulge of the piece of the host between two points, which is the tangent of a quarter
// of its sweep. For a host of 90 degrees and a piece covering half of it, quarter is pi/8, share
// is 0.5 and the bulge is tan(pi/16), about 0.199.
int CQnAcDbTcqJig::CalBulge(const AcGePoint3d& p1, const AcGePoint3d& p2, double& bulge) const
{
  return bricklayer::Guarded(kTcqJigUnit, [&] {
    if (QnFun::ent::IsLine(m_hostId)) {
      bulge = 0;
      return 1;
    }
    AcDbObjectPointer<AcDbArc> arc(m_hostId, AcDb::kForRead);
    if (arc.openStatus() != Acad::eOk) return 0;
    const double a = arc->startAngle(), b = arc->endAngle();
    // The angles are copied out first and the arc is closed before its id goes to the distance
    // helpers.
    arc.close();
    double d1 = 0, d2 = 0, total = 0;
    if (!QnFun::geo::GetDisOfPt(m_hostId, p1, d1) || !QnFun::geo::GetDisOfPt(m_hostId, p2, d2) ||
        !QnFun::geo::GetLenth(m_hostId, total) || total <= QnFun::geo::CalTol())
      return 0;
    const double share = std::fabs(d1 - d2) / total;
    // An arc crossing angle zero has a start angle above its end angle: from 3*pi/2 to pi/2 the
    // sum is -pi + 2*pi, a sweep of pi.
    const double quarter = (a > b ? b - a + 2 * std::numbers::pi : b - a) / 4;
    bulge = std::tan(quarter * share);
    // An arc entity runs counter-clockwise, so a piece drawn against it turns clockwise and takes
    // a negative bulge.
    if (d2 <= d1) bulge = -bulge;
    return 1;
  });
}

/*
 * Gives access to one wall through its centre line: ReadFromEnt finds the centre line behind an
 * entity and loads its record into m_zx, and the getters work from that record and from m_zxId.
 * Reading therefore comes first, since component, width, geometry and levels depend on these two.
 * SetDataTo goes the other way and stores m_zx on the centre line that owns the given entity. The
 * delete methods clear the references in the loaded record and erase the drawn entities; storing
 * the changed record is left to the caller.
 */
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "WallPrint.h"

namespace {
constexpr const char* kWallDataUnit = "WallData";
}

int CWallData::ReadFromEnt(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallDataUnit, [&] {
    // Cleared first, so that a failed lookup does not leave the previous wall's centre line
    // behind.
    m_zxId = AcDbObjectId::kNull;
    if (QNData_Im::IsThat(id, WallKeys::ZxOfWallOfGjModel)) {
      m_zxId = id;
    } else {
      // An entity that is not a centre line leads to one through the owner kept in its CAssData.
      CAssData ass;
      if (ass.GetDataFrom(id)) ass.GetOwnerId(m_zxId);
    }
    if (!bricklayer::Usable(m_zxId)) return 0;
    return m_zx.GetDataFrom(m_zxId);
  });
}

int CWallData::SetDataTo(const AcDbObjectId& id)
{
  AcDbObjectId owner;
  if (WallFun::GetOwnerZx(id, owner) && owner.isValid()) return m_zx.SetDataTo(owner);
  // A line or text of a wall whose centre line is not named belongs to no
  // wall: it must not become a centre line itself.
  if (WallFun::IsBx(id)) return 0;
  return m_zx.SetDataTo(id);
}

int CWallData::SetComId(int comId) { return m_zx.SetComId(comId); }

int CWallData::GetComId(int& comId) { return m_zx.GetComId(comId); }

int CWallData::GetGjName(std::string& name)
{
  int comId = -1;
  m_zx.GetComId(comId);
  return BricklayerPubFun::GetComName(comId, name);
}

// The component's width takes precedence; the record's own width counts only when there is no
// component (-1) and GetUseOwnWidth gives 1. With neither, the result is 0 and width stays
// untouched.
int CWallData::GetWidth(double& width)
{
  int comId = -1;
  m_zx.GetComId(comId);
  if (comId != -1) return BricklayerPubFun::GetWallWidthOfComId(comId, width);
  if (m_zx.GetUseOwnWidth() == 1) return m_zx.GetWidth(width);
  return 0;
}

int CWallData::GetStartPtAndPt(AcGePoint3d& start, AcGePoint3d& end)
{
  return QnFun::geo::GetEndPt(m_zxId, start, end);
}

int CWallData::GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
  points.clear();
  bulges.clear();
  AcGePoint3d s, e;
  if (!GetStartPtAndPt(s, e)) return 0;
  double bulge = 0;
  if (QnFun::ent::IsArc(m_zxId)) QnFun::geo::GetArcBugle(m_zxId, bulge);
  points = {s, e};
  // A bulge belongs to the segment that starts at its point, so the end point gets 0; a straight
  // wall gives {0, 0}.
  bulges = {bulge, 0.0};
  return 1;
}

int CWallData::GetLineAndBulge(AcGePoint3d& start, AcGePoint3d& end, double& bulge)
{
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  GetPtArrAndBugleArr(points, bulges);
  // A failed call leaves both arrays empty, so the size test also covers its unchecked result.
  if (points.size() < 2 || bulges.size() != points.size()) return 0;
  start = points[0];
  end = points[1];
  bulge = bulges[0];
  return 1;
}

int CWallData::GetDibg(double& start, double& end)
{
  return bricklayer::Guarded(kWallDataUnit, [&] {
    int follow = 1;
    return CZxData::GetDiBg(m_zxId, start, end, follow);
  });
}

int CWallData::GetDingbg(double& start, double& end)
{
  int follow = 1;
  return WallFun::GetDingBg(m_zxId, start, end, follow);
}

int CWallData::GetZxId(AcDbObjectId& id) const
{
  id = m_zxId;
  if (m_zxId.isValid()) return 1;
  id = AcDbObjectId::kNull;
  return 0;
}

int CWallData::IsZxValid() const { return bricklayer::Usable(m_zxId) ? 1 : 0; }

int CWallData::DeleteSlot(int type)
{
  AcDbObjectId id;
  if (!m_zx.GetBxId(type, id)) return 0;
  // The reference goes before the erase, so it is gone from m_zx even if the erase fails; the
  // result tells of the erase alone.
  m_zx.SetBxId(type, AcDbObjectId::kNull);
  return QnFun::ent::Erase(id);
}

int CWallData::DeleteNameText()
{
  AcDbObjectId id;
  if (!m_zx.GetNameTextId(id)) return 0;
  m_zx.SetNameTextId(AcDbObjectId::kNull);
  return QnFun::ent::Erase(id);
}

int CWallData::DeleteAll()
{
  DeleteBx1();
  DeleteBx2();
  DeleteBx3();
  DeleteBx4();
  DeleteNameText();
  return 1;
}

// The centre line itself stays in the drawing; CheckZxMinLength erases it in a separate step
// afterwards.
int CWallData::EraseRelated()
{
  DeleteAll();
  return CZxData::RemoveFrom(m_zxId);
}

int CWallData::GetAllEntIds(AcDbObjectIdArray& ids) const
{
  GetRelatedIds(ids);
  if (m_zxId.isValid()) ids.push_back(m_zxId);
  return ids.empty() ? 0 : 1;
}

int GetNameOfWall(const AcDbObjectId& zx, std::string& name)
{
  // Only the wall's own component names it: the current component's name
  // would label it as another component (and REPAIRWALL would then give
  // the wall that component).
  CWallData data(zx);
  return data.GetGjName(name);
}

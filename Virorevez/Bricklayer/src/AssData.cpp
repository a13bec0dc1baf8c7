#include "AreaGeom/IdArrayFun.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallRecords.h"
#include "DrawingStore/CDataOP.h"

namespace {

struct AssRecord : QNData_Im::CDataOP {
  explicit AssRecord(const AcDbObjectId& id)
      : QNData_Im::CDataOP(WallKeys::AssOfWallOfGjModel, QnFun::ent::GetDbFromId(id))
  {
    GetDataFromObj(id);
  }
};

}  // namespace

int CAssData::SetOwnerId(const AcDbObjectId& id)
{
  m_ownerId = id;
  return id.isValid() ? 1 : 0;
}

int CAssData::GetOwnerId(AcDbObjectId& id) const
{
  id = m_ownerId;
  return id.isValid() ? 1 : 0;
}

int CAssData::SetDataTo(const AcDbObjectId& id)
{
  if (!id.isValid()) return 0;
  AssRecord rec(id);
  if (m_ownerId.isValid()) rec.SetObjId(0, m_ownerId);
  return rec.SetDataToObj(id) == 0 ? 1 : 0;
}

int CAssData::GetDataFrom(const AcDbObjectId& id)
{
  if (!id.isValid()) return 0;
  AssRecord rec(id);
  rec.GetObjId(0, m_ownerId);
  return 1;
}

int CBxData::SetDataTo(const AcDbObjectId& id)
{
  if (!CAssData::SetDataTo(id)) return 0;
  AssRecord rec(id);
  rec.SetInt(1, m_nWbx);
  return rec.SetDataToObj(id) == 0 ? 1 : 0;
}

int CBxData::GetDataFrom(const AcDbObjectId& id)
{
  if (!CAssData::GetDataFrom(id)) return 0;
  AssRecord rec(id);
  rec.GetInt(1, m_nWbx);
  return 1;
}

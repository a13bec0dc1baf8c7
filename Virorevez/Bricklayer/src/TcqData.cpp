/*
 * Keeps an infill wall's bottom elevation and its follow flag in a record on the entity, beside
 * the data the base class reads and writes. SetTcqDibg loads the whole data, changes these two
 * values and writes everything back; GetTcqDibg answers with the stored elevation when the flag is
 * 0 and otherwise asks the data service for the component's value.
 */
#include "AreaGeom/IdArrayFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallOps.h"
#include "DrawingStore/CDataOP.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

struct TcqRecord : QNData_Im::CDataOP {
  explicit TcqRecord(const AcDbObjectId& id)
      : QNData_Im::CDataOP(WallKeys::TcqOfGjModel, QnFun::ent::GetDbFromId(id)) {}
};

}  // namespace

int CTcqData::SetDataTo(const AcDbObjectId& id)
{
  if (!CCusGjLineTypeData::SetDataTo(id) || !IsTcq(id)) return 0;
  TcqRecord rec(id);
  // The slot numbers must match those in GetDataFrom, which reads int 1 and double 0 back.
  rec.SetInt(1, m_nFollow);
  rec.SetDouble(0, m_dDibg);
  return rec.SetDataToObj(id) == 0 ? 1 : 0;
}

int CTcqData::GetDataFrom(const AcDbObjectId& id)
{
  if (!CCusGjLineTypeData::GetDataFrom(id) || !IsTcq(id)) return 0;
  TcqRecord rec(id);
  rec.GetDataFromObj(id);
  rec.GetInt(1, m_nFollow);
  rec.GetDouble(0, m_dDibg);
  AcDbObjectPointer<QnAcDbTcq> tcq(id, AcDb::kForRead);
  // The width comes from the entity itself, not from the record; if the entity cannot be opened,
  // m_dWidth keeps what it held.
  if (tcq.openStatus() == Acad::eOk) m_dWidth = tcq->dWidth;
  return 1;
}

int CTcqData::GetWidth(double& width)
{
  width = m_dWidth;
  return 1;
}

int SetTcqDibg(const AcDbObjectId& id, double dibg)
{
  if (!id.isValid()) return 0;
  CTcqData data;
  if (!data.GetDataFrom(id)) return 0;
  data.m_dDibg = dibg;
  data.m_nFollow = 0;
  // Colour 160 shows an own bottom elevation, once the record holds it.
  if (!data.SetDataTo(id)) return 0;
  SLPubFun::SetCusPlEntColor(id, 160);
  return 1;
}

int GetTcqDibg(const AcDbObjectId& id, double& dibg, int& follow)
{
  // Callers see 1 when the data cannot be read, and dibg is then left untouched.
  follow = 1;
  CTcqData data;
  if (!data.GetDataFrom(id)) return 0;
  follow = data.m_nFollow;
  if (follow == 0) {
    dibg = data.m_dDibg;
    return 1;
  }
  int comId = -1;
  data.CCusGjLineTypeData::GetComId(comId);
  return SLPubFun::Data::GetDataFromDataServe(comId, GjParam::WallParam::strDibg, dibg);
}

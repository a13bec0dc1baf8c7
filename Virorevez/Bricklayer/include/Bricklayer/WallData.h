#pragma once
// The component data of a wall or strip footing (CWallData), readable from
// any entity of the wall: its centre line, edge and closing lines or name
// text; and the data of an infill wall (CTcqData), a custom line component
// with its own bottom elevation in the record "TcqOfGjModel" (tag 1 the
// follows-component flag, tag 0 the own bottom elevation).
#include <string>

#include "Bricklayer/WallRecords.h"
#include "PartOps/CGjDataBase.h"
#include "PartOps/CGjPlDataBase.h"

class CWallData : public CGjLineTypeData {
 public:
  CWallData() = default;
  explicit CWallData(const AcDbObjectId& id) { ReadFromEnt(id); }
  ~CWallData() override = default;

  // Finds the centre line behind the entity and reads its record; 0 (and a
  // null centre line) for no wall entity or an unusable owner.
  int ReadFromEnt(const AcDbObjectId& id);
  int GetDataFrom(const AcDbObjectId& id) override { return ReadFromEnt(id); }
  // Writes the image to the centre line behind the entity (or the entity).
  int SetDataTo(const AcDbObjectId& id) override;
  int CopyDataFrom(const AcDbObjectId& id) override { return m_zx.CopyDataFrom(id); }
  int PasteDataTo(const AcDbObjectId& id) override { return m_zx.PasteDataTo(id); }
  int SetComId(int comId) override;
  int GetComId(int& comId) override;
  int GetGjName(std::string& name) override;
  int SetGjName(const std::string& name) override { return m_zx.SetGjName(name); }
  int GetGjNameTextFromEnt(std::string& name) override { return m_zx.GetGjNameText(name); }
  // The component's "qh" when there is a component id; else the own width
  // when its flag is 1; else 0.
  int GetWidth(double& width) override;
  int GetStartPtAndPt(AcGePoint3d& start, AcGePoint3d& end) override;
  int GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
  int GetLineAndBulge(AcGePoint3d& start, AcGePoint3d& end, double& bulge);
  int GetDibg(double& start, double& end) override;
  int GetDingbg(double& start, double& end) override;

  int GetZxId(AcDbObjectId& id) const;
  int IsZxValid() const;
  int GetBxId1(AcDbObjectId& id) const { return m_zx.GetBxId1(id); }
  int GetBxId2(AcDbObjectId& id) const { return m_zx.GetBxId2(id); }
  int GetBxId3(AcDbObjectId& id) const { return m_zx.GetBxId3(id); }
  int GetBxId4(AcDbObjectId& id) const { return m_zx.GetBxId4(id); }
  int GetNameTextId(AcDbObjectId& id) const { return m_zx.GetNameTextId(id); }
  int SetBxId1(const AcDbObjectId& id) { return m_zx.SetBxId1(id); }
  int SetBxId2(const AcDbObjectId& id) { return m_zx.SetBxId2(id); }
  int SetBxId3(const AcDbObjectId& id) { return m_zx.SetBxId3(id); }
  int SetBxId4(const AcDbObjectId& id) { return m_zx.SetBxId4(id); }
  int DeleteBx1() { return DeleteSlot(1); }
  int DeleteBx2() { return DeleteSlot(2); }
  int DeleteBx3() { return DeleteSlot(3); }
  int DeleteBx4() { return DeleteSlot(4); }
  int DeleteNameText();
  int DeleteAll();
  // DeleteAll, then the record is removed; the centre line stays.
  int EraseRelated();
  int GetRelatedIds(AcDbObjectIdArray& ids) const { return m_zx.GetAllIds(ids); }
  int GetAllEntIds(AcDbObjectIdArray& ids) const;

  CZxData& Zx() { return m_zx; }

 private:
  int DeleteSlot(int type);

  AcDbObjectId m_zxId;
  CZxData m_zx;
};

// The name of the wall's component, else the current component's name.
int GetNameOfWall(const AcDbObjectId& zx, std::string& name);

class CTcqData : public CCusGjLineTypeData {
 public:
  CTcqData() = default;
  ~CTcqData() override = default;
  // The base data, then a fresh record: tag 1 the follows flag, tag 0 the
  // own bottom; refused for entities that are no infill walls.
  int SetDataTo(const AcDbObjectId& id) override;
  int GetDataFrom(const AcDbObjectId& id) override;
  int GetWidth(double& width) override;

  double m_dWidth = 0.0;
  int m_nFollow = 1;
  double m_dDibg = 0.0;
};

// Own bottom elevation of an infill wall (follows 0, text colour 160).
int SetTcqDibg(const AcDbObjectId& id, double dibg);
// The bottom elevation that holds (the component's "dibg" or the own one).
int GetTcqDibg(const AcDbObjectId& id, double& dibg, int& follow);

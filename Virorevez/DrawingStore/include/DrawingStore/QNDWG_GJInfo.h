#pragma once
// The per-floor component register: per floor drawing, per component type,
// one record per component entity (id, type, handle, plan extents, related
// records). It never reads a drawing itself: a control object installed with
// CQNDWG_GJInfoManager::SetGJInfo_Control builds floors, records and
// relations. Maps keyed by handle run by ascending handle value, by type by
// ascending type. Floors are keyed by the drawing's resolved full path
// (FloorKeyOf), compared without regard to ASCII letter case as Windows
// compares paths, so one drawing is one floor however its path is written
// and two drawings of the same file name in different folders are two.
//
// Ownership: records belong to their type group, groups to their floor,
// floors to the register data. An add that answers 0 leaves the object with
// the caller. Deleting a floor also drops every relation that records of
// other floors held to its records.
#include <map>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class AcDbEntity;

class CQNDWGData_GJInfo {
 public:
  CQNDWGData_GJInfo() = default;
  ~CQNDWGData_GJInfo() = default;
  CQNDWGData_GJInfo(const CQNDWGData_GJInfo&) = default;
  CQNDWGData_GJInfo& operator=(const CQNDWGData_GJInfo&) = default;

  int GetComID() const { return m_comId; }
  void SetComID(int id) { m_comId = id; }
  int GetComType() const { return m_comType; }
  void SetComType(int type) { m_comType = type; }
  AcDbHandle GetHandle() const { return m_handle; }
  void SetHandle(const AcDbHandle& h) { m_handle = h; }
  void GetMin_MaxPt(AcGePoint3d& minPt, AcGePoint3d& maxPt) const {
    minPt = m_min;
    maxPt = m_max;
  }
  void SetMin_MaxPt(const AcGePoint3d& minPt, const AcGePoint3d& maxPt) {
    m_min = minPt;
    m_max = maxPt;
  }

  // 0 when a record of that handle is related already.
  int AddRelationGJ(CQNDWGData_GJInfo* record);
  // Empties the array, then the related records by ascending handle; 1.
  int GetRelationGjInfoArr(std::vector<CQNDWGData_GJInfo*>& records) const;
  void ClearRelation() { m_relations.clear(); }
  // Forgets the relation to this record, if any.
  void DropRelationTo(const CQNDWGData_GJInfo* record);

 private:
  int m_comId = 0;
  int m_comType = 0;
  AcDbHandle m_handle;
  AcGePoint3d m_min, m_max;
  std::map<AcDbHandle, CQNDWGData_GJInfo*> m_relations;  // not owned
};

class CQNDWGData_ComTypeInfo {
 public:
  CQNDWGData_ComTypeInfo() = default;
  virtual ~CQNDWGData_ComTypeInfo();
  CQNDWGData_ComTypeInfo(const CQNDWGData_ComTypeInfo&) = delete;
  CQNDWGData_ComTypeInfo& operator=(const CQNDWGData_ComTypeInfo&) = delete;

  int GetComType() const { return m_comType; }
  void SetComType(int type) { m_comType = type; }
  // 0 when a record of that handle is present (the record stays the caller's).
  int AddData_GJInfo(CQNDWGData_GJInfo* record);
  int FindData_GJInfo(const AcDbHandle& handle, CQNDWGData_GJInfo*& record) const;
  int FindData_GJInfo(AcDbObjectId id, CQNDWGData_GJInfo*& record) const;
  // Appends every record by ascending handle (the array is not emptied); 1.
  int GetData_AllGJInfo(std::vector<CQNDWGData_GJInfo*>& records) const;

 private:
  int m_comType = 0;
  std::map<AcDbHandle, CQNDWGData_GJInfo*> m_records;  // owned
};

class CQNDWGData_FloorInfo {
 public:
  CQNDWGData_FloorInfo() = default;
  virtual ~CQNDWGData_FloorInfo();
  CQNDWGData_FloorInfo(const CQNDWGData_FloorInfo&) = delete;
  CQNDWGData_FloorInfo& operator=(const CQNDWGData_FloorInfo&) = delete;

  const std::string& GetDWGFileName() const { return m_fileName; }
  void SetDWGFileName(const std::string& name) { m_fileName = name; }

  // Into the group of the record's type (made when missing).
  int AddData_GJInfo(CQNDWGData_GJInfo* record);
  // 0 when a group of that type exists.
  int AddData_ComTypeInfo(CQNDWGData_ComTypeInfo* group);
  int FindData_ComTypeInfo(int comType, CQNDWGData_ComTypeInfo*& group) const;
  // Groups searched by ascending type; 1 at the first hit.
  int FindData_GJInfo(AcDbObjectId id, CQNDWGData_GJInfo*& record) const;
  // Appends the records of every group, groups by ascending type; 1.
  int GetData_AllGJInfo(std::vector<CQNDWGData_GJInfo*>& records) const;

 private:
  std::string m_fileName;
  std::map<int, CQNDWGData_ComTypeInfo*> m_groups;  // owned
};

// Orders floor keys without regard to ASCII letter case.
struct CQNDWGFloorKeyLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

class CQNDWG_GJData {
 public:
  CQNDWG_GJData() = default;
  virtual ~CQNDWG_GJData();
  CQNDWG_GJData(const CQNDWG_GJData&) = delete;
  CQNDWG_GJData& operator=(const CQNDWG_GJData&) = delete;

  CQNDWGData_FloorInfo* FindFloorInfo(const std::string& fileName) const;
  // 0 when a floor of that file name is registered (the floor stays the caller's).
  int AddFloorInfo(CQNDWGData_FloorInfo* floor);
  // 0 when absent; otherwise deletes the floor with its groups and records.
  int DelFloorInfo(const std::string& fileName);
  const std::map<std::string, CQNDWGData_FloorInfo*, CQNDWGFloorKeyLess>& Floors() const { return m_floors; }

 private:
  std::map<std::string, CQNDWGData_FloorInfo*, CQNDWGFloorKeyLess> m_floors;  // owned
};

// What a drawing-aware implementation supplies to the register.
class CQNDWG_GJInfo_ControlBase {
 public:
  CQNDWG_GJInfo_ControlBase() = default;
  virtual ~CQNDWG_GJInfo_ControlBase() = default;

  // Builds the floor of the drawing and registers it under the key.
  virtual int InitFloorData(AcDbDatabase* db, const std::string& floorKey) = 0;
  virtual int RefreshFloorRelation(CQNDWGData_FloorInfo* floor) = 0;
  // Nonzero with a new record (the caller owns it) when the entity is a component.
  virtual int CreateGJInfo(AcDbEntity* ent, CQNDWGData_GJInfo*& record) = 0;
  virtual int GetRelationHandles_3DShow(CQNDWGData_FloorInfo* floor, int comType, const AcDbHandle& handle,
                                        std::vector<CQNDWGData_GJInfo*>& records) = 0;
  virtual int ClearRelation_3DShow(CQNDWGData_FloorInfo* floor, int comType, AcDbObjectId id) = 0;

  void SetQNDWG_GJData(CQNDWG_GJData* data) { m_data = data; }
  CQNDWG_GJData* GetQNDWG_GJData() const { return m_data; }

 protected:
  CQNDWG_GJData* m_data = nullptr;  // not owned
};

class CQNDWG_GJInfoManager {
 public:
  static CQNDWG_GJInfoManager* Instance();
  static void Release();

  CQNDWG_GJData* GetQNDWG_GJData() const { return m_data; }
  // The manager owns the control from then on; an earlier control is
  // deleted.
  void SetGJInfo_Control(CQNDWG_GJInfo_ControlBase* control);
  CQNDWG_GJInfo_ControlBase* GetGJInfo_Control() const { return m_control; }
  CQNDWGData_FloorInfo* GetCurFloor() const { return liveCurFloor(); }

  // The floor key of a drawing path: the path resolved as the system opens
  // it ('\\' or '/' separators, letter case matched on disk below the data
  // and project folders, drive paths mapped), made absolute.
  static std::string FloorKeyOf(const std::string& path);
  int NotifyActiveCurDataBase(AcDbDatabase* db, const std::string& path, int rebuild);
  int ReFreshFloor_RelationGJ(CQNDWGData_FloorInfo* floor);

  int AddData_GJInfo(CQNDWGData_FloorInfo* floor, CQNDWGData_GJInfo* record);
  int AddDataCurFloor_GJInfo(CQNDWGData_GJInfo* record);
  int AddData_GJInfo(CQNDWGData_FloorInfo* floor, AcDbEntity* ent);
  int AddDataCurFloor_GJInfo(AcDbEntity* ent);

  CQNDWGData_GJInfo* GetQNDWGData_GJInfo(CQNDWGData_FloorInfo* floor, int comType, AcDbObjectId id) const;
  CQNDWGData_GJInfo* GetCurQNDWGData_GJInfo(int comType, AcDbObjectId id) const;

  int GetRelationData_ObjId_3DShow(CQNDWGData_FloorInfo* floor, int comType, const AcDbHandle& handle,
                                   std::vector<AcDbHandle>& handles);
  int GetCurDWGRelationData_ObjId_3DShow(int comType, AcDbObjectId id, AcDbObjectIdArray& ids);
  int SetCurDWGRelationData_ObjId_3DShow2NULL(int comType, AcDbObjectId id);

  CQNDWGData_FloorInfo* GetNewFloorInfo() const;
  CQNDWGData_GJInfo* GetNewGJInfo() const;

 protected:
  CQNDWG_GJInfoManager();
  virtual ~CQNDWG_GJInfoManager();

 private:
  CQNDWGData_FloorInfo* liveCurFloor() const;
  CQNDWG_GJInfoManager(const CQNDWG_GJInfoManager&) = delete;
  CQNDWG_GJInfoManager& operator=(const CQNDWG_GJInfoManager&) = delete;

  CQNDWG_GJInfo_ControlBase* m_control = nullptr;  // owned
  CQNDWG_GJData* m_data = nullptr;                 // owned
  CQNDWGData_FloorInfo* m_curFloor = nullptr;      // not owned
  static CQNDWG_GJInfoManager* s_instance;
};

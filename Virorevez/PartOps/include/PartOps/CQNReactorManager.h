#pragma once
// The library's own component register: per floor drawing, per component
// type, one record per component (id, type, object id, plan box and the
// records whose boxes overlap its box). Each map owns what it holds, except
// a record's related records, which belong to their own type groups.
//
// Results are 1 for success and 0 for failure.
#include <map>
#include <string>
#include <vector>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class AcDbEntity;

class CQNReactorData_GJInfo {
public:
    int m_comId = 0;
    int m_comType = 0;
    AcDbObjectId m_objId;
    AcGePoint3d m_minPt, m_maxPt;

    void GetMin_MaxPt(AcGePoint3d& minPt, AcGePoint3d& maxPt) const
    {
        minPt = m_minPt;
        maxPt = m_maxPt;
    }
    // 0 when the record is related already.
    int AddRelationGJ(CQNReactorData_GJInfo* record);
    // Empties the array, then the related records by object id.
    int GetRelationGjInfoArr(std::vector<CQNReactorData_GJInfo*>& records) const;

private:
    std::map<AcDbObjectId, CQNReactorData_GJInfo*> m_relations;  // not owned
};

class CQNReactorData_ComTypeInfo {
public:
    CQNReactorData_ComTypeInfo() = default;
    virtual ~CQNReactorData_ComTypeInfo();
    CQNReactorData_ComTypeInfo(const CQNReactorData_ComTypeInfo&) = delete;
    CQNReactorData_ComTypeInfo& operator=(const CQNReactorData_ComTypeInfo&) = delete;

    int m_comType = 0;

    // 0 when a record of its object id is present (it stays the caller's).
    int AddData_GJInfo(CQNReactorData_GJInfo* record);
    int FindData_GJInfo(const AcDbObjectId& id, CQNReactorData_GJInfo*& record) const;
    // Appended.
    int GetData_AllGJInfo(std::vector<CQNReactorData_GJInfo*>& records) const;

private:
    std::map<AcDbObjectId, CQNReactorData_GJInfo*> m_records;  // owned
};

class CQNReactorData_FloorInfo {
public:
    CQNReactorData_FloorInfo() = default;
    virtual ~CQNReactorData_FloorInfo();
    CQNReactorData_FloorInfo(const CQNReactorData_FloorInfo&) = delete;
    CQNReactorData_FloorInfo& operator=(const CQNReactorData_FloorInfo&) = delete;

    std::string m_floorName;

    // Into the group of its type, made on first use.
    int AddData_GJInfo(CQNReactorData_GJInfo* record);
    // 0 when a group of its type is present.
    int AddData_ComTypeInfo(CQNReactorData_ComTypeInfo* group);
    int FindData_ComTypeInfo(int comType, CQNReactorData_ComTypeInfo*& group) const;
    // Searches every group.
    int FindData_GJInfo(const AcDbObjectId& id, CQNReactorData_GJInfo*& record) const;
    // Appended, group by group.
    int GetData_AllGJInfo(std::vector<CQNReactorData_GJInfo*>& records) const;

private:
    std::map<int, CQNReactorData_ComTypeInfo*> m_groups;  // owned
};

class CQNReactorData {
public:
    CQNReactorData() = default;
    virtual ~CQNReactorData();
    CQNReactorData(const CQNReactorData&) = delete;
    CQNReactorData& operator=(const CQNReactorData&) = delete;

    CQNReactorData_FloorInfo* FindFloorInfo(const std::string& floorName) const;
    // Deletes the floor; 0 when absent.
    int DelFloorInfo(const std::string& floorName);
    // 0 when its name is present (the floor stays the caller's).
    int AddFloorInfo(CQNReactorData_FloorInfo* floor);

private:
    // Keyed by floor key, compared as the drawing store compares them.
    std::map<std::string, CQNReactorData_FloorInfo*, CQNDWGFloorKeyLess> m_floors;  // owned
};

class CQNReactorManager {
public:
    CQNReactorManager();
    virtual ~CQNReactorManager();
    CQNReactorManager(const CQNReactorManager&) = delete;
    CQNReactorManager& operator=(const CQNReactorManager&) = delete;

    // The floor key of a drawing path: the path resolved as the drawing
    // store keys its floors (CQNDWG_GJInfoManager::FloorKeyOf), so that one
    // drawing is one floor however its path is written and two drawings of
    // one file name in different folders are two.
    static std::string FloorNameOf(const std::string& path);

    // Makes the drawing's floor current, building it when it is missing or
    // the rebuild flag is not 0; the build's result, or 1 when kept.
    int NotifyActiveCurDataBase(AcDbDatabase* db, const std::string& path, int rebuild);
    // Replaces the floor with the components of the drawing's model space;
    // 0, nothing changed, when model space cannot be read.
    int InitFloorData(AcDbDatabase* db, const std::string& floorName);
    // Adds the overlaps of the floor's records; earlier relations stay.
    int RefreshFloorRelation(CQNReactorData_FloorInfo* floor);
    // A new record (the caller owns it) for a component with an id and a
    // type of 1 or more and a plan box.
    int CreateGJInfo(AcDbEntity* ent, CQNReactorData_GJInfo*& record);

    CQNReactorData* GetData() const { return m_data; }
    CQNReactorData_FloorInfo* GetCurFloor() const { return m_curFloor; }

private:
    CQNReactorData* m_data;                        // owned
    CQNReactorData_FloorInfo* m_curFloor = nullptr;  // held by the data
};

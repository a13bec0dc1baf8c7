#pragma once
// This library's builder for the per-floor component register: it reads a
// floor drawing's model space into records (component id, type, handle and
// the component's plan box) and relates the components whose boxes overlap.
// It works on the register data handed to it with SetQNDWG_GJData.
#include "DrawingStore/QNDWG_GJInfo.h"

class CQNDWG_GJInfo_Control : public CQNDWG_GJInfo_ControlBase {
public:
    CQNDWG_GJInfo_Control() = default;
    ~CQNDWG_GJInfo_Control() override = default;

    // Replaces the floor of the key with the components of the drawing's
    // model space; 0, register unchanged, when model space cannot be read.
    int InitFloorData(AcDbDatabase* db, const std::string& floorKey) override;
    // Adds the overlaps of the floor's records; earlier relations stay. 1.
    int RefreshFloorRelation(CQNDWGData_FloorInfo* floor) override;
    // A new record for a component with an id and a type of 1 or more and a
    // plan box (its outline's extents, else the entity's); 0 otherwise.
    int CreateGJInfo(AcDbEntity* ent, CQNDWGData_GJInfo*& record) override;
    // Appends the related records whose types are shown with the type in 3D:
    // 1 also when none; 0 when the type's group or the record is missing.
    int GetRelationHandles_3DShow(CQNDWGData_FloorInfo* floor, int comType, const AcDbHandle& handle,
                                  std::vector<CQNDWGData_GJInfo*>& records) override;
    // The same lookups by object id; changes no record.
    int ClearRelation_3DShow(CQNDWGData_FloorInfo* floor, int comType, AcDbObjectId id) override;
};

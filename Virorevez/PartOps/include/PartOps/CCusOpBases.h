#pragma once
// Ready operation bases of the kinds drawn as polyline component entities:
// line (CCusLinetypeOpBase), point (CCusDotTypeOpBase) and area
// (CCusAreatypeOpBase). They answer from the entity alone what they can
// (component id, type check, boundary, property set, names, refresh, tip
// attributes, data object); a kind still supplies CheckComType and
// GetFilter.

#include "PartOps/CGjPlDataBase.h"
#include "PartOps/CLineTypeOpBase.h"

// Component id and refresh on a polyline component entity.
class CGjPlOPBase {
public:
    CGjPlOPBase() = default;
    ~CGjPlOPBase() = default;

    int GetComId(const AcDbObjectId& id, int& comId);
    int SetComId(const AcDbObjectId& id, int comId);
    // Refreshes the entity from the project and puts it on its component's
    // layer; the entity's own refresh result.
    int UpDataFromDb(const AcDbObjectId& id, int mode);
    int CheckId(const AcDbObjectId& id);
};

class CCusLinetypeOpBase : public CLineTypeOpBase, public CGjPlOPBase {
public:
    CCusLinetypeOpBase() = default;
    ~CCusLinetypeOpBase() override = default;

    int GetComId(const AcDbObjectId& id, int& comId) override;
    int SetComId(const AcDbObjectId& id, int comId) override;
    int CheckId(const AcDbObjectId& id) override;
    // The closed outline of the band the line covers (z 0).
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    using CGjOp::GetBoundary;
    int GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name) override;
    using CGjOp::UpDateFromDb;

protected:
    int GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props) override;
    int UpDateFromDbImp(const AcDbObjectId& id, int mode) override;
    using CGjOp::UpDateFromDbImp;
    int CreateLineTypeData(CGjLineTypeData*& data) override;
};

class CCusDotTypeOpBase : public CDotTypeOpBase, public CGjPlOPBase {
public:
    CCusDotTypeOpBase() = default;
    ~CCusDotTypeOpBase() override = default;

    int GetComId(const AcDbObjectId& id, int& comId) override;
    int SetComId(const AcDbObjectId& id, int comId) override;
    int CheckId(const AcDbObjectId& id) override;
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    using CGjOp::GetBoundary;
    int GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name) override
    {
        return CGjOp::GetGjNameByComId(id, comId, flag, name);
    }
    using CGjOp::UpDateFromDb;

protected:
    int UpDateFromDbImp(const AcDbObjectId& id, int mode) override;
    using CGjOp::UpDateFromDbImp;
    int CreateDotTypeData(CGjDotTypeData*& data) override;
};

class CCusAreatypeOpBase : public CAreaTypeOpBase, public CGjPlOPBase {
public:
    CCusAreatypeOpBase() = default;
    ~CCusAreatypeOpBase() override = default;

    int GetComId(const AcDbObjectId& id, int& comId) override;
    int SetComId(const AcDbObjectId& id, int comId) override;
    int CheckId(const AcDbObjectId& id) override;
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    using CGjOp::GetBoundary;
    // The attribute text with the bottom elevation of the component.
    int GetTipInfoImp(const AcDbObjectId& id, std::string& title, std::string& attributes,
                      std::string& description, std::string& quota) override;
    int GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name) override;
    using CGjOp::UpDateFromDb;

protected:
    int UpDateFromDbImp(const AcDbObjectId& id, int mode) override;
    using CGjOp::UpDateFromDbImp;
    int CreateAreaData(CGjAreaTypeData*& data) override;
};

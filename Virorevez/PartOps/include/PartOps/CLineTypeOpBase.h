#pragma once
// The shaped operation bases: line-, point- and area-shaped kinds derive
// their operation object from one of these instead of CGjOp directly. Each
// fixes the elevation slots of its shape (0 here) and creates the shape's
// data object through its own creation slot (0 here, pointer untouched).

#include <vector>

#include "PartOps/CGjDataBase.h"
#include "PartOps/CGjOp.h"

class CLineTypeOpBase : public CGjOp {
    DECLARE_DYNAMIC(CLineTypeOpBase)
public:
    CLineTypeOpBase() = default;
    ~CLineTypeOpBase() override = default;

    virtual int GetBG(const AcDbObjectId& id, int& mode, std::vector<double>& values);
    virtual int SetBG(const AcDbObjectId& id, int mode, const std::vector<double>& values);
    virtual int GetBGOther(const AcDbObjectId& id, int& mode, std::vector<double>& values);
    virtual int SetBGOther(const AcDbObjectId& id, int mode, const std::vector<double>& values);

    // The line data of the object; the caller deletes any non-null pointer,
    // also when the read failed.
    int GetData(const AcDbObjectId& id, CGjLineTypeData*& data);
    using CGjOp::GetData;

protected:
    int CreateGjData(CGjDataBase*& data) override;
    virtual int CreateLineTypeData(CGjLineTypeData*& data);
};

class CDotTypeOpBase : public CGjOp {
    DECLARE_DYNAMIC(CDotTypeOpBase)
public:
    CDotTypeOpBase() = default;
    ~CDotTypeOpBase() override = default;

    virtual int GetBG(const AcDbObjectId& id, double& value);
    virtual int SetBG(const AcDbObjectId& id, double value);
    virtual int GetBGOther(const AcDbObjectId& id, double& value);
    virtual int SetBGOther(const AcDbObjectId& id, double value);

    int GetData(const AcDbObjectId& id, CGjDotTypeData*& data);
    using CGjOp::GetData;

protected:
    int CreateGjData(CGjDataBase*& data) override;
    virtual int CreateDotTypeData(CGjDotTypeData*& data);
};

class CAreaTypeOpBase : public CGjOp {
    DECLARE_DYNAMIC(CAreaTypeOpBase)
public:
    CAreaTypeOpBase() = default;
    ~CAreaTypeOpBase() override = default;

    virtual int GetBG(const AcDbObjectId& id, int& mode, AcGePoint3dArray& points);
    virtual int SetBG(const AcDbObjectId& id, int mode, const AcGePoint3dArray& points);

    int GetData(const AcDbObjectId& id, CGjAreaTypeData*& data);
    using CGjOp::GetData;

protected:
    int CreateGjData(CGjDataBase*& data) override;
    virtual int CreateAreaData(CGjAreaTypeData*& data);
};

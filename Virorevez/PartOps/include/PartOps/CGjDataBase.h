#pragma once
// The data of one component, moved between its drawing object and memory:
// CGjDataBase and its shape frames for point, line and area components. The
// frames fix the interface and a few defaults; the kinds fill them.
//
// Every int result is 1 for success and 0 for failure.

#include <string>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"

class AcDbPolyline;

class CGjDataBase : public CObject {
public:
    enum GJTYPE { eGjBase = 0, eGjDot = 1, eGjLine = 2, eGjArea = 3 };

    CGjDataBase() = default;
    ~CGjDataBase() override = default;

    virtual GJTYPE GetGJType() const { return eGjBase; }
    // Writes the data onto the object.
    virtual int SetDataTo(const AcDbObjectId& id) = 0;
    // Reads the data from the object.
    virtual int GetDataFrom(const AcDbObjectId& id) = 0;
    virtual int CopyDataFrom(const AcDbObjectId& id) { return GetDataFrom(id); }
    virtual int PasteDataTo(const AcDbObjectId& id) { return SetDataTo(id); }
    virtual int SetComId(int comId) = 0;
    virtual int GetComId(int& comId) = 0;
    // The project's name of the component.
    virtual int GetGjName(std::string& name);
    virtual int SetGjName(const std::string& name);
    virtual int GetSizeInfo(std::string& size);
    virtual int SetSizeInfo(const std::string& size);
    virtual int GetDesc(std::string& desc);
    virtual int SetDesc(const std::string& desc);
    // The name text shown on the object.
    virtual int GetGjNameTextFromEnt(std::string& name);
    virtual int GetComIdFromEnt(int& comId) { return GetComId(comId); }

    // The component type of the component id.
    int GetComType(int& type);
    // The type name of the component.
    int GetGjType(std::string& typeName);
};

class CGjDotTypeData : public CGjDataBase {
public:
    GJTYPE GetGJType() const override { return eGjDot; }
    // Bottom elevation and a second value; the frame has none (0).
    virtual int GetBg(AcDbObjectId id, double& bottom, double& second);
};

class CGjLineTypeData : public CGjDataBase {
public:
    GJTYPE GetGJType() const override { return eGjLine; }
    virtual int GetLeftWidth(double& width);
    virtual int GetWidth(double& width);
    virtual int GetStartPtAndPt(AcGePoint3d& start, AcGePoint3d& end) = 0;
    virtual int GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) = 0;
    // Replaces the polyline's vertices by the component's points and bulges.
    virtual int GetGeoForPl(AcDbPolyline& pl);
    virtual int GetLineType();
    // Bottom and top elevations at start and end.
    virtual int GetDibg(double& start, double& end);
    virtual int GetDingbg(double& start, double& end);
};

class CGjAreaTypeData : public CGjDataBase {
public:
    GJTYPE GetGJType() const override { return eGjArea; }
    // The elevation plane (three points) and its slope flag.
    virtual int SetBg(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) = 0;
    virtual int GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) = 0;
    virtual int SetXb(int flag) = 0;
    virtual int IsSetXb() = 0;
    virtual int GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) = 0;
    int GetGeoForPl(AcDbPolyline& pl);
};

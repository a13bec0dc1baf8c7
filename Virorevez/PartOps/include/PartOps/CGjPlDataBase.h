#pragma once
// Component data of the polyline component entities (point, line and area
// kinds): component id, free-draw flag, name, size text and text colour,
// with the own elevations of line components (start and end top) and area
// components (a three-point plane). A component with own elevations is
// marked by text colour 160; back on the type's defaults it is by layer.
//
// Component id -1 means none; -2 an id still to be translated to a project
// component, which line and area data refuse (GetComId gives 0).

#include <string>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "PartOps/CGjDataBase.h"

class CGjPlDataBase {
public:
    CGjPlDataBase() = default;
    CGjPlDataBase(const CGjPlDataBase&) = default;
    CGjPlDataBase& operator=(const CGjPlDataBase&) = default;
    ~CGjPlDataBase() = default;

    int SetDataTo(const AcDbObjectId& id);
    int GetDataFrom(const AcDbObjectId& id);
    int GetComId(int& comId) const;
    // The component id, failing also for -2 (not yet a project component).
    int GetProjectComId(int& comId) const;
    int SetComId(int comId);
    // An empty name is refused (0, nothing changed).
    int SetGjName(const std::string& name);
    int GetGjName(std::string& name) const;
    int SetSizeInfo(const std::string& size);
    int GetSizeInfo(std::string& size) const;
    int IsFreedomDraw() const { return m_nFreedomDraw; }
    int SetFreedomDaw(int flag);
    // The name up to its first "(" (unless the name starts with it).
    int GetGjNameShortName(std::string& name) const;
    static int IsSameComId(const AcDbObjectId& a, const AcDbObjectId& b);

    int m_nComId = -1;
    int m_nFreedomDraw = 1;
    std::string m_strName;
    std::string m_strSizeInfo;
    int m_nTextColor = -1;
};

class CCusGjDotTypeData : public CGjPlDataBase, public CGjDotTypeData {
public:
    int SetDataTo(const AcDbObjectId& id) override;
    int GetDataFrom(const AcDbObjectId& id) override;
    int SetComId(int comId) override;
    int GetComId(int& comId) override;
    int GetGjNameTextFromEnt(std::string& name) override;
    using CGjDotTypeData::GetGjName;

protected:
    int SetGjName(const std::string& name) override;
    int SetSizeInfo(const std::string& size) override;
};

class CCusGjLineTypeData : public CGjPlDataBase, public CGjLineTypeData {
public:
    int SetDataTo(const AcDbObjectId& id) override;
    int GetDataFrom(const AcDbObjectId& id) override;
    int SetComId(int comId) override;
    // Fails for -1 and -2.
    int GetComId(int& comId) override;
    int SetGjName(const std::string& name) override;
    int SetSizeInfo(const std::string& size) override;
    int GetGjNameTextFromEnt(std::string& name) override;
    // Accepts -2.
    int GetComIdFromEnt(int& comId) override;
    int GetStartPtAndPt(AcGePoint3d& start, AcGePoint3d& end) override;
    int GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    int GetDingbg(double& start, double& end) override;
    using CGjLineTypeData::GetGjName;

    int ComIdNeedTrans() const { return m_nComId == -2 ? 1 : 0; }

    // Own top elevations (flag 0, text colour 160).
    static int SetDingbg(const AcDbObjectId& id, double start, double end);
    // The own values (flag 0) or the type's default (flag 1).
    static int GetDingbg(const AcDbObjectId& id, double& start, double& end, int& useDefault);
    static int SetUseDefaultDingbg(const AcDbObjectId& id, int flag);

    AcDbObjectId m_objId;
    double m_dStartDingbg = 0.0;
    double m_dEndDingbg = 0.0;
    int m_nUseDefault = 1;
};

class CCusGjAreaTypeData : public CGjPlDataBase, public CGjAreaTypeData {
public:
    int SetDataTo(const AcDbObjectId& id) override;
    int GetDataFrom(const AcDbObjectId& id) override;
    int SetComId(int comId) override;
    int GetComId(int& comId) override;
    int SetGjName(const std::string& name) override;
    int GetGjNameTextFromEnt(std::string& name) override;
    int GetComIdFromEnt(int& comId) override;
    int GetPtArrAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    virtual int SetSizeInfo(std::string size);
    using CGjAreaTypeData::GetGjName;

    int ComIdNeedTrans() const { return m_nComId == -2 ? 1 : 0; }

    // Own elevation plane (slope flag from the points, text colour 160).
    static int SetBg(const AcDbObjectId& id, const AcGePoint3d& p1, const AcGePoint3d& p2,
                     const AcGePoint3d& p3);
    // mode 1 with the plane points when sloped, else mode 0 and the elevation.
    static int GetBg(const AcDbObjectId& id, int& mode, AcGePoint3d& p1, AcGePoint3d& p2,
                     AcGePoint3d& p3, double& elevation);
    static int SetHasSetXb(const AcDbObjectId& id, int flag);
    static int GetBgInAreaByPt(const AcDbObjectId& id, const AcGePoint3d& point, double& z);
    static int GetAngle(const AcDbObjectId& id, double& angle);

    AcGePoint3d m_pt1, m_pt2, m_pt3;
    int m_nXb = 1;
    AcDbObjectId m_objId;
    // 1 when the component keeps an own flat elevation (read from the
    // entity, set with the plane points); 0: its type's default.
    int m_nOwnFlat = 0;

private:
    int SetBg(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) override;
    int GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) override;
    int SetXb(int flag) override;
    int IsSetXb() override;
    int GetBgFromEnt(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) const;
};

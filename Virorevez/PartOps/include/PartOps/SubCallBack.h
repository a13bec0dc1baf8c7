#pragma once
// Meeting point of plug-ins that do not link each other: single callback
// slots, a per-component-kind function map and a registry of named objects.
// A plug-in fills its slots and registers its objects at load and removes
// them at unload; this module only stores and hands out, except that the
// objects still registered when it unloads are deleted by it (RemoveAllPtr).
//
// Names are compared exactly (case included). All results are 1 or 0.

#include <map>
#include <string>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

namespace SubCallBack {

using PFQiangJdbz = int (*)(const AcGePoint3d&, const AcGePoint3d&, AcGeDoubleArray&,
                            AcGePoint3dArray&, int mode);
using PFJdbz = int (*)(const AcGePoint3d&, const AcGePoint3d&, AcGeDoubleArray&,
                       AcGePoint3dArray&);
using PFAnZhuByQiang = int (*)(const AcGePoint3d&, const AcGePoint3d&, AcGePoint2dArray& section,
                               AcGeDoubleArray& bulges, AcGePoint3d& insertPt);
using PFGetInPutFromDlg = int (*)(int&, int&, int&, int&);
using PFGetChangMCDlg = int (*)(int, int&, int);
using PFGet_GJCKDZ_Dlg = int (*)(int, int&);
using PFGjDjbz = int (*)(const AcGePoint3d&, double&);
// Elevations taken from the entity a component is attached to: entity id,
// component type, parameter name, first and second elevation (in and out).
using PFGetDingbgFromAttachEnt = int (*)(const AcDbObjectId&, int comType, const std::string& parm,
                                         double& first, double& second);

// Set by no module of this suite; a plug-in may assign it directly.
extern PFGetDingbgFromAttachEnt g_pGetDingbgFromAttachEnt;

class SubPole {
public:
    static int RegistQiangJdbz(PFQiangJdbz fn);
    static int UnRegistQiangJdbz();
    static int GetQiangJdbz(PFQiangJdbz& fn);

    static int RegistLiangJdbz(PFJdbz fn);
    static int UnRegistLiangJdbz();
    static int GetLiangJdbz(PFJdbz& fn);

    static int RegistZhouJdbz(PFJdbz fn);
    static int UnRegistZhouJdbz();
    static int GetZhouJdbz(PFJdbz& fn);

    // Keeps the first function: a second registration is refused.
    static int RegistForAnZhuByQiang(PFAnZhuByQiang fn);
    static int UnRegistForAnZhuByQiang();
    static int GetRegistForAnZhuByQiang(PFAnZhuByQiang& fn);

    // The per-kind map (keys strQiang, strLiang, strZhou).
    static int RegistForGjDjbz(const std::string& name, PFGjDjbz fn);
    static int UnRegistForGjDjbz(const std::string& name);
    static int GetRegistForGjDjbz(const std::string& name, PFGjDjbz& fn);

    static const std::string strQiang;
    static const std::string strLiang;
    static const std::string strZhou;
    static const std::string strQiangJdbz;
    static const std::string strLiangJdbz;
    static const std::string strZhouJzbz;

    static PFQiangJdbz s_QiangJdbz;
    static PFJdbz s_LiangJdbz;
    static PFJdbz s_ZhouJzbz;
    static PFAnZhuByQiang s_GetJmAndInsertPtForZhuFromQiang;
    static std::map<std::string, PFGjDjbz> StrMapGjdjbz;

private:
    SubPole() = default;
    ~SubPole() = default;
};

class SubDerocate {
public:
    static int RegistGetInPutFromDlg(PFGetInPutFromDlg fn);
    static int UnRegistGetInPutFromDlg();
    // An empty slot leaves `fn` as it was.
    static int GetGetInPutFromDlg(PFGetInPutFromDlg& fn);

    static PFGetInPutFromDlg s_pGetInPutFromDlg;
};

class SubCmdCore {
public:
    static int RegistForGetChangMCDlg(PFGetChangMCDlg fn);
    static int UnRegistForGetChangMCDlg();
    static int GetGetChangMCDlg(PFGetChangMCDlg& fn);

    static int RegistForGet_GJCKDZ_Dlg(PFGet_GJCKDZ_Dlg fn);
    static int UnRegistForGet_GJCKDZ_Dlg();
    // An empty slot leaves `fn` as it was.
    static int GetGet_GJCKDZ_Dlg(PFGet_GJCKDZ_Dlg& fn);

    static PFGetChangMCDlg s_GetChangMCDlg;
    static PFGet_GJCKDZ_Dlg s_Get_GJCKDZ_Dlg;
};

// The polymorphic base of every named object.
class CQnObject {
public:
    CQnObject(const CQnObject&) {}
    CQnObject& operator=(const CQnObject&) { return *this; }

protected:
    CQnObject() = default;
    virtual ~CQnObject() = default;
    friend class CHoldMapPtr;
};

// The wall module's object: runs the wall engine's push-back step on walls.
class CWallObject : public CQnObject {
public:
    virtual int PushWallBack(const AcDbObjectIdArray& walls) = 0;
};

// The command module's object: intersection area of two drawing objects.
class CCmdCoreObject : public CQnObject {
public:
    virtual int GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area) = 0;
};

class CHoldMapPtr {
public:
    static int Regest(std::string name, CQnObject* object);
    // Does not delete the object.
    static int UnRegest(std::string name);
    static int Get(std::string name, CQnObject*& object);
    // Deletes every object still registered and clears its entry.
    static void RemoveAllPtr();

    static const std::string WALL;
    static const std::string CMD_CORE;

    static std::map<std::string, CQnObject*> s_StrMapPtr;
};

}  // namespace SubCallBack

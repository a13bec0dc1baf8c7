#pragma once
// The operation object of one component kind. Everything a command, a
// selection or the calculation does with the drawing objects of a kind goes
// through its one CGjOp: erase, filter, highlight, move, mirror, copy data,
// create from a property set, refresh from the project, property set,
// boundary and tooltip texts.
//
// A kind derives from CGjOp (or a shaped base), creates one instance and
// registers it with CRegistOpSingle. Public operations check or prepare their
// input and call a protected virtual operation of the same name + "Imp"
// that the kind overrides; the defaults below are what a kind gets when it
// overrides nothing. Every int result is 1 for success and 0 for failure.
// Nothing is thrown to the caller.

#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbIdMapping;
class AcDbPolyline;
class CGeBorder;
class CGjDataBase;
struct resbuf;

class CGjOp : public CObject {
    DECLARE_DYNAMIC(CGjOp)
    // The registry's shared operation object hands each call to the member
    // object that holds the drawing object.
    friend class CSharedOp;

public:
    // Refresh modes (bits): 1 the component's own data, 2 name, size text and
    // remark on the entity. Callers pass 3.
    enum UpDateType_T { eUpdateData = 1, eUpdateName = 2, eUpdateAll = 3 };

    virtual int GetComId(const AcDbObjectId& id, int& comId) = 0;
    virtual int SetComId(const AcDbObjectId& id, int comId) = 0;
    // 1 when this operation handles the object.
    virtual int CheckId(const AcDbObjectId& id) = 0;
    virtual int CheckMainId(const AcDbObjectId& id);
    virtual int GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out);
    // 1 when this operation handles the component type.
    virtual int CheckComType(int comType) = 0;
    virtual int IsCustomEntity();
    // A new selection filter of the kind's objects (the caller frees it).
    virtual int GetFilter(resbuf*& filter) = 0;
    virtual int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
    virtual int CreateGjData(CGjDataBase*& data);
    virtual int UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double bulge, int atStart);
    virtual int SetUseDefaultBG(const AcDbObjectId& id);
    virtual double GetDefaultHeight(const AcDbObjectId& id);
    virtual int IsSameBG(const AcDbObjectId& a, const AcDbObjectId& b);
    virtual int UpdateXDataToEnt(const AcDbObjectId& id);

    // --- public operations ----------------------------------------------------
    AcDbEntity* CreateEnt(int kind) const { return CreateEntImp(kind); }
    int UniqueArr(AcDbObjectIdArray& ids);
    int Fiter(AcDbObjectIdArray& ids);
    int FiterSameComId(const AcDbObjectIdArray& ids, int comId, AcDbObjectIdArray& out);
    int GetComType(const AcDbObjectId& id, int& type);
    int CheckComId(int comId);
    int Erase(const AcDbObjectIdArray& ids);
    int CreateCom(int comId, CPropVariants& props, AcDbObjectId& created);
    int CreateCom(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created);
    int GetVariantFromEnt(const AcDbObjectId& id, CPropVariants& props);
    int UpDateFromDb(const AcDbObjectId& id, int mode);
    int UpDateFromDb(const AcDbObjectIdArray& ids, int mode);
    int UpdateInner(AcDbDatabase* db, int comId, AcDbObjectIdArray& ids);
    int ValideOperate(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid);
    int GetTipInfo(const AcDbObjectId& id, std::string& title, std::string& attributes,
                   std::string& description, std::string& quota);
    int GetSizeInfo(const AcDbObjectId& id, std::string& size);
    int CopyFormat(const AcDbObjectIdArray& targets, const AcDbObjectId& source);
    int GetClickEdge(const AcGePoint3d& point, AcDbObjectId& id, CGeBorder& border);
    int MoveEnt(AcDbObjectId& id, AcGeVector3d& offset);
    int MoveEnt(const AcDbObjectIdArray& ids, const AcGeVector3d& offset);
    int MirrorEnt(const AcDbObjectId& id, const AcGeMatrix3d& matrix);
    void UpdateAttach(const AcDbObjectId& id, const AcDbObjectIdArray& attached);
    void UpdateAttach(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& attached);
    int GetAttachObjs(const AcDbObjectId& id, AcDbObjectIdArray& out);
    int GetVariant(const AcDbObjectId& id, const std::string& name, CPropVariants& props);
    int AfterCopyFloor(const AcDbIdMapping& mapping);
    int Clone(int a, AcDbDatabase* from, int b, AcDbDatabase* to);
    int HighLight(const AcDbObjectId& id);
    int UnHighLight(const AcDbObjectId& id);
    int HighLight(const AcDbObjectIdArray& ids);
    int UnHighLight(const AcDbObjectIdArray& ids);
    int GetBoundary(const AcDbObjectId& id, AcDbPolyline& pl);
    int SelEntInMyBoundary(const AcDbObjectId& id, AcDbObjectIdArray& out, int window);
    int InMyBoundary(const AcDbObjectId& id, const AcDbObjectId& other);
    // The object's data in a new data object (the caller deletes it).
    int GetData(const AcDbObjectId& id, CGjDataBase*& data);

protected:
    CGjOp() = default;
    ~CGjOp() override = default;

    virtual AcDbEntity* CreateEntImp(int kind) const;
    // A new data object for the object (GetData): CreateGjData's.
    virtual int CreateGjDataOf(const AcDbObjectId& id, CGjDataBase*& data);
    virtual int UniqueArrImp(AcDbObjectIdArray& ids);
    virtual int EraseImp(const AcDbObjectIdArray& ids);
    virtual int CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props,
                                     AcDbObjectIdArray& created);
    virtual int CreateComImp(int comId, CPropVariants& props, AcDbObjectId& created);
    virtual int GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props);
    virtual int AfterCopyFloorImp(const AcDbIdMapping& mapping);
    virtual int UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode);
    virtual int UpDateFromDbImp(const AcDbObjectId& id, int mode);
    virtual int UpdateInnerImp(AcDbDatabase* db, int comId, AcDbObjectIdArray& ids);
    virtual int ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid);
    virtual int GetTipInfoImp(const AcDbObjectId& id, std::string& title, std::string& attributes,
                              std::string& description, std::string& quota);
    virtual int GetSizeInfoImp(const AcDbObjectId& id, std::string& size);
    virtual int GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name);
    virtual int CopyFormatImp(const AcDbObjectIdArray& targets, const AcDbObjectId& source);
    virtual int GetClickEdgeImp(const AcGePoint3d& point, AcDbObjectId& id, CGeBorder& border);
    virtual int MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset);
    virtual int MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset);
    virtual int MirrorEntImp(const AcDbObjectId& id, AcGeMatrix3d matrix);
    virtual void UpdateAttachImp(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& attached);
    virtual int GetAttachObjsImp(const AcDbObjectId& id, AcDbObjectIdArray& out);
    virtual int GetVariantImp(const AcDbObjectId& id, std::string name, CPropVariants& props);
    virtual int CloneImp(int a, AcDbDatabase* from, int b, AcDbDatabase* to);
    virtual int HighLightImp(const AcDbObjectId& id);
    virtual int UnHighLightImp(const AcDbObjectId& id);
    virtual int IsSameRealizeType(int typeA, int typeB);
    virtual int UpDataForName(const AcDbObjectId& id, int mode);
    virtual int UpdateXDataToEntImp(const AcDbObjectId& id);

private:
    virtual int NeedZoomForHightLight();
};

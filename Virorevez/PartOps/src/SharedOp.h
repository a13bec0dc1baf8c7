#pragma once
// The operation object that stands under one operation type for the objects
// of several plug-ins at once (CRegistOpSingle::RegistShared): the wall kind
// is drawn both as the built-in wall entities and as the wall plug-in's
// centre lines, and whoever asks the wall kind's object must reach both.
//
// A call about one drawing object goes to the member that accepts it
// (CheckId); the first member answers for objects that no member accepts and
// for the questions about the kind as a whole (a new entity, a new data
// object). A call over several objects hands each member its own objects.
// Questions that any member may answer yes to (CheckId, CheckComType) are
// answered yes when one member does. The members stay their plug-ins'
// objects; this object only refers to them.
#include <vector>

#include "PartOps/CGjOp.h"

class CSharedOp : public CGjOp {
public:
    CSharedOp(CGjOp* first, CGjOp* second);
    ~CSharedOp() override = default;

    const std::vector<CGjOp*>& Members() const { return m_members; }
    bool Has(const CGjOp* op) const;
    void Add(CGjOp* op);
    void Remove(const CGjOp* op);

    int GetComId(const AcDbObjectId& id, int& comId) override;
    int SetComId(const AcDbObjectId& id, int comId) override;
    int CheckId(const AcDbObjectId& id) override;
    int CheckMainId(const AcDbObjectId& id) override;
    int GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out) override;
    int CheckComType(int comType) override;
    int IsCustomEntity() override;
    // The members' filters joined by "or"; none when a member has none.
    int GetFilter(resbuf*& filter) override;
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
    using CGjOp::GetBoundary;
    int CreateGjData(CGjDataBase*& data) override;
    int UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double bulge, int atStart) override;
    int SetUseDefaultBG(const AcDbObjectId& id) override;
    double GetDefaultHeight(const AcDbObjectId& id) override;
    int IsSameBG(const AcDbObjectId& a, const AcDbObjectId& b) override;
    int UpdateXDataToEnt(const AcDbObjectId& id) override;

protected:
    AcDbEntity* CreateEntImp(int kind) const override;
    int CreateGjDataOf(const AcDbObjectId& id, CGjDataBase*& data) override;
    int UniqueArrImp(AcDbObjectIdArray& ids) override;
    int EraseImp(const AcDbObjectIdArray& ids) override;
    int CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created) override;
    int CreateComImp(int comId, CPropVariants& props, AcDbObjectId& created) override;
    int GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props) override;
    int AfterCopyFloorImp(const AcDbIdMapping& mapping) override;
    int UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode) override;
    int UpDateFromDbImp(const AcDbObjectId& id, int mode) override;
    int UpdateInnerImp(AcDbDatabase* db, int comId, AcDbObjectIdArray& ids) override;
    int ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid) override;
    int GetTipInfoImp(const AcDbObjectId& id, std::string& title, std::string& attributes, std::string& description,
                      std::string& quota) override;
    int GetSizeInfoImp(const AcDbObjectId& id, std::string& size) override;
    int GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name) override;
    int CopyFormatImp(const AcDbObjectIdArray& targets, const AcDbObjectId& source) override;
    int GetClickEdgeImp(const AcGePoint3d& point, AcDbObjectId& id, CGeBorder& border) override;
    int MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset) override;
    int MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset) override;
    int MirrorEntImp(const AcDbObjectId& id, AcGeMatrix3d matrix) override;
    void UpdateAttachImp(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& attached) override;
    int GetAttachObjsImp(const AcDbObjectId& id, AcDbObjectIdArray& out) override;
    int GetVariantImp(const AcDbObjectId& id, std::string name, CPropVariants& props) override;
    int CloneImp(int a, AcDbDatabase* from, int b, AcDbDatabase* to) override;
    int HighLightImp(const AcDbObjectId& id) override;
    int UnHighLightImp(const AcDbObjectId& id) override;
    int IsSameRealizeType(int typeA, int typeB) override;
    int UpDataForName(const AcDbObjectId& id, int mode) override;
    int UpdateXDataToEntImp(const AcDbObjectId& id) override;

private:
    int NeedZoomForHightLight() override;

    // The member that accepts the object, else the first.
    CGjOp* Owner(const AcDbObjectId& id) const;
    // The objects of each member, in member order and in the objects' own
    // order; members without objects are left out.
    struct Share {
        CGjOp* op;
        AcDbObjectIdArray ids;
    };
    std::vector<Share> Split(const AcDbObjectIdArray& ids) const;
    // The members to ask to make a component: the one holding the object a
    // property set names first, then the others that take the component.
    std::vector<CGjOp*> Makers(int comId, const CPropVariants* props) const;

    std::vector<CGjOp*> m_members;
};

#include "KindOps.h"

#include <algorithm>
#include <string>

#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcRxObject.h"
#include "Host/AcutPrint.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CLineTypeOpBase.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SLPubFunSel.h"
#include "PartRegistry/GjLayerParam.h"
#include "ShapeKinds/ComponentEntities.h"

namespace drawkindops {

namespace {

using T = CRegistOpSingle;

// Runs an operation body; an exception other than a captured fault is a
// failure (0), told on the command line with the operation's name.
template <class F>
int Guarded(const char* what, F&& body)
{
    try {
        return body();
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        acutPrintf("\n FILE:DrawKindOps %s", what);
        return 0;
    }
}

// What a family decides: which entities and types are its own, and the
// selection filter of its entities.
class FamilyRule {
public:
    explicit FamilyRule(const KindFamily& family) : m_family(family) {}

    int HoldsType(int type) const
    {
        return std::find(m_family.types.begin(), m_family.types.end(), type) != m_family.types.end() ? 1 : 0;
    }

    // 1 when the entity's class is one of the family's and its component
    // type one of the family's types.
    int Holds(const AcDbObjectId& id) const
    {
        return Guarded("Holds", [&] {
            if (!QnFun::ent::IsObjectValid(id)) return 0;
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            if (ent.openStatus() != Acad::eOk) return 0;
            const AcRxClass* cls = ent->isA();
            const bool mine = std::any_of(m_family.classes.begin(), m_family.classes.end(),
                                          [&](AcRxClass* (*desc)()) { return desc() == cls; });
            const QnComEntity* com = mine ? QnComEntity::Of(ent.object()) : nullptr;
            int type = 0;
            return com && com->GetComtype(type) ? HoldsType(type) : 0;
        });
    }

    // The entities of the family's classes, whatever their layer: a
    // component drawn on another layer is still the family's.
    int Filter(resbuf*& filter) const
    {
        std::string names;
        for (AcRxClass* (*desc)() : m_family.classes) {
            const AcRxClass* cls = desc();
            if (!cls || !*cls->dxfName()) continue;
            if (!names.empty()) names += ",";
            names += cls->dxfName();
        }
        filter = nullptr;
        return SLPubFun::GetFilterForGj(names, filter);
    }

private:
    KindFamily m_family;
};

// A family drawn as polyline component entities, on PartOps' ready bases.
template <class Base>
class PlKindOp : public Base {
public:
    explicit PlKindOp(const KindFamily& family) : m_rule(family) {}

    int CheckId(const AcDbObjectId& id) override { return Base::CheckId(id) == 1 ? m_rule.Holds(id) : 0; }
    int CheckComType(int type) override { return m_rule.HoldsType(type); }
    int GetFilter(resbuf*& filter) override { return m_rule.Filter(filter); }

private:
    FamilyRule m_rule;
};

// A family drawn as ShapeKinds' other component entities: the component id
// kept on the entity, its plan outline as boundary, and the layer of its
// component on a refresh.
template <class Base>
class ComKindOp : public Base {
public:
    explicit ComKindOp(const KindFamily& family) : m_rule(family) {}

    // The entity's component id; none (-1) and one still to be translated
    // (-2) fail.
    int GetComId(const AcDbObjectId& id, int& comId) override
    {
        return Guarded("GetComId", [&] {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            const QnComEntity* com = ent.openStatus() == Acad::eOk ? QnComEntity::Of(ent.object()) : nullptr;
            if (!com || com->ComIdValue() < 0) return 0;
            comId = com->ComIdValue();
            return 1;
        });
    }
    int SetComId(const AcDbObjectId& id, int comId) override
    {
        return Guarded("SetComId", [&] {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
            QnComEntity* com = ent.openStatus() == Acad::eOk ? QnComEntity::Of(ent.object()) : nullptr;
            return com ? com->SetComIdValue(comId) : 0;
        });
    }
    int CheckId(const AcDbObjectId& id) override { return m_rule.Holds(id); }
    int CheckComType(int type) override { return m_rule.HoldsType(type); }
    int GetFilter(resbuf*& filter) override { return m_rule.Filter(filter); }

    // The plan outline (the band of a wall or beam, the outline of a slab or
    // an opening) as points at z 0 with one bulge per point.
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override
    {
        return Guarded("GetBoundary", [&] {
            if (!CheckId(id)) return 0;
            AcDbPolyline outline;
            {
                AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
                const QnComEntity* com = ent.openStatus() == Acad::eOk ? QnComEntity::Of(ent.object()) : nullptr;
                if (!com || !com->GetPlanOutline(outline)) return 0;
            }
            AcGePoint3dArray pts;
            AcGeDoubleArray bs;
            if (!QnPoly::GetPlPtAndBugle(&outline, pts, bs) || pts.size() < 3) return 0;
            for (AcGePoint3d& p : pts) p.z = 0.0;
            bs.resize(pts.size(), 0.0);
            points = std::move(pts);
            bulges = std::move(bs);
            return 1;
        });
    }
    using CGjOp::GetBoundary;
    using CGjOp::UpDateFromDb;

protected:
    // Puts the entity on its component's layer; 0 for an entity without a
    // component or a component without a layer.
    int UpDateFromDbImp(const AcDbObjectId& id, int) override
    {
        return Guarded("UpDateFromDbImp", [&] {
            int comId = -1;
            if (!GetComId(id, comId)) return 0;
            SLPubCls::GjLayerParam_T layer;
            if (SLPubFun::GetGjLayerParamFromDataBase(comId, layer) != 1) return 0;
            return SLPubFun::ChangeGjLayer(id, layer);
        });
    }
    using CGjOp::UpDateFromDbImp;

private:
    FamilyRule m_rule;
};

template <class Op>
OwnedOp Own(const KindFamily& family)
{
    auto op = std::make_shared<Op>(family);
    return {op.get(), op};
}

// The classes of a family, as their class descriptions.
template <class... Classes>
std::vector<AcRxClass* (*)()> Of()
{
    return {&Classes::desc...};
}

}  // namespace

const std::vector<KindFamily>& Families()
{
    using S = Shape;
    static const std::vector<KindFamily> families = {
        // Walls and their kin, until the wall plug-in draws its own.
        {T::eOpWall, S::kComLine, Of<CQnDbWall>(), {301, 302, 303, 304, 305, 307, 308, 309, 315, 316}},
        {T::eOpInfillWall, S::kPlLine, Of<QnAcDbTcq>(), {306}},
        {T::eOpMasonryReinforcement, S::kComLine, Of<CQnDbQTJJ>(), {312}},
        // Columns and point foundations (both drawn as pole entities).
        {T::eOpColumn, S::kPlDot, Of<QnAcDbPole>(), {201, 202, 203, 204, 205}},
        {T::eOpIsolatedFooting, S::kPlDot, Of<QnAcDbPole>(), {503, 504, 505, 506, 509, 512}},
        // Foundations.
        {T::eOpStripFooting, S::kComLine, Of<CQnDbTiaoJi>(), {501, 502}},
        {T::eOpRaftFoundation, S::kComArea, Of<CQnDbMTJC>(), {507}},
        {T::eOpPit, S::kPlArea, Of<CQnDbPitOfWell>(), {510}},
        {static_cast<T::EOpSingle_T>(70), S::kPlDot, Of<CQnDbSingleJSJ>(), {508}},
        {static_cast<T::EOpSingle_T>(71), S::kPlLine, Of<CQnDbSTJSJ>(), {511}},
        // Beams, every kind of them.
        {T::eOpBeam, S::kComLine,
         Of<CQnDbLiang, CQnDbQuanLiang, CQnDbGuoLiang, CQnDbDJ, CQnDbZJGJ, CQnDbLianLiang, CQnDbAnLiang>(),
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
        // Slabs, stairs, stair runs and slab openings.
        {T::eOpSlab, S::kComArea, Of<CQnDbBan, CQnDbYZBan, CQnDbGBan, CQnDbQBan, CQnDbLXBan>(),
         {401, 402, 404, 405, 406}},
        {T::eOpStair, S::kComArea, Of<CQnDbLT>(), {403}},
        {T::eOpSlabOpening, S::kComArea, Of<CQnDbBD>(), {407}},
        // A stair run has no entity class of its own: it is drawn as a slab.
        {T::eOpStairSlab, S::kComArea, Of<CQnDbBan>(), {408}},
        // Doors, windows and the other openings.
        {T::eOpDoor, S::kComDot, Of<CQnDbDoor>(), {601}},
        {T::eOpWindow, S::kComDot, Of<CQnDbWindow>(), {602}},
        {T::eOpWallOpening, S::kComDot, Of<CQnDbQHole>(), {603}},
        {T::eOpBayWindow, S::kComDot, Of<CQnDbPC, CQnDbPC_Diff>(), {604, 605}},
        {T::eOpDormer, S::kComDot, Of<CQnDbTWindow>(), {606}},
        {T::eOpNiche, S::kComDot, Of<CQnDbHabitacle>(), {607}},
        {T::eOpWindowSill, S::kComDot, Of<CQnDbWinBan_Diff>(), {608}},
        // Finishes.
        {T::eOpRoom, S::kPlArea, Of<QnAcDbRoom>(), {701}},
        {T::eOpFloorFinish, S::kPlArea, Of<QnAcDbFloor>(), {702}},
        {T::eOpWallFinish, S::kPlLine, Of<QnAcDbWallDerocate>(), {703, 704, 705, 706}},
        {T::eOpColumnFinish, S::kPlLine, Of<QnAcDbPoleDerocate>(), {707, 708, 709}},
        {T::eOpCeiling, S::kPlArea, Of<QnAcDbCeiling>(), {710}},
        {T::eOpRoof, S::kPlArea, Of<QnAcDbRoof>(), {711}},
        {T::eOpInsulation, S::kPlLine, Of<QnAcDbBwc>(), {712}},
        // Outdoor and small components.
        {T::eOpWallMounted, S::kPlLine, Of<CQnDbOuterCom>(), {801, 802, 813, 814}},
        {T::eOpRailing, S::kPlLine, Of<CQnDbRailing>(), {803}},
        {T::eOpApron, S::kPlLine, Of<CQnDbSS>(), {804}},
        {T::eOpEave, S::kPlArea, Of<CQnDbTY>(), {805}},
        {T::eOpSteps, S::kPlArea, Of<CQnDbStep>(), {806, 816}},
        {T::eOpCarRamp, S::kPlArea, Of<CQnDbPD>(), {807, 817}},
        {T::eOpDrainageDitch, S::kPlLine, Of<CQnDbPSG>(), {808, 815}},
        {T::eOpPostCastStrip, S::kPlArea, Of<CQnDbHJD_Modify>(), {809}},
        {T::eOpLightWell, S::kPlArea, Of<CQnDbWell>(), {810}},
        {T::eOpExternalWallNode, S::kPlDot, Of<CQnDbOuterWallNode>(), {811}},
        {T::eOpBuildingArea, S::kPlArea, Of<CQnDbBuildArea>(), {812}},
        // The other components: point, line, area and body components.
        {T::eOpOtherPoint, S::kPlDot, Of<CQnDbPointCom>(), {901}},
        {T::eOpOtherLine, S::kPlLine, Of<CQnDbLineCom>(), {902}},
        {T::eOpOtherArea, S::kPlArea, Of<CQnDbAreaCom>(), {903}},
        {T::eOpOtherSolid, S::kPlArea, Of<CQnDbCubeCom>(), {904}},
    };
    return families;
}

OwnedOp MakeOp(const KindFamily& family)
{
    switch (family.shape) {
    case Shape::kPlDot: return Own<PlKindOp<CCusDotTypeOpBase>>(family);
    case Shape::kPlLine: return Own<PlKindOp<CCusLinetypeOpBase>>(family);
    case Shape::kPlArea: return Own<PlKindOp<CCusAreatypeOpBase>>(family);
    case Shape::kComLine: return Own<ComKindOp<CLineTypeOpBase>>(family);
    case Shape::kComArea: return Own<ComKindOp<CAreaTypeOpBase>>(family);
    case Shape::kComDot: return Own<ComKindOp<CDotTypeOpBase>>(family);
    }
    return {};
}

}  // namespace drawkindops

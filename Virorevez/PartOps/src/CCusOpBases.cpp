/*
 * Supplies the line, point and area operation bases with their common work: recognising an entity
 * by class, reading and writing its component id, building its outline and refreshing it from the
 * database. Line and area objects read the component id through a data object, point objects
 * straight from the entity. Writes and refreshes from all three end in CGjPlOPBase, which opens
 * the entity itself. The outline of a line is computed from its centre line and widths, while
 * point and area entities hand over their own vertices.
 */
#include "PartOps/CCusOpBases.h"

#include <memory>

#include "AreaGeom/PolyDirc.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbObject.h"
#include "Host/AcutPrint.h"
#include "PartOps/PartOpsConst.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ToolChest/Parms.h"

namespace {

// 1 when the object is of the entity class (or derives from it).
template <class Ent>
int IsEntityOf(const AcDbObjectId& id)
{
    try {
        if (!QnFun::ent::IsObjectValid(id)) return 0;
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        return ent && Ent::cast(ent.object()) ? 1 : 0;
    } catch (const CStructuredException&) {
        // Passed on to the caller, while other exceptions are printed and count as "not this
        // class".
        throw;
    } catch (...) {
        acutPrintf("24/9/2007 15:17");
        return 0;
    }
}

// Reads the data of the entity, then its component id (-1, -2 fail).
template <class Data>
int ComIdThroughData(const AcDbObjectId& id, int& comId)
{
    Data data;
    if (!data.GetDataFrom(id)) return 0;
    return data.GetComId(comId);
}

// The data reads and the entity carries -2: the name is refused.
template <class Data>
int CarriesUntranslatedId(const AcDbObjectId& id)
{
    Data data;
    return data.GetDataFrom(id) && data.ComIdNeedTrans() ? 1 : 0;
}

int OwnVertices(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return QnPoly::GetPlPtAndBugle(id, points, bulges);
}

}  // namespace

// --- CGjPlOPBase ---------------------------------------------------------------

int CGjPlOPBase::GetComId(const AcDbObjectId& id, int& comId)
{
    return partops::Guard("\n FILE:Gj 26/3/2008 15:12", [&] {
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
        if (!ent) return 0;
        return ent->GetComId(comId);
    });
}

int CGjPlOPBase::SetComId(const AcDbObjectId& id, int comId)
{
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return ent->SetComId(comId);
}

int CGjPlOPBase::UpDataFromDb(const AcDbObjectId& id, int mode)
{
    return partops::Guard("\n FILE:CusBase 17/4/2008 16:28", [&] {
        int result = 0;
        int comId = -1;
        {
            // The block closes the entity, open for write, before ChangeGjLayer is given the same
            // id.
            AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForWrite);
            if (ent) {
                result = ent->UpDataFromDb(mode);
                // A failed read is put back to -1, so the layer lookup never works with a
                // half-read id. The lookup does not affect the result, which comes from the
                // entity's own refresh.
                if (!ent->GetComId(comId)) comId = -1;
            }
        }
        SLPubCls::GjLayerParam_T layer;
        if (SLPubFun::GetGjLayerParamFromDataBase(comId, layer) == 1) SLPubFun::ChangeGjLayer(id, layer);
        return result;
    });
}

int CGjPlOPBase::CheckId(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 26/3/2008 15:12", [&] { return IsEntityOf<QnAcDbPLEntBase>(id); });
}

// --- line base ----------------------------------------------------------------------

int CCusLinetypeOpBase::GetComId(const AcDbObjectId& id, int& comId)
{
    return ComIdThroughData<CCusGjLineTypeData>(id, comId);
}

int CCusLinetypeOpBase::SetComId(const AcDbObjectId& id, int comId)
{
    CCusGjLineTypeData data;
    // The data is read only as a gate: an id that does not read as a line component is refused
    // before anything is written. The area base does the same.
    if (!data.GetDataFrom(id)) return 0;
    return CGjPlOPBase::SetComId(id, comId);
}

int CCusLinetypeOpBase::CheckId(const AcDbObjectId& id)
{
    return partops::Guard("\n FILE:Gj 14/4/2008 15:43", [&] { return IsEntityOf<QnAcDbLineTypeEntBase>(id); });
}

// Builds the outline in plan from a cleaned copy of the centre line. A closed line gives one
// offset ring. An open line gives a single loop: the right edge forward, then the left edge
// backward. Points and bulges run in parallel, each bulge belonging to the segment that starts at
// its point.
int CCusLinetypeOpBase::GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return partops::Guard("\n FILE:CusBase 23/5/2008 16:30", [&] {
        points.clear();
        bulges.clear();
        double w = 0.0, l = 0.0;
        bool closed = false;
        AcDbPolyline work;
        {
            AcDbObjectPointer<QnAcDbLineTypeEntBase> ent(id, AcDb::kForRead);
            if (!ent) return 0;
            w = ent->dWidth;
            l = ent->dLeftWidth;
            closed = ent->isClosed();
            // Works on a copy so that the entity can be closed before the offsetting and is not
            // altered by the vertex clean-up.
            QnPoly::CopyPolyNoWidth(*ent.object(), work);
        }
        const CQNGeoOpr& geo = *CQNGeoOpr::Instance();
        geo.RemoveVertexNotNeed(&work, 3);
        // The width is split about the centre line: w 300 and l 100 give 200 on the right and 100
        // on the left. With l 0 the whole width lies on the right and the centre line itself is
        // the left edge.
        const double r = l > 0 ? w - l : w;
        // Counted after the clean-up, since the offset lists and bulges below must match the
        // vertices that remain.
        const int n = static_cast<int>(work.numVerts());
        AcGeDoubleArray centreBulges;
        for (int k = 0; k < n; ++k) {
            double b = 0.0;
            work.getBulgeAt(k, b);
            centreBulges.push_back(b);
        }
        auto vertexAt = [](const AcDbPolyline& pl, int k) {
            AcGePoint3d p;
            pl.getPointAt(k, p);
            // Z is dropped: the outline is flat at height 0, whatever the line's elevation.
            return AcGePoint3d(p.x, p.y, 0.0);
        };
        if (closed) {
            AcGeVector3d dir;
            QnPoly::GetPolyDirc(&work, dir);
            // Right offsets are negative and left ones positive, as for the open line below. The
            // direction of travel decides which side the single ring takes.
            const double offset = dir.z > 0 ? -r : l;
            AcDbPolyline ring;
            // A centre line that does not offset (fewer than two vertices) covers no band.
            if (!geo.MovePoly(&work, std::vector<double>(n, offset), &ring)) return 0;
            for (int k = 0; k < static_cast<int>(ring.numVerts()); ++k) points.push_back(vertexAt(ring, k));
            bulges = centreBulges;
            return 1;
        }
        // An open line has one segment fewer than vertices, so 4 vertices need 3 offsets. The test
        // on n keeps an empty line from asking for a negative count.
        const std::vector<double> right(n > 0 ? n - 1 : 0, -r), left(n > 0 ? n - 1 : 0, l);
        AcDbPolyline rightEdge;
        if (!geo.MovePolyOut_Spec(&work, right, &rightEdge, 15)) return 0;
        for (int k = 0; k < static_cast<int>(rightEdge.numVerts()); ++k) {
            points.push_back(vertexAt(rightEdge, k));
            bulges.push_back(k < n ? centreBulges[k] : 0.0);
        }
        AcDbPolyline leftOffset;
        const AcDbPolyline* leftEdge = &work;
        if (l > 0) {
            if (!geo.MovePolyOut_Spec(&work, left, &leftOffset, 15)) return 0;
            leftEdge = &leftOffset;
        }
        for (int k = static_cast<int>(leftEdge->numVerts()) - 1; k >= 0; --k) {
            points.push_back(vertexAt(*leftEdge, k));
            // Walking backward, the segment leaving vertex k is centre segment k-1 run the other
            // way, so its bulge changes sign. For centre bulges 0.5, 0.2, 0 the left edge gets
            // -0.2, -0.5, 0; the final 0 closes the loop with a straight end.
            bulges.push_back(k > 0 && k - 1 < n ? -centreBulges[k - 1] : 0.0);
        }
        return 1;
    });
}

int CCusLinetypeOpBase::GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name)
{
    return partops::Guard("\n FILE:CusBase 21/5/2008 16:28", [&] {
        if (CarriesUntranslatedId<CCusGjLineTypeData>(id)) return 0;
        return CGjOp::GetGjNameByComId(id, comId, flag, name);
    });
}

int CCusLinetypeOpBase::GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props)
{
    int comId = -1;
    // Nothing is added to props unless the component id reads, so a failed call leaves the set as
    // it was.
    if (GetComId(id, comId) != 1) return 0;
    props.AddValue(GjConst::PARM_COMID, CPropVariant(comId));
    props.AddValue(GjConst::PARM_OBJECTID, CPropVariant(id));
    AcDbPolyline edge;
    // This is the entity's own polyline, not the widened outline that GetBoundary builds.
    QnPoly::AssignPoly(id, edge);
    props.AddValue(GjConst::PARM_LINE_EDGE, CPropVariant(edge));
    props.AddValue(GjConst::PARM_LINE_TYPE, CPropVariant(0));
    return 1;
}

int CCusLinetypeOpBase::UpDateFromDbImp(const AcDbObjectId& id, int mode) { return CGjPlOPBase::UpDataFromDb(id, mode); }

int CCusLinetypeOpBase::CreateLineTypeData(CGjLineTypeData*& data)
{
    // Ownership goes to the caller with the raw pointer; nothing here keeps or frees the object.
    // The point and area versions do the same.
    data = new CCusGjLineTypeData();
    return 1;
}

// --- point base ------------------------------------------------------------------------

int CCusDotTypeOpBase::GetComId(const AcDbObjectId& id, int& comId) { return CGjPlOPBase::GetComId(id, comId); }
int CCusDotTypeOpBase::SetComId(const AcDbObjectId& id, int comId) { return CGjPlOPBase::SetComId(id, comId); }
int CCusDotTypeOpBase::CheckId(const AcDbObjectId& id) { return IsEntityOf<QnAcDbDotTypeEntBase>(id); }

int CCusDotTypeOpBase::GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return OwnVertices(id, points, bulges);
}

int CCusDotTypeOpBase::UpDateFromDbImp(const AcDbObjectId& id, int mode) { return CGjPlOPBase::UpDataFromDb(id, mode); }

int CCusDotTypeOpBase::CreateDotTypeData(CGjDotTypeData*& data)
{
    data = new CCusGjDotTypeData();
    return 1;
}

// --- area base ---------------------------------------------------------------------------

int CCusAreatypeOpBase::GetComId(const AcDbObjectId& id, int& comId)
{
    return ComIdThroughData<CCusGjAreaTypeData>(id, comId);
}

int CCusAreatypeOpBase::SetComId(const AcDbObjectId& id, int comId)
{
    CCusGjAreaTypeData data;
    if (!data.GetDataFrom(id)) return 0;
    return CGjPlOPBase::SetComId(id, comId);
}

int CCusAreatypeOpBase::CheckId(const AcDbObjectId& id) { return IsEntityOf<QnAcDbAreaTypeEntBase>(id); }

int CCusAreatypeOpBase::GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return partops::Guard("\n FILE:CusBase 23/5/2008 16:31", [&] { return OwnVertices(id, points, bulges); });
}

int CCusAreatypeOpBase::GetTipInfoImp(const AcDbObjectId& id, std::string&, std::string& attributes,
                                      std::string&, std::string&)
{
    return partops::Guard("\n FILE:CusBase 22/5/2008 13:49", [&] {
        int comId = -1;
        // A failed read may leave another value behind, so it is reset to -1 before the attribute
        // lookup, which is still tried.
        if (!GetComId(id, comId)) comId = -1;
        CParms parms;
        if (!CComsService::Instance()->GetGJDisAttParm(comId, parms)) return 0;
        int mode = 0;
        double elevation = 0.0;
        AcGePoint3d p1, p2, p3;
        if (CCusGjAreaTypeData::GetBg(id, mode, p1, p2, p3, elevation) == 1) {
            // In mode 1 the bottom comes from the first point, otherwise from the single
            // elevation: mode 1 with p1.z 2.5 shows 2.5 even if elevation is 0. If GetBg fails,
            // the attributes are still listed, without this update.
            const double bottom = mode == 1 ? p1.z : elevation;
            if (CParm* parm = parms.GetParm(GjParam::Zs::strDibg)) parm->SetParmValue(bottom);
        }
        attributes = parms.GetParmsInfo(0);
        return 1;
    });
}

int CCusAreatypeOpBase::GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name)
{
    return partops::Guard("\n FILE:CusBase 21/5/2008 16:25", [&] {
        if (CarriesUntranslatedId<CCusGjAreaTypeData>(id)) return 0;
        return CGjOp::GetGjNameByComId(id, comId, flag, name);
    });
}

int CCusAreatypeOpBase::UpDateFromDbImp(const AcDbObjectId& id, int mode) { return CGjPlOPBase::UpDataFromDb(id, mode); }

int CCusAreatypeOpBase::CreateAreaData(CGjAreaTypeData*& data)
{
    data = new CCusGjAreaTypeData();
    return 1;
}

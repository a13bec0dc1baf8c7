/*
 * Reads what a component's stored data says about it and rebuilds its outline as a polyline. Name,
 * type number and type name start from the component id held in the data: without an id the answer
 * is 0, otherwise the id is looked up in the project. Line and area data share one template that
 * fetches points and bulges and hands them to the polyline. Results are ints, with 0 for no
 * answer.
 */
#include "PartOps/CGjDataBase.h"

#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectVarAccess.h"

int CGjDataBase::GetGjName(std::string& name)
{
    return partops::Guard("\n FILE:Gj 15/2/2008 10:33", [&] {
        int comId = -1;
        if (GetComId(comId) != 1) return 0;
        return CSLComponentManager::Instance()->GetComName(comId, name);
    });
}

// These answer 0 and leave the string as it was, so a caller has to test the result before using
// the text.
int CGjDataBase::SetGjName(const std::string&) { return 0; }
int CGjDataBase::GetSizeInfo(std::string&) { return 0; }
int CGjDataBase::SetSizeInfo(const std::string&) { return 0; }
int CGjDataBase::GetDesc(std::string&) { return 0; }
int CGjDataBase::SetDesc(const std::string&) { return 0; }
int CGjDataBase::GetGjNameTextFromEnt(std::string&) { return 0; }

int CGjDataBase::GetComType(int& type)
{
    return partops::Guard("\n FILE:Gj 15/2/2008 10:35", [&] {
        int comId = -1;
        if (GetComId(comId) != 1) return 0;
        // A component id the project does not know gives no type.
        return CSLComponentManager::Instance()->GetComType(comId, type) == 1 ? 1 : 0;
    });
}

int CGjDataBase::GetGjType(std::string& typeName)
{
    return partops::Guard("\n FILE:Gj 15/2/2008 10:33", [&] {
        int comId = -1;
        if (GetComId(comId) != 1) return 0;
        return partops::GetGjTypeName(comId, typeName);
    });
}

int CGjDotTypeData::GetBg(AcDbObjectId, double&, double&)
{
    QnAcutPrintfErrMsg("\n 未实现GetBg操作");
    return 0;
}

int CGjLineTypeData::GetLeftWidth(double&) { return 0; }
int CGjLineTypeData::GetWidth(double&) { return 0; }
int CGjLineTypeData::GetLineType() { return 0; }
int CGjLineTypeData::GetDibg(double&, double&) { return 0; }
int CGjLineTypeData::GetDingbg(double&, double&) { return 0; }

namespace {
// Works for whichever data class offers GetPtArrAndBugleArr, so line and area data need no second
// copy. The polyline is touched only after that call has answered 1; on another answer it keeps
// its old vertices.
template <class D>
int GeoForPl(D& data, AcDbPolyline& pl)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (data.GetPtArrAndBugleArr(points, bulges) != 1) return 0;
    return QnPoly::ResetPlPtAndBugle(&pl, points, bulges);
}
}  // namespace

int CGjLineTypeData::GetGeoForPl(AcDbPolyline& pl)
{
    return partops::Guard("\n FILE:Gj 15/4/2008 14:40", [&] { return GeoForPl(*this, pl); });
}

int CGjAreaTypeData::GetGeoForPl(AcDbPolyline& pl)
{
    return partops::Guard("\n FILE:Gj 16/4/2008 14:48", [&] { return GeoForPl(*this, pl); });
}

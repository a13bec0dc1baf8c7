/*
 * Gives the line, dot and area operation bases their default behaviour and the shared way of
 * creating and reading their data objects. The defaults do nothing and return 0. CreateGjData and
 * GetData both go through the shape's own Create method, wrapped in a lambda for the two templates
 * above them: ShapedCreate hands out a new object as CGjDataBase, ShapedGetData also fills it from
 * a drawing object.
 */
#include "PartOps/CLineTypeOpBase.h"

IMPLEMENT_DYNAMIC(CLineTypeOpBase, CGjOp)
IMPLEMENT_DYNAMIC(CDotTypeOpBase, CGjOp)
IMPLEMENT_DYNAMIC(CAreaTypeOpBase, CGjOp)

namespace {

// Creates through the shape's slot and reads the object. As with CGjOp's
// GetData, only a read object is handed out: a failed read deletes the data
// object and clears the pointer.
template <class Data, class Create>
int ShapedGetData(Create&& create, const AcDbObjectId& id, Data*& data)
{
    // Creation counts as successful only with exactly 1 and a non-null object. Any non-zero result
    // of GetDataFrom is passed on unchanged, and the caller then holds the object.
    if (create(data) != 1 || !data) return 0;
    if (int r = data->GetDataFrom(id)) return r;
    delete data;
    data = nullptr;
    return 0;
}

// Hands a shaped data object out as a CGjDataBase.
template <class Data, class Create>
int ShapedCreate(Create&& create, CGjDataBase*& data)
{
    // A CGjDataBase*& cannot bind to a reference to a derived pointer, so the object is received
    // in a typed local first. The caller's pointer is written only when creation returns non-zero.
    Data* shaped = nullptr;
    const int r = create(shaped);
    if (r) data = shaped;
    return r;
}

}  // namespace

int CLineTypeOpBase::GetBG(const AcDbObjectId&, int&, std::vector<double>&) { return 0; }
int CLineTypeOpBase::SetBG(const AcDbObjectId&, int, const std::vector<double>&) { return 0; }
int CLineTypeOpBase::GetBGOther(const AcDbObjectId&, int&, std::vector<double>&) { return 0; }
int CLineTypeOpBase::SetBGOther(const AcDbObjectId&, int, const std::vector<double>&) { return 0; }
int CLineTypeOpBase::CreateLineTypeData(CGjLineTypeData*&) { return 0; }

int CLineTypeOpBase::CreateGjData(CGjDataBase*& data)
{
    // Data is named explicitly here because the arguments mention only the base class;
    // ShapedGetData can deduce it from its typed pointer.
    return ShapedCreate<CGjLineTypeData>([&](CGjLineTypeData*& d) { return CreateLineTypeData(d); }, data);
}

int CLineTypeOpBase::GetData(const AcDbObjectId& id, CGjLineTypeData*& data)
{
    return ShapedGetData([&](CGjLineTypeData*& d) { return CreateLineTypeData(d); }, id, data);
}

int CDotTypeOpBase::GetBG(const AcDbObjectId&, double&) { return 0; }
int CDotTypeOpBase::SetBG(const AcDbObjectId&, double) { return 0; }
int CDotTypeOpBase::GetBGOther(const AcDbObjectId&, double&) { return 0; }
int CDotTypeOpBase::SetBGOther(const AcDbObjectId&, double) { return 0; }
int CDotTypeOpBase::CreateDotTypeData(CGjDotTypeData*&) { return 0; }

int CDotTypeOpBase::CreateGjData(CGjDataBase*& data)
{
    return ShapedCreate<CGjDotTypeData>([&](CGjDotTypeData*& d) { return CreateDotTypeData(d); }, data);
}

int CDotTypeOpBase::GetData(const AcDbObjectId& id, CGjDotTypeData*& data)
{
    return ShapedGetData([&](CGjDotTypeData*& d) { return CreateDotTypeData(d); }, id, data);
}

int CAreaTypeOpBase::GetBG(const AcDbObjectId&, int&, AcGePoint3dArray&) { return 0; }
int CAreaTypeOpBase::SetBG(const AcDbObjectId&, int, const AcGePoint3dArray&) { return 0; }
int CAreaTypeOpBase::CreateAreaData(CGjAreaTypeData*&) { return 0; }

int CAreaTypeOpBase::CreateGjData(CGjDataBase*& data)
{
    return ShapedCreate<CGjAreaTypeData>([&](CGjAreaTypeData*& d) { return CreateAreaData(d); }, data);
}

int CAreaTypeOpBase::GetData(const AcDbObjectId& id, CGjAreaTypeData*& data)
{
    return ShapedGetData([&](CGjAreaTypeData*& d) { return CreateAreaData(d); }, id, data);
}

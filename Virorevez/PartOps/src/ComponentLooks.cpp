// Colours, layers and component types of components.
#include <cmath>
#include <cstdlib>

#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbObject.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace SLPubFun {

namespace {

constexpr const char* kLooksUnit = ".\\SLPubFun";

// The parameter that holds the height of a component of the type.
const char* HeightParmOfType(int type)
{
    using P = CComParmsSet_ParmName;
    // Both ends of a range count, so in(104, 108) takes 104 and 108 as well.
    auto in = [type](int lo, int hi) { return type >= lo && type <= hi; };
    // The tests never overlap: 103, 109 and 110 are left out of the ranges here because the next
    // line sends them to another parameter. A new type added to one line must not fall into a
    // range above it, since the first match wins.
    if (type == 101 || type == 102 || in(104, 108) || in(111, 113)) return P::Length;
    if (type == 103 || type == 109 || type == 110) return P::Height;
    if (type == 401 || type == 404 || type == 405) return "Width";
    if (type == 507 || type == 815) return "hd";
    if (in(601, 603) || type == 607 || type == 608 || type == 805 || type == 813) return P::Width;
    if (type == 801) return "lbhd";
    if (type == 803) return "lggd";
    if (type == 808 || type == 811 || type == 814) return P::Length;
    // Every type not named above ends here, including the -1 that GetHeight starts from when no
    // type was found.
    return P::Height;
}

}  // namespace

// Callers preset `type` and may ignore the result, as TransComIdToGjType does with -1, so the 0
// for an unknown id and the preset value work together.
int TransComIdToComType(int comId, int& type)
{
    return partops::Guard("\n FILE:SLPubFun 11/3/2008 8:48", [&] {
        // A component id the project does not know has no type: the
        // callers' database-error paths depend on hearing so.
        return CSLComponentManager::Instance()->GetComType(comId, type) == 1 ? 1 : 0;
    });
}

// Looks up the type, lets it choose the parameter name and parses that parameter's text. For a
// component of type 601 the width is read, so a stored "900" comes back as 900.0. The id -1 gives
// 0.0 without asking the project.
double GetHeight(int comId)
{
    if (comId == -1) return 0.0;
    int type = -1;
    CSLComponentManager::Instance()->GetComType(comId, type);
    // The preset text makes a parameter that could not be read come out as 0.0, as long as the
    // lookup leaves the string alone. Text with no leading number also parses to 0.0.
    std::string text = "0";
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, HeightParmOfType(type), text);
    // A value that is no finite number counts as unreadable.
    const double height = std::atof(text.c_str());
    // atof accepts words such as "inf" and "nan" and overflows to infinity on huge numbers;
    // without this test they would reach the callers' arithmetic.
    return std::isfinite(height) ? height : 0.0;
}

namespace {

// Opens the object for write as a polyline component and applies `set`; 1
// when it could be opened as one.
template <class F>
int OnPlComponent(const AcDbObjectId& id, F&& set)
{
    return partops::Guard("\n FILE:SLPubFun 21/4/2008 17:59", [&] {
        // The typed pointer does the class check: an entity that is no QnAcDbPLEntBase leaves it
        // empty, `set` is not run and the answer is 0. The entity is closed when the pointer goes
        // out of scope, after `set` has run.
        AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForWrite);
        if (!ent) return 0;
        set(*ent.object());
        return 1;
    });
}

}  // namespace

int SetCusPlEntColor(const AcDbObjectId& id, int colorIndex)
{
    return OnPlComponent(id, [&](QnAcDbPLEntBase& ent) { ent.SetTextColor(colorIndex); });
}

// The component id plays no part: the colour set is index 256, which AutoCAD reads as "by layer",
// so the text follows the layer's own colour.
int SetCusPlEntColorByComId(const AcDbObjectId& id, int /*comId*/)
{
    return partops::Guard("\n FILE:SLPubFun 18/4/2008 17:51", [&] {
        if (!QnFun::ent::IsObjectValid(id)) return 0;
        return SetCusPlEntColor(id, 256);
    });
}

int GetGjLayerParamFromDataBase(int comId, SLPubCls::GjLayerParam_T& param)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 17:00", [&] {
        return CComsService::Instance()->GetGjLayerParamByComId(comId, param, -1000);
    });
}

int ChangeGjLayer(const AcDbObjectId& id, SLPubCls::GjLayerParam_T& param)
{
    return partops::Guard("\n 20/11/2007 13:24", [&] {
        // An empty layer name is refused before anything is created, so the entity keeps its
        // layer.
        if (!QnFun::ent::IsObjectValid(id) || param.m_strLayerName.empty()) return 0;
        // The layer has to exist before the entity can be put on it, hence this order. If it
        // fails, the entity has not been touched.
        if (!QnLayer::CreateNewLayer(param.m_strLayerName, param.m_LayerParam)) {
            partops::PrintLocated("新建图层失败!", kLooksUnit, 2760);
            return 0;
        }
        return QnLayer::SetLayer(id, param.m_strLayerName);
    });
}

// Tries the entity itself first and, when its class holds no text colour, the separate name text
// that belongs to a wall or strip footing. An entity of neither sort gives 0.
int SetTextColor(AcDbObjectId id, int colorIndex)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    {
        AcDbObject* obj = nullptr;
        if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk || !obj) return 0;
        bool set = false;
        if (auto* pl = QnAcDbPLEntBase::cast(obj)) {
            pl->SetTextColor(colorIndex);
            set = true;
        } else if (obj->isKindOf(CQnDbEntBase::desc()) || obj->isKindOf(CQnDbTrimable::desc()) ||
                   obj->isKindOf(CQnDbLiang::desc()) || obj->isKindOf(CQnDbBan::desc()) ||
                   obj->isKindOf(CQnDbMTJC::desc())) {
            // The cast result is used without a test, so a class may join the list above only if
            // it derives from QnAcDbComEnt.
            QnAcDbComEnt::cast(obj)->SetTextColor(colorIndex);
            set = true;
        }
        // Opened by hand, so it must be closed on every path. It also has to happen before the
        // operations below get the same id, because AutoCAD refuses to open an object again while
        // it is open for write.
        obj->close();
        if (set) return 1;
    }
    // Walls and strip footings show their name as a text of their own.
    CGjOp* op = nullptr;
    if (!CRegistOpSingle::GetMe(CRegistOpSingle::eOpWall, op) || !op || op->CheckId(id) != 1) {
        // Cleared so that the wall operation, which has just declined the entity, cannot be
        // mistaken for the strip-footing one.
        op = nullptr;
        if (!CRegistOpSingle::GetMe(CRegistOpSingle::eOpStripFooting, op) || !op || op->CheckId(id) != 1) return 0;
    }
    AcDbObjectIdArray subs;
    op->GetSubId(id, 4, subs);
    // Only a colour index (0 to 256) goes on: a larger or negative value
    // would wrap onto another colour as an unsigned 16-bit number.
    if (subs.empty() || colorIndex < 0 || colorIndex > 256) return 0;
    // Only the first sub-entity is recoloured. The range test above keeps the cast exact: 65792,
    // for example, would otherwise arrive as 256.
    return QnFun::ent::ChangeEntColor(subs.front(), static_cast<unsigned short>(colorIndex)) ? 1 : 0;
}

int SetColorByComId(const AcDbObjectId& id, int /*comId*/)
{
    return partops::Guard("\n FILE:SLPubFun 18/4/2008 17:47", [&] {
        if (!QnFun::ent::IsObjectValid(id)) return 0;
        return SetCusPlEntColor(id, 256);
    });
}

int SetCusPlEntFreedomDraw(const AcDbObjectId& id, int flag)
{
    return OnPlComponent(id, [&](QnAcDbPLEntBase& ent) { ent.SetFreedomDraw(flag); });
}

int GetColorByComId(int comId, AcCmColor& color)
{
    return partops::Guard("\n FILE:SLPubFun 18/4/2008 17:45", [&] {
        SLPubCls::GjLayerParam_T param;
        // The colour is copied only on an answer of exactly 1; otherwise the caller's `color`
        // stays as it was.
        if (GetGjLayerParamFromDataBase(comId, param) != 1) return 0;
        color = param.m_LayerParam.m_color;
        return 1;
    });
}

int GetGjLayerParamFromDataBaseByComType(int comType, SLPubCls::GjLayerParam_T& param)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 17:03", [&] {
        return CComsService::Instance()->GetGjLayerParamByComType(comType, param, -1000);
    });
}

// Stops at the first entity that fails and undoes nothing: with three ids and a failure on the
// second, the first is already on the new layer, the third is untouched and the result is 0. The
// layer is requested again for each id, so CreateNewLayer must also succeed for a layer that
// exists.
int ChangeGjLayer(const AcDbObjectIdArray& ids, SLPubCls::GjLayerParam_T& param)
{
    return partops::Guard("\n 20/11/2007 11:22", [&] {
        if (ids.empty()) return 0;
        for (const AcDbObjectId& id : ids)
            if (!ChangeGjLayer(id, param)) return 0;
        return 1;
    });
}

}  // namespace SLPubFun

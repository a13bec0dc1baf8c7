// The wall module's generic commands (selection, edge lines, deletion,
// retype and elevation adjustment); every operation that may fail catches
// what its body throws, prints the unit's marker and answers 0.
#include "Bricklayer/WallCommandKinds.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/GjWallBase.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "AreaGeom/GeArea.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/GeoPlan.h"
#include "CadGlue/QnPoly.h"
#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/GeLineOpr.h"
#include "ProjectDb/ParmNames.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjPlDataBase.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SLPubFunSel.h"
#include "WallPrint.h"

// These MFC macros let the framework create each command from its run-time class, which requires a
// default constructor and the direct base named as second argument.
IMPLEMENT_DYNCREATE(CCommandSelectQiang, CGenCommandSelect)
IMPLEMENT_DYNCREATE(CCommandSelectForTcq, CGenCommandSelect)
IMPLEMENT_DYNCREATE(CGenCommandGetQiangEdge, CGenCommandGetEdge)
IMPLEMENT_DYNCREATE(CGenCommandDeleteWall, CGenCommandDelete)
IMPLEMENT_DYNCREATE(CGenCmdChangeTypeForWall, CGenCommandChangeType)
IMPLEMENT_DYNCREATE(CGenCmdChangeTypeForTcq, CGenCommandChangeType)
IMPLEMENT_DYNCREATE(CGenCommandGDTZForWall, CGenCommandGDTZ)
IMPLEMENT_DYNCREATE(CGenCommandGDTZForTcq, CGenCommandGDTZ)

namespace wallcmd {

// The wall and infill variants of a command share one unit name, so a printed marker tells the
// kind of command but not which of the two it was.
constexpr const char* kSelUnit = "CommandSelectQiang";
constexpr const char* kEdgeUnit = "GenCommandGetQiangEdge";
constexpr const char* kDeleteUnit = "GenCommandDeleteWall";
constexpr const char* kTypeUnit = "GenCmdChangeType";
constexpr const char* kGdtzUnit = "GenCommandGDTZ";

// The centre line of any wall entity.
bool ZxOf(const AcDbObjectId& id, AcDbObjectId& zx)
{
  // Edge lines and centre lines alike resolve to the centre line here, and comparing walls by that
  // id makes a pick on either part count as the same wall.
  CWallData data;
  return data.GetDataFrom(id) && data.GetZxId(zx);
}

// The entity's centre line is the command's wall.
int SameWallAs(const AcDbObjectId& id, const AcDbObjectId& wall)
{
  AcDbObjectId zx;
  return ZxOf(id, zx) && zx == wall ? 1 : 0;
}

// The entity's centre line is of the kind of the command's wall (its id
// made the centre line).
int SameKind(AcDbObjectId& wall, const AcDbObjectId& id)
{
  // The caller's id is rewritten, so calling this with m_ObjectId moves the command onto its
  // centre line as a side effect.
  WallFun::GetZxOfEnt(wall);
  int kind = -1;
  if (!WallFun::GetWallKind(wall, kind)) return 0;
  // GetZxOfEnt changes its argument, hence the copy of the entity's id.
  AcDbObjectId zx = id;
  return WallFun::GetZxOfEnt(zx) && WallFun::IsKindOfWall(zx, kind) ? 1 : 0;
}

int SameComponent(const AcDbObjectId& id, const AcDbObjectId& wall)
{
  // Only id is resolved to its centre line; wall is passed on as it is, so callers should have
  // made it a centre line before.
  AcDbObjectId zx;
  return ZxOf(id, zx) && WallFun::IsSameComId(zx, wall) ? 1 : 0;
}

// Publishes the component id and its width into the context: 1; 0 without
// a width (the id stays published).
int Publish(CGenCommandContext& context, int comId)
{
  // The id travels as text, while the width below is set as a number.
  context.SetValue(CMD_PARAM::Qiang::PARAM_COMID, fmt::format("{}", comId));
  double width = 0;
  if (!BricklayerPubFun::GetWallWidthOfComId(comId, width)) return 0;
  context.SetValue(CMD_PARAM::Qiang::WIDTH, width);
  return 1;
}

int InfillComId(const AcDbObjectId& id, int& comId)
{
  CTcqData data;
  // Set before the read, so that a failure leaves -1 and not a value from the caller.
  comId = -1;
  data.GetDataFrom(id);
  return data.GetComId(comId);
}

}  // namespace wallcmd

using namespace wallcmd;
using bricklayer::Guarded;
using bricklayer::Usable;

// Accepts an entity whose component type is a wall type. Walls for which IsZeroWall holds are
// turned away only when refuseZero is exactly 1.
int CheckWallValid(const AcDbObjectId& id, int refuseZero)
{
  CWallData data;
  int type = -1;
  if (!data.GetDataFrom(id) || !data.GetComType(type)) return 0;
  if (refuseZero == 1 && WallFun::IsZeroWall(id)) return 0;
  return WallFun::IsWallComType(type);
}

// --- wall selection ---------------------------------------------------------------

int CCommandSelectQiang::CanUndo(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] { return Usable(id) ? SameWallAs(id, m_ObjectId) : 0; });
}

// Moves the command from the picked entity to its centre line, which the later comparisons and
// Execute work with. If that cannot be read, m_ObjectId stays as it was and the answer is 0; the
// highlight is called in both cases.
int CCommandSelectQiang::InitCommand(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] {
    if (!Usable(id)) return 0;
    AcDbObjectId zx;
    const int read = ZxOf(id, zx) ? 1 : 0;
    if (read) m_ObjectId = zx;
    HighLight();
    return read;
  });
}

// The answer is 0 whether or not the highlight could be removed.
int CCommandSelectQiang::UnInitCommand()
{
  Guarded(kSelUnit, [&] { return UnHighLight(); });
  return 0;
}

int CCommandSelectQiang::CheckIsInclude(AcDbObjectId id) { return CanUndo(id); }

int CCommandSelectQiang::CheckValid(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] { return Usable(id) ? CheckWallValid(id, 1) : 0; });
}

int CCommandSelectQiang::IsSameName(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] { return Usable(id) ? SameComponent(id, m_ObjectId) : 0; });
}

int CCommandSelectQiang::HighLight()
{
  return Guarded(kSelUnit, [&] { return WallFun::HighLightWall(m_ObjectId); });
}

int CCommandSelectQiang::UnHighLight()
{
  return Guarded(kSelUnit, [&] { return WallFun::UnHighLightWall(m_ObjectId); });
}

int CCommandSelectQiang::Execute()
{
  return Guarded(kSelUnit, [&] {
    // m_ObjectId must be a centre line by now, since the component is read from the centre line
    // record.
    CZxData rec;
    rec.GetDataFrom(m_ObjectId);
    int comId = -1;
    // Without a component there is nothing to publish: no success.
    if (!rec.GetComId(comId) || comId == -1) return 0;
    return Publish(m_Context, comId);
  });
}

// --- infill-wall selection ---------------------------------------------------------

int CCommandSelectForTcq::CheckValid(AcDbObjectId id) { return IsTcq(id); }

int CCommandSelectForTcq::IsSameGJ(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] { return CGjPlDataBase::IsSameComId(id, m_ObjectId); });
}

int CCommandSelectForTcq::IsSameName(AcDbObjectId id)
{
  return Guarded(kSelUnit, [&] { return QnFun::ent::IsSameClass(id, m_ObjectId); });
}

int CCommandSelectForTcq::Execute()
{
  return Guarded(kSelUnit, [&] {
    int comId = -1;
    // The component id comes from the infill wall's own data, as there is no centre line to go
    // through.
    if (!InfillComId(m_ObjectId, comId)) return 0;
    return Publish(m_Context, comId);
  });
}

// --- edge lines ------------------------------------------------------------------------

int CGenCommandGetQiangEdge::CheckValid(AcDbObjectId)
{
  // Only the chosen style decides; the entity is not looked at, and styles outside 0 to 6 are
  // refused here as in Execute.
  return Guarded(kEdgeUnit, [&] {
    const int style = GetBaseLineStyle();
    return style >= 0 && style <= 6 ? 1 : 0;
  });
}

int CGenCommandGetQiangEdge::Execute()
{
  return Guarded(kEdgeUnit, [&] {
    const int style = GetBaseLineStyle();
    if (style < 0 || style > 6) return 0;
    // Each run fills the lists afresh: a second run must neither repeat the
    // boundaries nor leave the widths out of step with them.
    m_BoundaryIds.clear();
    m_Widths.clear();
    int filled = 0;
    // Styles 0, 1 and 6 take the centre lines of kind 0 in one call. Styles 2 and 3 collect types
    // 303 and then 302, styles 4 and 5 types 305 and then 304.
    if (style == 0 || style == 1 || style == 6) {
      filled = WallFun::GetAllZxOfKind(m_BoundaryIds, 0);
    } else {
      // The walls of each type in turn (inner walls first), as centre
      // lines, each once.
      const std::vector<int> types = style <= 3 ? std::vector<int>{303, 302} : std::vector<int>{305, 304};
      // One selection for each type keeps the order of the types; a single selection with both
      // would not promise it.
      for (int type : types) {
        AcDbObjectIdArray ents;
        WallFun::SelGjByComTypes(ents, 0, {type});
        // The loop variable is a copy because GetZxOfEnt turns it into the centre line. The two
        // edge lines and the centre line of one wall all end up as the same id, and the search
        // lets it in once.
        for (AcDbObjectId id : ents)
          if (WallFun::GetZxOfEnt(id) &&
              std::find(m_BoundaryIds.begin(), m_BoundaryIds.end(), id) == m_BoundaryIds.end()) {
            m_BoundaryIds.push_back(id);
            filled = 1;
          }
      }
    }
    // Lists that could not be filled are no base for the areas.
    if (!filled) return 0;
    // Each wall's own width (the faces are measured from it), never the
    // current component's.
    if (!WallFun::GetWallWidthArr(m_BoundaryIds, m_Widths)) return 0;
    // The base command runs last, when m_Widths[i] is the width of m_BoundaryIds[i] for each wall.
    return CGenCommandGetEdge::Execute();
  });
}

// --- deletion ------------------------------------------------------------------------------

int CGenCommandDeleteWall::CanUndo(AcDbObjectId id)
{
  return Guarded(kDeleteUnit, [&] { return SameWallAs(id, m_ObjectId); });
}

// Replaces the picked entity by its centre line, so that Execute erases the wall as a whole even
// if an edge line was picked.
int CGenCommandDeleteWall::InitCommand(AcDbObjectId id)
{
  return Guarded(kDeleteUnit, [&] {
    AcDbObjectId zx;
    const int read = ZxOf(id, zx) ? 1 : 0;
    if (read) m_ObjectId = zx;
    HighLight();
    return read;
  });
}

int CGenCommandDeleteWall::UnInitCommand()
{
  Guarded(kDeleteUnit, [&] { return UnHighLight(); });
  return 0;
}

int CGenCommandDeleteWall::CheckIsInclude(AcDbObjectId id)
{
  return Guarded(kDeleteUnit, [&] { return Usable(id) ? SameWallAs(id, m_ObjectId) : 0; });
}

int CGenCommandDeleteWall::CheckValid(AcDbObjectId id)
{
  // Any wall entity may be deleted, including the zero walls that the selection command refuses
  // through CheckWallValid.
  return Guarded(kDeleteUnit, [&] { return WallFun::IsWallEnt(id); });
}

int CGenCommandDeleteWall::IsSameGJ(AcDbObjectId id)
{
  return Guarded(kDeleteUnit, [&] { return SameKind(m_ObjectId, id); });
}

int CGenCommandDeleteWall::IsSameName(AcDbObjectId id)
{
  return Guarded(kDeleteUnit, [&] { return SameComponent(id, m_ObjectId); });
}

int CGenCommandDeleteWall::HighLight()
{
  return Guarded(kDeleteUnit, [&] { return WallFun::HighLightWall(m_ObjectId); });
}

int CGenCommandDeleteWall::UnHighLight()
{
  return Guarded(kDeleteUnit, [&] { return WallFun::UnHighLightWall(m_ObjectId); });
}

int CGenCommandDeleteWall::Execute()
{
  return Guarded(kDeleteUnit, [&] {
    // The engine takes a list, so the one wall is passed as a list of one; its answer becomes the
    // command's.
    CDrawWall engine;
    return engine.RedrawAfterErase({m_ObjectId});
  });
}

// --- retype of walls -----------------------------------------------------------------------

int CGenCmdChangeTypeForWall::CheckValid(AcDbObjectId id)
{
  // Collects the entities of the checked wall for CheckIsInclude, which therefore answers for the
  // entity checked last. Clearing first means that after a failed check nothing counts as
  // included.
  m_EntIds.clear();
  CWallData data;
  if (!data.GetDataFrom(id)) return 0;
  data.GetAllEntIds(m_EntIds);
  return 1;
}

int CGenCmdChangeTypeForWall::CheckIsInclude(AcDbObjectId id)
{
  return std::find(m_EntIds.begin(), m_EntIds.end(), id) != m_EntIds.end() ? 1 : 0;
}

int CGenCmdChangeTypeForWall::IsSameName(AcDbObjectId id)
{
  if (!Usable(id) || !WallFun::IsWallEnt(id)) return 0;
  return SameComponent(id, m_ObjectId);
}

// The comparison also turns m_ObjectId into the centre line, see SameKind.
int CGenCmdChangeTypeForWall::IsSameGJ(AcDbObjectId id) { return SameKind(m_ObjectId, id); }

int CGenCmdChangeTypeForWall::HighLight()
{
  return Guarded(kTypeUnit, [&] { return WallFun::HighLightWall(m_ObjectId); });
}

int CGenCmdChangeTypeForWall::UnHighLight()
{
  return Guarded(kTypeUnit, [&] { return WallFun::UnHighLightWall(m_ObjectId); });
}

// Hands over a new object that the caller has to release. Of the members, this function copies the
// entity list only.
CGenCommand* CGenCmdChangeTypeForWall::Clone()
{
  auto* copy = new CGenCmdChangeTypeForWall;
  copy->m_EntIds = m_EntIds;
  return copy;
}

int CGenCmdChangeTypeForWall::InitComId()
{
  CWallData data;
  int comId = -1;
  // m_nComId changes only when a component was read; the function answers 1 either way, so callers
  // cannot tell a missing component from its result.
  if (data.GetDataFrom(m_ObjectId) && data.GetComId(comId)) m_nComId = comId;
  // From here on m_ObjectId is the centre line, which IsSameName needs for its comparison.
  WallFun::GetZxOfEnt(m_ObjectId);
  return 1;
}

// Fills m_Params with the wall's component, centre line, geometry and tops. Wall data and geometry
// are required and are read before the first value is added, while the edge and the tops are
// optional and simply absent when they cannot be had.
int CGenCmdChangeTypeForWall::Execute()
{
  CWallData data;
  AcDbObjectId zx;
  if (!data.GetDataFrom(m_ObjectId) || !data.GetZxId(zx)) {
    bricklayer::Located("CGenCmdChangeTypeForWall::Execute 取得墙体数据失败!", kTypeUnit, __LINE__);
    return 0;
  }
  m_ObjectId = zx;
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  if (!QnFun::geo::GetCurPtAndBulge(zx, pts, bulges)) return 0;
  int comId = -1;
  // A wall without a component is still handed on, with -1 as its id.
  if (!data.GetComId(comId)) comId = -1;
  m_Params.AddValue(PARM_COMID, CPropVariant(comId));
  m_Params.AddValue(PARM_OBJECTID, CPropVariant(zx));
  AcDbPolyline edge;
  // Points and bulges of the centre line are packed into one polyline, so arcs keep their shape in
  // the single parameter.
  if (QnPoly::ResetPlPtAndBugle(&edge, pts, bulges)) m_Params.AddValue(PARM_LINE_EDGE, CPropVariant(edge));
  double start = 0, end = 0;
  int follow = 1;
  // Tops that cannot be read are left out rather than handed on as 0.
  if (WallFun::GetDingBg(zx, start, end, follow)) {
    m_Params.AddValue(PARM_LINE_STARTBG, CPropVariant(start));
    m_Params.AddValue(PARM_LINE_ENDBG, CPropVariant(end));
    // The flag is turned round on the way: tops that follow the component (1) give 0, and a wall's
    // own tops (0) give 1.
    m_Params.AddValue(PARM_LINE_TYPE, CPropVariant(follow == 1 ? 0 : 1));
  }
  return 1;
}

// --- retype of infill walls ---------------------------------------------------------------

int CGenCmdChangeTypeForTcq::CheckValid(AcDbObjectId id) { return IsTcq(id); }

int CGenCmdChangeTypeForTcq::IsSameGJ(AcDbObjectId id) { return QnFun::ent::IsSameClass(id, m_ObjectId); }

int CGenCmdChangeTypeForTcq::IsSameName(AcDbObjectId id) { return CGjPlDataBase::IsSameComId(id, m_ObjectId); }

int CGenCmdChangeTypeForTcq::InitComId()
{
  int comId = -1;
  if (InfillComId(m_ObjectId, comId)) m_nComId = comId;
  // The answer is 1 even without a component, and m_nComId then keeps its previous value.
  return 1;
}

int CGenCmdChangeTypeForTcq::Execute()
{
  return Guarded(kTypeUnit, [&] {
    CTcqData data;
    // Unlike the wall variant this passes on only the component and the entity, with -1 if the
    // component cannot be read.
    if (!data.GetDataFrom(m_ObjectId)) return 0;
    int comId = -1;
    data.GetComId(comId);
    m_Params.AddValue(PARM_COMID, CPropVariant(comId));
    m_Params.AddValue(PARM_OBJECTID, CPropVariant(m_ObjectId));
    return 1;
  });
}

// --- elevation adjustment of walls ---------------------------------------------------------

namespace wallcmd {

// The accessor of the command's wall, bound to its centre line, which
// becomes the command's object.
std::unique_ptr<BricklayerPubCls::CGjWallBase> Accessor(AcDbObjectId& wall)
{
  CWallData data;
  AcDbObjectId zx;
  int comId = -1;
  // The component id is needed to choose the accessor class, the centre line to bind it. The
  // caller's id is changed only after every step has succeeded.
  if (!data.GetDataFrom(wall) || !data.GetZxId(zx) || !data.GetComId(comId)) return nullptr;
  BricklayerPubCls::CGjWallBase* made = nullptr;
  if (!WallFun::GetGjWallBaseByComId(comId, made) || !made) return nullptr;
  // Ownership is taken at once, so the accessor is freed when SetId refuses the centre line.
  std::unique_ptr<BricklayerPubCls::CGjWallBase> accessor(made);
  if (!accessor->SetId(zx)) return nullptr;
  wall = zx;
  return accessor;
}

}  // namespace wallcmd

int CGenCommandGDTZForWall::CheckValid(AcDbObjectId id)
{
  // Zero walls are refused here, so the elevation command does not start on them.
  return WallFun::IsWallEnt(id) && !WallFun::IsZeroWall(id) ? 1 : 0;
}

int CGenCommandGDTZForWall::CheckIsInclude(AcDbObjectId id) { return WallFun::IsSameWall(id, m_ObjectId); }

int CGenCommandGDTZForWall::IsSameGJ(AcDbObjectId id) { return SameKind(m_ObjectId, id); }

int CGenCommandGDTZForWall::IsSameName(AcDbObjectId id) { return SameComponent(id, m_ObjectId); }

int CGenCommandGDTZForWall::HighLight()
{
  return Guarded(kGdtzUnit, [&] { return WallFun::HighLightWall(m_ObjectId); });
}

int CGenCommandGDTZForWall::UnHighLight()
{
  return Guarded(kGdtzUnit, [&] { return WallFun::UnHighLightWall(m_ObjectId); });
}

// Reads names, values and the follow flag into the members. Execute later hands the same three
// back to an accessor of the same kind, so their order must not be changed in between.
int CGenCommandGDTZForWall::InitGdtzValues()
{
  auto accessor = Accessor(m_ObjectId);
  if (!accessor) return 0;
  return accessor->GetValueForGdtz(m_Names, m_Values, m_nFollow);
}

int CGenCommandGDTZForWall::Execute()
{
  return Guarded(kGdtzUnit, [&] {
    // A new accessor is made for the writing, because the one used for reading lived only during
    // InitGdtzValues.
    auto accessor = Accessor(m_ObjectId);
    return accessor ? accessor->SetValueForGdtz(m_Names, m_Values, m_nFollow) : 0;
  });
}

// --- elevation adjustment of infill walls ---------------------------------------------------

int CGenCommandGDTZForTcq::CheckValid(AcDbObjectId id) { return IsTcq(id); }

int CGenCommandGDTZForTcq::IsSameGJ(AcDbObjectId id) { return QnFun::ent::IsSameClass(id, m_ObjectId); }

int CGenCommandGDTZForTcq::IsSameName(AcDbObjectId id) { return CGjPlDataBase::IsSameComId(id, m_ObjectId); }

// Offers two entries, the bottom and then the top, each under the name its component gives it.
// Execute relies on this order. A failure on the way returns 0 and can leave the bottom alone in
// the lists, which Execute refuses because it wants two values.
int CGenCommandGDTZForTcq::InitGdtzValues()
{
  m_nFollow = 1;
  // The lists hold this reading only, as the wall accessor's do.
  m_Names.clear();
  m_Values.clear();
  int comId = -1;
  if (!InfillComId(m_ObjectId, comId)) return 0;
  std::string bottomName, topName;
  if (!SLPubFun::Data::GetParamNameFromDataServe(comId, GjParam::WallParam::strDibg, bottomName)) {
    bricklayer::Located("取得数据失败!", kGdtzUnit, __LINE__);
    return 0;
  }
  double bottom = 0;
  int bottomFollow = 1;
  if (!GetTcqDibg(m_ObjectId, bottom, bottomFollow)) {
    bricklayer::Located("取得底标高失败!", kGdtzUnit, __LINE__);
    return 0;
  }
  // The bottom is entered only after both its name and its value have been read, so names and
  // values stay in step.
  m_Names.push_back(bottomName);
  m_Values.push_back(bottom);
  if (!SLPubFun::Data::GetParamNameFromDataServe(comId, GjParam::WallParam::strDbg, topName)) {
    bricklayer::Located("取得数据失败!", kGdtzUnit, __LINE__);
    return 0;
  }
  double top0 = 0, top1 = 0;
  int topFollow = 1;
  if (!CCusGjLineTypeData::GetDingbg(m_ObjectId, top0, top1, topFollow)) {
    bricklayer::Located("取得顶标高失败!", kGdtzUnit, __LINE__);
    return 0;
  }
  m_Names.push_back(topName);
  // Only the top at the start is offered; Execute writes the one value back to both ends.
  m_Values.push_back(top0);
  // One own elevation is enough for the pair to count as not following: a bottom flag of 0 and a
  // top flag of 1 give 0.
  if (bottomFollow == 0 || topFollow == 0) m_nFollow = 0;
  return 1;
}

int CGenCommandGDTZForTcq::Execute()
{
  return Guarded(kGdtzUnit, [&] {
    if (m_Values.size() != 2) {
      bricklayer::Located("CGenCommandGDTZForTcq 参数非法!!", kGdtzUnit, __LINE__);
      return 0;
    }
    // Each value goes to the elevation it was offered under: the bottom
    // first, the top second, unless the names say otherwise.
    std::size_t bottom = 0, top = 1;
    int comId = -1;
    std::string topName;
    // The entries are swapped only if the first name is the top's and the second is not. With
    // equal names or no readable component the order from InitGdtzValues stands.
    if (m_Names.size() == 2 && InfillComId(m_ObjectId, comId) &&
        SLPubFun::Data::GetParamNameFromDataServe(comId, GjParam::WallParam::strDbg, topName) &&
        m_Names[0] == topName && m_Names[1] != topName)
      std::swap(bottom, top);
    // The top is written before the bottom, and it stays written if the bottom then fails.
    if (!CCusGjLineTypeData::SetDingbg(m_ObjectId, m_Values[top], m_Values[top])) {
      bricklayer::Located("CGenCommandGDTZForTcq <<顶标高>>设置失败!", kGdtzUnit, __LINE__);
      return 0;
    }
    // This also sets the follow flag to 0 and recolours the wall, so the bottom no longer follows
    // the component afterwards.
    if (!SetTcqDibg(m_ObjectId, m_Values[bottom])) {
      bricklayer::Located("CGenCommandGDTZForTcq <<底标高>>设置失败!", kGdtzUnit, __LINE__);
      return 0;
    }
    return 1;
  });
}

// --- slab follow ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGenCommandSBTGForGjWall, CGenCommandSBTG)

namespace wallcmd {
constexpr const char* kSbtgUnit = "GenCommandSBTGForGjWall";
}  // namespace wallcmd

int CGenCommandSBTGForGjWall::CheckValid(AcDbObjectId id) { return CheckWallValid(id, 1); }

int CGenCommandSBTGForGjWall::CheckIsInclude(AcDbObjectId id)
{
  // Both this test and the ones below may be called with m_ObjectId still on an edge line, so each
  // brings it to the centre line first.
  WallFun::GetZxOfEnt(m_ObjectId);
  return WallFun::IsSameWall(m_ObjectId, id);
}

int CGenCommandSBTGForGjWall::IsSameName(AcDbObjectId id)
{
  AcDbObjectId zx;
  if (!ZxOf(id, zx)) return 0;
  WallFun::GetZxOfEnt(m_ObjectId);
  return WallFun::IsSameComId(zx, m_ObjectId);
}

int CGenCommandSBTGForGjWall::IsSameGJ(AcDbObjectId id) { return SameKind(m_ObjectId, id); }

int CGenCommandSBTGForGjWall::HighLight()
{
  WallFun::GetZxOfEnt(m_ObjectId);
  return WallFun::HighLightWall(m_ObjectId);
}

int CGenCommandSBTGForGjWall::UnHighLight() { return WallFun::UnHighLightWall(m_ObjectId); }

// Lists the two edge lines and the centre line as the wall's own entities, and makes the centre
// line the command's object. The entries are added behind whatever m_OwnEnts already holds.
int CGenCommandSBTGForGjWall::InitOwnEnts()
{
  CWallData data;
  AcDbObjectId zx;
  if (!data.GetDataFrom(m_ObjectId) || !data.GetZxId(zx)) return 0;
  m_ObjectId = zx;
  AcDbObjectId left, right;
  data.GetBxId1(left);
  data.GetBxId2(right);
  m_OwnEnts.push_back(left);
  m_OwnEnts.push_back(right);
  m_OwnEnts.push_back(zx);
  return 1;
}

// Sets the wall's tops from a slab. A flat slab gives its one elevation to both ends; for a sloped
// one a plane is laid through three slab points and read at the wall's start and end, so the top
// can run at a slope. Nothing is written unless all of this succeeds.
int CGenCommandSBTGForGjWall::AdjustToSlab(const AcDbObjectId& zx, const AcDbObjectId& slab)
{
  return Guarded(kSbtgUnit, [&] {
    AcGePoint3dArray pts;
    double elevation = 0;
    int sloped = 0;
    if (!SLPubFun::GetPtsOnBan(slab, pts, elevation, sloped, 1)) return 0;
    double start = elevation, end = elevation;
    if (sloped == 1) {
      // Three points fix the plane, and the code below reads exactly these three.
      if (pts.size() != 3) {
        bricklayer::Located("CGenCommandSBTGForGjWall 发现无效参数!", kSbtgUnit, __LINE__);
        return 0;
      }
      CWallData data;
      AcGePoint3d s, e;
      if (!data.GetDataFrom(zx) || !data.GetStartPtAndPt(s, e)) return 0;
      QnCls::geo::CGeoPlan plane;
      AcGePoint3d ps, pe;
      if (!plane.InitData(pts[0], pts[1], pts[2]) || !plane.GetPtOnPlan(s, ps) || !plane.GetPtOnPlan(e, pe)) return 0;
      start = ps.z;
      end = pe.z;
    }
    // SetDingBg stores the values as the wall's own tops.
    return WallFun::SetDingBg(zx, start, end);
  });
}

// Breaks the wall where GetSbtgBreakPts finds break points and assigns a slab to each piece. The
// outputs run in parallel: pieceSlabs[i] belongs to pieces[i] and is a null id when no slab
// contains that piece. The drawing may already have been changed when 0 is returned.
int CGenCommandSBTGForGjWall::SplitBySlabs(const AcDbObjectId& zx, const AcDbObjectIdArray& slabs,
                                           AcDbObjectIdArray& pieces, AcDbObjectIdArray& pieceSlabs)
{
  return Guarded(kSbtgUnit, [&] {
    if (!Usable(zx) || slabs.empty()) return 0;
    pieces.clear();
    pieceSlabs.clear();
    AcGePoint3dArray pts;
    if (!WallFun::GetSbtgBreakPts(zx, slabs, pts)) return 0;
    // Without break points the drawing is left alone and the wall is its own single piece.
    if (pts.empty()) {
      pieces.push_back(zx);
    } else {
      CDrawWall engine;
      AcDbObjectIdArray zeroWalls;
      if (!engine.BreakZxAtPts(zx, pts, zeroWalls, pieces)) return 0;
    }
    // The areas keep the index of their slabs, so a hit at areas[i] names slabs[i].
    std::vector<CGeArea> areas(slabs.size());
    for (std::size_t i = 0; i < slabs.size(); ++i) areas[i].ResignFrom(slabs[i]);
    // No break is made within the break distance of an end or of another
    // break, so a piece may run that far past its slab's outline.
    const double breakDist =
        QnConfig::Instance()->GetValueF(QnConfig::KN_Wall, QnConfig::VN_dSbtgBreak, QnFun::geo::CalTol());
    for (const AcDbObjectId& piece : pieces) {
      CGeBorder border = CGeLineOpr::Instance()->CreateBorder(piece);
      AcDbObjectId found;
      // A copy shortened at both ends, by at least 1.0 and by the break
      // distance, keeping its middle third at least: a piece ending on or
      // just past a slab's outline still lies inside it.
      const double trim = border.IsNull() ? 0 : std::min(std::max(1.0, breakDist), border.GetLength() / 3);
      // A piece of 3000 with a break distance of 50 is trimmed by 50 at each end and 2900 is
      // tested; a piece of 90 is trimmed by 30, not 50, and 30 is tested. The first slab
      // containing the rest wins, so the order of the slabs decides where they overlap.
      if (!border.IsNull() && border.Extend(-trim, 1) && border.Extend(-trim, 0))
        for (std::size_t i = 0; i < areas.size() && found.isNull(); ++i)
          if (areas[i].GetBorderCount() > 0 && areas[i].IsBorderIn(border, 1e-6)) found = slabs[i];
      // The id goes in even when it is null, otherwise later pieces would be matched with the
      // wrong slabs.
      pieceSlabs.push_back(found);
    }
    return !pieceSlabs.empty() && pieceSlabs.size() == pieces.size() ? 1 : 0;
  });
}

// Fits the wall to the chosen slabs, either whole to the first slab or piece by piece after a
// split. No slabs means nothing to do and counts as success, whereas slabs that contain none of
// the pieces give 0.
int CGenCommandSBTGForGjWall::Execute()
{
  return Guarded(kSbtgUnit, [&] {
    if (m_BanIds.empty()) return 1;
    // Must come before both ways below, since reading the ends, breaking and writing the tops all
    // work on the centre line.
    WallFun::GetZxOfEnt(m_ObjectId);
    if (IsSingleGJSBTG()) return AdjustToSlab(m_ObjectId, m_BanIds[0]);
    AcDbObjectIdArray pieces, pieceSlabs;
    if (!SplitBySlabs(m_ObjectId, m_BanIds, pieces, pieceSlabs)) return 0;
    int adjusted = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Pieces outside every slab keep their tops.
      if (!QnFun::ent::IsObjectValid(pieceSlabs[i])) continue;
      // The first failure ends the run; pieces adjusted before it keep their new tops, and the
      // breaks stay in the drawing.
      if (!AdjustToSlab(pieces[i], pieceSlabs[i])) {
        bricklayer::Located("调整失败!", kSbtgUnit, __LINE__);
        return 0;
      }
      ++adjusted;
    }
    return adjusted > 0 ? 1 : 0;
  });
}

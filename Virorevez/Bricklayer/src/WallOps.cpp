/*
 * Carries out the editor's operations on walls, strip footings and their edge lines: checking,
 * retyping, creating, moving, erasing and reading properties. Most wall operations first go from
 * the picked entity to the centre line, whose record holds the data, and leave the drawing itself
 * to a short-lived CDrawWall. CWallKindOp narrows the general wall operation to one kind, and
 * CBxWzOp deals with edge lines and texts. One shared object of each operation is made on first
 * request by its getter and lives until the matching release function is called.
 */
#include "Bricklayer/WallOps.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "Bricklayer/DrawWall.h"
#include "Bricklayer/GjWallBase.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbText.h"
#include "PartOps/PartOpsConst.h"
#include "Host/AdsDef.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRegisterForCmd.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallPrint.h"

using namespace GjConst;

namespace {

constexpr const char* kWallOpsUnit = "WallOp";

// Owned here: the getters fill these pointers, and the release functions delete the objects and
// set them back to null. A pointer obtained earlier is dead after the release.
CGjWallOp* g_wallOp = nullptr;
CGjTjOp* g_tjOp = nullptr;
CBxWzOp* g_bxOp = nullptr;
CWallOp* g_plainOp = nullptr;

// The kind is tested on the centre line, so an edge line or name text answers for its wall. Kind 0
// stands for the 300 types and kind 1 for the 500 types.
int CheckKind(const AcDbObjectId& id, int kind)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CWallData data;
    AcDbObjectId zx;
    return data.ReadFromEnt(id) && data.GetZxId(zx) && WallFun::IsKindOfWall(zx, kind) ? 1 : 0;
  });
}

// A filter answer: 1 with a chain, 0 without.
int FilterAnswer(resbuf* built, resbuf*& filter)
{
  filter = built;
  return built ? 1 : 0;
}

}  // namespace

// --- CWallOp ------------------------------------------------------------------------

int CWallOp::CheckId(const AcDbObjectId& id) { return WallFun::IsWallEnt(id); }

int CWallOp::GetComId(const AcDbObjectId& id, int& comId)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    if (!CheckId(id)) return 0;
    CWallData data;
    if (!data.ReadFromEnt(id)) return 0;
    return data.GetComId(comId);
  });
}

int CWallOp::SetComId(const AcDbObjectId& id, int comId)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CWallData data;
    AcDbObjectId zx;
    if (!data.ReadFromEnt(id) || !data.GetZxId(zx)) return 0;
    data.SetComId(comId);
    // The id is changed in the data read above and then stored on the centre line. Nothing is
    // redrawn here, so that is left to the caller.
    return data.Zx().SetDataTo(zx);
  });
}

// The bits add up: 1 for the centre line, 2 for the four lines in the order 1, 3, 2, 4, and 4 for
// the name text. So 5 gives centre line and text. Results are appended to what the array holds.
int CWallOp::GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CWallData data;
    if (!data.ReadFromEnt(id)) return 0;
    // The id comes in by reference, so the getter has filled it before this body runs, in
    // whichever order the arguments are evaluated.
    auto add = [&](int ok, const AcDbObjectId& sub) {
      if (ok) out.push_back(sub);
    };
    AcDbObjectId sub;
    if (bits & 1) add(data.GetZxId(sub), sub);
    if (bits & 2) {
      add(data.GetBxId1(sub), sub);
      add(data.GetBxId3(sub), sub);
      add(data.GetBxId2(sub), sub);
      add(data.GetBxId4(sub), sub);
    }
    if (bits & 4) add(data.GetNameTextId(sub), sub);
    return 1;
  });
}

int CWallOp::GetFilter(resbuf*& filter) { return FilterAnswer(BuildZxFilter(), filter); }

int CWallOp::GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
  // The outline of this one wall, as every operation object gives it; the
  // outline function itself appends.
  points.clear();
  bulges.clear();
  return WallFun::GetWallBoundary(id, points, bulges);
}

int CWallOp::UniqueArrImp(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    // Replaces the selection by its centre lines without duplicates; entities that belong to no
    // wall disappear from it.
    WallFun::GetZxOfEnts(ids);
    return ids.empty() ? 0 : 1;
  });
}

// The editing slots come with the wall drawing engine.
int CWallOp::UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double value, int atStart)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    AcDbObjectId zx = id;
    WallFun::GetZxOfEnt(zx);
    CDrawWall engine;
    return engine.UpdateByGjFlex(zx, point, value, atStart);
  });
}

int CWallOp::EraseImp(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    if (ids.empty()) return 0;
    // A copy, because GetZxOfEnts rewrites its array and the caller's list is const. An edge line
    // and the name text of one wall become one centre line here, so the wall is handled once.
    AcDbObjectIdArray zxs = ids;
    WallFun::GetZxOfEnts(zxs);
    QnFun::oth::UniqueArr(zxs);
    CDrawWall engine;
    return engine.RedrawAfterErase(zxs);
  });
}

namespace {

// A new centre line on the first segment of the polyline property; 0 with
// "新建墙体使用了无效参数!" for too few vertices, -1 when the creation failed.
int NewZxFromEdge(const CPropVariants& props, AcDbObjectId& zx)
{
  CPropVariant* value = nullptr;
  // A missing property and one that holds no polyline both end as a null pointer and are reported
  // like a polyline with too few vertices.
  const AcDbPolyline* pl = props.GetValue(PARM_LINE_EDGE, value) && value ? value->GetAsPolyline() : nullptr;
  if (!pl || pl->numVerts() < 2) {
    bricklayer::Located("新建墙体使用了无效参数! CWallOp::CreateComImp!", kWallOpsUnit, __LINE__);
    return 0;
  }
  AcGePoint3d a, b;
  double bulge = 0;
  pl->getPointAt(0, a);
  pl->getPointAt(1, b);
  // The bulge at vertex 0 shapes the segment from vertex 0 to vertex 1: 0 is straight and 1 is a
  // half circle. Further vertices are not used.
  pl->getBulgeAt(0, bulge);
  if (!QnFun::ent::CreateLineOrArc(a, b, bulge, zx)) {
    bricklayer::Located("新建中线失败!", kWallOpsUnit, __LINE__);
    return -1;
  }
  return 1;
}

}  // namespace

// The base gets the first try, and its 1 is passed on. Otherwise a new wall is drawn along the
// edge property, and 2 tells the caller that this way was taken. Invalid parameters give 0; a
// failed creation or drawing gives back the base's answer.
int CWallOp::CreateComImp(int comId, CPropVariants& props, AcDbObjectId& created)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    const int base = CGjOp::CreateComImp(comId, props, created);
    if (base == 1) return 1;
    AcDbObjectId zx;
    const int made = NewZxFromEdge(props, zx);
    if (made == 0) return 0;
    if (made < 0) return base;
    CDrawWall engine;
    if (engine.DrawBySet({zx}, comId) != 1) return base;
    // The caller gets the wall it asked for.
    created = zx;
    return 2;
  });
}

int CWallOp::CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    if (props.empty()) return 0;
    int ref = 1, oldCom = -1;
    // The preset 1 and the test go together: the sets are handled as a group when the flag is
    // present and differs from 1. Otherwise 0 is returned before anything is changed.
    if (!VF::GetValueFromVariants(props.front(), "bRefBZ", ref) || ref == 1) return 0;
    if (!VF::GetValueFromVariants(props.front(), PARM_COMID, oldCom)) return 0;
    // The type already matches, so there is nothing to convert and this counts as success.
    if (oldCom == comId) return 1;
    // Every set of a retype names its wall. With one missing, the base would
    // retype the walls of the sets before it and stop, and the walls drawn
    // below would then lie over them: the sets go one by one instead.
    for (const CPropVariants& set : props)
      if (!set.HasValue(PARM_OBJECTID)) {
        QnFun::oth::QnAcutPrintf("\n 取得来源id失败!中止转化!");
        return 0;
      }
    if (CGjOp::CreateComImpForMulte(comId, props, created) == 1) {
      if (!VF::GetValueFromVariants(props.front(), PARM_COMID, oldCom)) {
        bricklayer::Located("获取约定参数ComId失败!", kWallOpsUnit, __LINE__);
        return 0;
      }
      // An answer of 1 ends the retype here; any other answer goes on to update the linked walls.
      if (WallFun::CheckGJDeal(oldCom, comId) == 1) return 1;
      AcDbObjectIdArray ents;
      for (const CPropVariants& set : props) {
        AcDbObjectId id;
        if (!VF::GetValueFromVariants(set, PARM_OBJECTID, id)) {
          QnFun::oth::QnAcutPrintf("\n 取得来源id失败!中止转化!");
          return 0;
        }
        ents.push_back(id);
      }
      // Stays empty when there is no cache, and the update below then gets no walls.
      AcDbObjectIdArray linked;
      if (BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance())
        cache->GetLinkedZxArr(ents, linked);
      QnFun::oth::UniqueArr(linked);
      // Mode 3 contains bit 1, the bit on which UpDateFromDbImp redraws.
      return UpDateFromDb(linked, 3);
    }
    // Reached when the base did not retype the walls: new centre lines are made from the edge
    // properties first and then drawn in a single call.
    AcDbObjectIdArray zxs;
    for (const CPropVariants& set : props) {
      // A set without an edge is passed over; if no set has one, the call ends with 0 below.
      if (!set.HasValue(PARM_LINE_EDGE)) continue;
      AcDbObjectId zx;
      if (NewZxFromEdge(set, zx) != 1) {
        // The centre lines made so far would stay as plain lines.
        if (!zxs.empty()) QnFun::ent::Erase(zxs);
        return 0;
      }
      zxs.push_back(zx);
    }
    if (zxs.empty()) {
      bricklayer::Located("创建中线失败!", kWallOpsUnit, __LINE__);
      return 0;
    }
    CDrawWall engine;
    if (engine.DrawBySet(zxs, comId) != 1) return 0;
    // Replaces whatever the array held, so the caller sees just the new centre lines.
    created = zxs;
    return 2;
  });
}

int CWallOp::GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CWallData data;
    AcDbObjectId zx;
    int comId = -1;
    if (!data.ReadFromEnt(id) || !data.GetZxId(zx)) {
      bricklayer::Located("CGenCmdChangeTypeForWall::Execute 取得墙体数据失败!", kWallOpsUnit, __LINE__);
      return 0;
    }
    data.GetComId(comId);
    // Tops that cannot be read are not handed on as 0: the wall gives
    // nothing.
    double start = 0, end = 0;
    int follow = 1;
    if (!WallFun::GetDingBg(zx, start, end, follow)) {
      std::string name;
      data.GetGjName(name);
      const std::string message = fmt::format("墙体 {} 取得<<顶标高>>失败!", name);
      bricklayer::Located(message.c_str(), kWallOpsUnit, __LINE__);
      return 0;
    }
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    data.GetPtArrAndBugleArr(points, bulges);
    props.AddValue(PARM_COMID, CPropVariant(comId));
    // The centre line is stored, not the picked entity, so a later retype finds the wall even when
    // an edge line was picked.
    props.AddValue(PARM_OBJECTID, CPropVariant(zx));
    // A chain of n points needs n - 1 bulges. Three points with two bulges pass, and the last
    // vertex then gets 0. When the counts do not fit, the edge property is left out and the others
    // are still added.
    if (points.size() >= 2 && bulges.size() >= points.size() - 1) {
      AcDbPolyline pl(0);
      for (std::size_t i = 0; i < points.size(); ++i)
        pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y),
                       i < bulges.size() ? bulges[i] : 0.0);
      props.AddValue(PARM_LINE_EDGE, CPropVariant(pl));
    }
    props.AddValue(PARM_LINE_STARTBG, CPropVariant(start));
    props.AddValue(PARM_LINE_ENDBG, CPropVariant(end));
    // The flag is turned round on the way out: a top that follows gives 0, any other gives 1.
    props.AddValue(PARM_LINE_TYPE, CPropVariant(follow ? 0 : 1));
    return 1;
  });
}

int CWallOp::UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    AcDbObjectIdArray read;
    for (const AcDbObjectId& id : ids) {
      CZxData rec;
      if (!WallFun::IsZx(id) || !rec.GetDataFrom(id)) continue;
      rec.ChangeLayerByComId();
      read.push_back(id);
    }
    // The layers have been changed by now, but without bit 1 nothing is redrawn and the answer is
    // 0. The overload for a single wall answers 1 in the same case.
    if (!(mode & 1)) return 0;
    CDrawWall engine;
    return engine.Redraw(read);
  });
}

int CWallOp::UpDateFromDbImp(const AcDbObjectId& id, int mode)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CZxData rec;
    if (!WallFun::IsZx(id) || !rec.GetDataFrom(id)) return 0;
    rec.ChangeLayerByComId();
    if (mode & 1) {
      CDrawWall engine;
      // The result of the redraw is not looked at; 1 means that the record was read and the layer
      // call made.
      engine.Redraw({id});
    }
    return 1;
  });
}

int CWallOp::ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
  try {
    for (const AcDbObjectId& id : ids) {
      CZxData rec;
      AcDbObjectId text, owner;
      CAssData ass;
      // Goes from the centre line to its name text and from the text back to its owner. When that
      // owner is another centre line, as when two records name the same text, the other wall is
      // added to the operation too.
      if (rec.GetDataFrom(id) && rec.GetNameTextId(text) && ass.GetDataFrom(text) && ass.GetOwnerId(owner) &&
          owner != id && WallFun::IsZx(owner))
        valid.push_back(owner);
    }
    valid.insert(valid.end(), ids.begin(), ids.end());
    QnFun::oth::UniqueArr(valid);
    AcDbObjectIdArray tooShort;
    for (const AcDbObjectId& id : valid) {
      AcGePoint3d s, e;
      // Straight centre lines shorter than 1.0 are sorted out: 0.6 goes and exactly 1.0 stays.
      // Arcs are not measured.
      if (QnFun::ent::IsLine(id) && QnFun::geo::GetEndPt(id, s, e) && s.distanceTo(e) < 1.0) tooShort.push_back(id);
    }
    if (!tooShort.empty()) {
      // Taken off the list before the erase, so that the caller does not go on with walls that are
      // being removed.
      QnFun::oth::SubArr(valid, tooShort);
      EraseImp(tooShort);
    }
    return 1;
  } catch (const CStructuredException&) {
    // Passed on to the caller; without this clause the catch-all below would turn it into a plain
    // 0.
    throw;
  } catch (...) {
    QnAcutPrintfErrMsg("\n FILE:%s 7/8/2008 13:55", kWallOpsUnit);
    return 0;
  }
}

int CWallOp::MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CDrawWall engine;
    return engine.MoveWalls(ids, offset);
  });
}

int CWallOp::MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset)
{
  return MoveEntImp(AcDbObjectIdArray{id}, offset);
}

int CWallOp::HighLightImp(const AcDbObjectId& id) { return WallFun::HighLightWall(id); }
int CWallOp::UnHighLightImp(const AcDbObjectId& id) { return WallFun::UnHighLightWall(id); }

int CWallOp::IsSameRealizeType(int typeA, int typeB)
{
  auto lineLike = [](int t) { return WallFun::IsWallComType(t) || WallFun::IsTjComType(t); };
  // Walls and strip footings count as one realization, so 301 and 502 match. A type outside both
  // lists, such as 306, matches nothing, not even itself.
  return lineLike(typeA) && lineLike(typeB) ? 1 : 0;
}

int CWallOp::CreateLineTypeData(CGjLineTypeData*& data)
{
  // The old object is deleted first, so the pointer has to be null or own an object made with new.
  // The caller owns the new one.
  delete data;
  data = new CWallData();
  return 1;
}

// --- walls and strip footings -----------------------------------------------------------

int CWallKindOp::CheckId(const AcDbObjectId& id) { return CheckKind(id, m_nKind); }
// Tests for a centre line without looking at the kind; CheckId does that.
int CWallKindOp::CheckMainId(const AcDbObjectId& id) { return WallFun::IsZx(id); }
int CWallKindOp::CheckComType(int comType)
{
  return m_nKind == 0 ? WallFun::IsWallComType(comType) : WallFun::IsTjComType(comType);
}
int CWallKindOp::GetFilter(resbuf*& filter)
{
  return FilterAnswer(m_nKind == 0 ? BuildWallSelFilter() : BuildTjSelFilter(), filter);
}
int CWallKindOp::GetTipInfoImp(const AcDbObjectId& id, std::string&, std::string& attributes, std::string&,
                               std::string&)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    AcDbObjectId zx = id;
    // The accessor needs the centre line, so any entity of the wall may be pointed at. Of the four
    // texts only the attributes are filled.
    if (!WallFun::GetZxOfEnt(zx)) return 0;
    std::unique_ptr<BricklayerPubCls::CGjWallBase> accessor;
    if (m_nKind == 0)
      accessor = std::make_unique<BricklayerPubCls::CGjWall>();
    else
      accessor = std::make_unique<BricklayerPubCls::CGjTiaoJi>();
    // The accessor class follows the kind of this operation object and not the type of the wall.
    if (!accessor->SetId(zx)) return 0;
    return accessor->GetDisAttText(attributes);
  });
}

// --- edge lines -----------------------------------------------------------------------------

int CBxWzOp::CheckId(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    if (!WallFun::IsBx(id)) return 0;
    if (m_nExcludeText == 1) {
      // Opening as AcDbText succeeds for text entities alone, so success marks a text that the
      // flag shuts out. The pointer closes the object when the block ends.
      AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
      if (text.openStatus() == Acad::eOk) return 0;
    }
    return 1;
  });
}

int CBxWzOp::GetComId(const AcDbObjectId& id, int& comId)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    // Fixed numbers in place of a component id, 100 for a flagged edge line and 99 for the rest.
    // The answer is 1 even for an entity that is no edge line.
    comId = WallFun::IsWbx(id) ? 100 : 99;
    return 1;
  });
}

int CBxWzOp::GetFilter(resbuf*& filter)
{
  // Null and 0 tell the caller that edge lines have no selection filter of their own.
  filter = nullptr;
  return 0;
}

int CBxWzOp::SetExcludeText(int flag)
{
  m_nExcludeText = flag;
  return 1;
}

int CBxWzOp::ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    WallFun::CBxOperateCheck check;
    if (!check.Init(ids)) return 0;
    AcDbObjectIdArray others, stray;
    // Split clears both arrays first, so entries that the caller had in valid are lost.
    check.Split(valid, others);
    // Only edge lines and name texts that no wall holds any more go (copies
    // of a wall's lines); other entities are not this operation's.
    for (const AcDbObjectId& id : others)
      if (WallFun::IsBx(id)) stray.push_back(id);
    if (!stray.empty()) QnFun::ent::Erase(stray);
    return 1;
  });
}

// --- getters ---------------------------------------------------------------------------------

namespace {
// The operation of a kind, made on first use, on the delete command's list
// and registered under its type on every call.
template <class Op>
Op* GetKindOp(Op*& op, CRegistOpSingle::EOpSingle_T type)
{
  if (!op) op = new Op();
  CRegisterForCmd::RegistForDeletCmd(op);
  CRegistOpSingle::RegistMe(type, op);
  return op;
}

template <class Op>
void ReleaseKindOp(Op*& op, CRegistOpSingle::EOpSingle_T type)
{
  // Makes a second release harmless, as well as one without an earlier request.
  if (!op) return;
  // Both registrations go before the delete, so that neither list is left with a pointer to a dead
  // object. The null at the end lets the next getter call make a new one.
  CRegisterForCmd::UnRegistForDeleteCmd(op);
  CRegistOpSingle::UnRegistMe(type, op);
  delete op;
  op = nullptr;
}
}  // namespace

// The walls are also the wall kind's (type 0), which they share with the
// built-in wall entities' operation of another plug-in: whoever asks the
// wall kind reaches both.
CGjWallOp* GetGjWallOp()
{
  CGjWallOp* op = GetKindOp(g_wallOp, CRegistOpSingle::eOpCentreLineWall);
  CRegistOpSingle::RegistShared(CRegistOpSingle::eOpWall, op);
  return op;
}
CGjTjOp* GetGjTjOp() { return GetKindOp(g_tjOp, CRegistOpSingle::eOpCentreLineStripFooting); }

CBxWzOp* GetBxWzOp()
{
  // Made on first use like the others, but not put on the delete command's list, so the release
  // has just one registration to undo.
  if (!g_bxOp) g_bxOp = new CBxWzOp();
  CRegistOpSingle::RegistMe(CRegistOpSingle::eOpEdgeLineText, g_bxOp);
  return g_bxOp;
}

CWallOp* GetWallOp()
{
  // This object is entered in no registry and is reached through this getter alone.
  if (!g_plainOp) g_plainOp = new CWallOp();
  return g_plainOp;
}

void ReleaseGjWallOp()
{
  // The shared entry has to go first, because ReleaseKindOp deletes the object and clears the
  // pointer.
  if (g_wallOp) CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpWall, g_wallOp);
  ReleaseKindOp(g_wallOp, CRegistOpSingle::eOpCentreLineWall);
}
void ReleaseGjTjOp() { ReleaseKindOp(g_tjOp, CRegistOpSingle::eOpCentreLineStripFooting); }

void ReleaseBxWzOp()
{
  if (!g_bxOp) return;
  CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpEdgeLineText, g_bxOp);
  delete g_bxOp;
  g_bxOp = nullptr;
}

void ReleaseWallOp()
{
  delete g_plainOp;
  g_plainOp = nullptr;
}

int IsTcq(const AcDbObjectId& id)
{
  try {
    if (!id.isValid()) return 0;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    // The open status is tested before the entity is touched. isKindOf also accepts classes
    // derived from QnAcDbTcq.
    return ent.openStatus() == Acad::eOk && ent->isKindOf(QnAcDbTcq::desc()) ? 1 : 0;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("\n FILE:WallOp 16/12/2026");
    return 0;
  }
}

#include "Bricklayer/WallOps.h"

#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxSelection.h"
#include "Host/AcDbText.h"
#include "Host/AdsDef.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRegisterForCmd.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallPrint.h"

namespace {

constexpr const char* kWallOpsUnit = "WallOp";

CGjWallOp* g_wallOp = nullptr;
CGjTjOp* g_tjOp = nullptr;
CBxWzOp* g_bxOp = nullptr;
CWallOp* g_plainOp = nullptr;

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
    return data.Zx().SetDataTo(zx);
  });
}

int CWallOp::GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    CWallData data;
    if (!data.ReadFromEnt(id)) return 0;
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
  return WallFun::GetWallBoundary(id, points, bulges);
}

int CWallOp::UniqueArrImp(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    WallFun::GetZxOfEnts(ids);
    return ids.empty() ? 0 : 1;
  });
}

// The editing slots come with the wall drawing engine.
int CWallOp::UpdateByGjFlex(const AcDbObjectId&, const AcGePoint2d&, double, int) { return 0; }
int CWallOp::EraseImp(const AcDbObjectIdArray&) { return 0; }
int CWallOp::CreateComImpForMulte(int, const std::vector<CPropVariants>&, AcDbObjectIdArray&) { return 0; }
int CWallOp::CreateComImp(int, CPropVariants&, AcDbObjectId&) { return 0; }
int CWallOp::GetVariantFromEntImp(const AcDbObjectId&, CPropVariants&) { return 0; }
int CWallOp::UpDateFromDbImp(const AcDbObjectIdArray&, int) { return 0; }
int CWallOp::UpDateFromDbImp(const AcDbObjectId&, int) { return 0; }
int CWallOp::ValideOperateImp(const AcDbObjectIdArray&, AcDbObjectIdArray&) { return 0; }
int CWallOp::MoveEntImp(const AcDbObjectIdArray&, const AcGeVector3d&) { return 0; }
int CWallOp::MoveEntImp(const AcDbObjectId&, const AcGeVector3d&) { return 0; }
int CWallOp::HighLightImp(const AcDbObjectId&) { return 0; }
int CWallOp::UnHighLightImp(const AcDbObjectId&) { return 0; }

int CWallOp::IsSameRealizeType(int typeA, int typeB)
{
  auto lineLike = [](int t) { return WallFun::IsWallComType(t) || WallFun::IsTjComType(t); };
  return lineLike(typeA) && lineLike(typeB) ? 1 : 0;
}

int CWallOp::CreateLineTypeData(CGjLineTypeData*& data)
{
  delete data;
  data = new CWallData();
  return 1;
}

// --- walls and strip footings -----------------------------------------------------------

int CWallKindOp::CheckId(const AcDbObjectId& id) { return CheckKind(id, m_nKind); }
int CWallKindOp::CheckMainId(const AcDbObjectId& id) { return WallFun::IsZx(id); }
int CWallKindOp::CheckComType(int comType)
{
  return m_nKind == 0 ? WallFun::IsWallComType(comType) : WallFun::IsTjComType(comType);
}
int CWallKindOp::GetFilter(resbuf*& filter)
{
  return FilterAnswer(m_nKind == 0 ? BuildWallSelFilter() : BuildTjSelFilter(), filter);
}
int CWallKindOp::GetTipInfoImp(const AcDbObjectId&, std::string&, std::string&, std::string&, std::string&)
{
  return 0;
}

// --- edge lines -----------------------------------------------------------------------------

int CBxWzOp::CheckId(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    if (!WallFun::IsBx(id)) return 0;
    if (m_nExcludeText == 1) {
      AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
      if (text.openStatus() == Acad::eOk) return 0;
    }
    return 1;
  });
}

int CBxWzOp::GetComId(const AcDbObjectId& id, int& comId)
{
  return bricklayer::Guarded(kWallOpsUnit, [&] {
    comId = WallFun::IsWbx(id) ? 100 : 99;
    return 1;
  });
}

int CBxWzOp::GetFilter(resbuf*& filter)
{
  filter = nullptr;
  return 0;
}

int CBxWzOp::SetExcludeText(int flag)
{
  m_nExcludeText = flag;
  return 1;
}

int CBxWzOp::ValideOperateImp(const AcDbObjectIdArray&, AcDbObjectIdArray&) { return 0; }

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
  if (!op) return;
  CRegisterForCmd::UnRegistForDeleteCmd(op);
  CRegistOpSingle::UnRegistMe(type, op);
  delete op;
  op = nullptr;
}
}  // namespace

CGjWallOp* GetGjWallOp() { return GetKindOp(g_wallOp, CRegistOpSingle::eOpCentreLineWall); }
CGjTjOp* GetGjTjOp() { return GetKindOp(g_tjOp, CRegistOpSingle::eOpCentreLineStripFooting); }

CBxWzOp* GetBxWzOp()
{
  if (!g_bxOp) g_bxOp = new CBxWzOp();
  CRegistOpSingle::RegistMe(CRegistOpSingle::eOpEdgeLineText, g_bxOp);
  return g_bxOp;
}

CWallOp* GetWallOp()
{
  if (!g_plainOp) g_plainOp = new CWallOp();
  return g_plainOp;
}

void ReleaseGjWallOp() { ReleaseKindOp(g_wallOp, CRegistOpSingle::eOpCentreLineWall); }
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
    return ent.openStatus() == Acad::eOk && ent->isKindOf(QnAcDbTcq::desc()) ? 1 : 0;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("\n FILE:WallOp 16/12/2026");
    return 0;
  }
}

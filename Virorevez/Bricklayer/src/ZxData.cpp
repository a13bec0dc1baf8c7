/*
 * Moves centre-line data between tagged records on drawing entities and the fields of CZxData:
 * component id, edge line ids, name text id, width, and top and bottom elevations. GetDataFrom
 * fills the fields, the plain field setters change memory only, and SetDataTo writes the fields
 * back and refreshes colours and appearance. When a curve is split, CopyDataFrom must run on the
 * whole curve before PasteBgTo spreads its elevations over the pieces. Methods such as SetOwnBg
 * and SetOwnWidth do a full read, change and write on one entity. Ids sit in m_ids under their
 * record tag, 0 to 3 for edge lines and 4 for the name text.
 */
#include <memory>

#include "AreaGeom/IdArrayFun.h"
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbText.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"
#include "WallTypes.h"

namespace {

constexpr const char* kZxDataUnit = "Wall";

// A record of the centre-line application bound to the entity's drawing.
struct ZxRecord : QNData_Im::CDataOP {
  explicit ZxRecord(const AcDbObjectId& id)
      : QNData_Im::CDataOP(WallKeys::ZxOfWallOfGjModel, QnFun::ent::GetDbFromId(id)) {}
};

// The bottom elevations as stored: tag 11 for both when present, else 13
// and 14.
void ReadDiBg(const QNData_Im::CDataOP& rec, double& start, double& end)
{
  double single = 0;
  // A stored single value wins: with 2.8 under tag 11, start and end both become 2.8 and tags 13
  // and 14 are not looked at.
  if (rec.GetDouble(11, single)) {
    start = end = single;
    return;
  }
  rec.GetDouble(13, start);
  rec.GetDouble(14, end);
}

// The elevations of a record image, top then bottom, with the marking flag.
struct BgFields {
  // The members are references, so ReadBg fills the caller's own fields. They are bound by
  // position in a brace list, and a swapped pair of the same type would still compile.
  double& topStart;
  double& topEnd;
  int& topFollow;
  double& bottomStart;
  double& bottomEnd;
  int& bottomFollow;
  int& mark;
};

void ReadBg(const QNData_Im::CDataOP& rec, const BgFields& f)
{
  rec.GetDouble(5, f.topStart);
  rec.GetDouble(6, f.topEnd);
  rec.GetInt(7, f.topFollow);
  ReadDiBg(rec, f.bottomStart, f.bottomEnd);
  rec.GetInt(12, f.bottomFollow);
  rec.GetInt(15, f.mark);
}

// Tags 5, 6, 7 of the top.
void WriteTop(QNData_Im::CDataOP& rec, double start, double end, int follow)
{
  rec.SetDouble(5, start);
  rec.SetDouble(6, end);
  rec.SetInt(7, follow);
}

// Tags 13, 14, 12 of the bottom (tag 11 of old drawings goes) and 15.
void WriteBottom(QNData_Im::CDataOP& rec, double start, double end, int follow, int mark)
{
  // ReadDiBg prefers tag 11, so one left behind would hide the values written to 13 and 14.
  rec.remove(11);
  rec.SetDouble(13, start);
  rec.SetDouble(14, end);
  rec.SetInt(12, follow);
  rec.SetInt(15, mark);
}

}  // namespace

namespace bricklayer {

// Both limits pass: 32767 is accepted, 32768 is reported. The methods here call it before they
// build a record, so a refused id leaves the entity as it was.
bool FitsInt16(int comId)
{
  if (comId >= -32768 && comId <= 32767) return true;
  char text[128];
  std::snprintf(text, sizeof text, "构件id<<%d>>超出16位范围(-32768~32767),不能写入记录!", comId);
  Located(text, kZxDataUnit, __LINE__);
  return false;
}

}  // namespace bricklayer

// m_pCurve is a private clone made by CopyDataFrom and belongs to this object.
CZxData::~CZxData() { delete m_pCurve; }

// The result of reading the entity is not checked, so 1 means only that the id was valid, not that
// a record was found.
int CZxData::GetDataFrom(const AcDbObjectId& id)
{
  if (!id.isValid()) return 0;
  ZxRecord rec(id);
  rec.GetDataFromObj(id);
  rec.GetInt(-1, m_nComId);
  rec.GetObjId(1, m_ids[1]);
  rec.GetObjId(0, m_ids[0]);
  rec.GetObjId(2, m_ids[2]);
  rec.GetObjId(3, m_ids[3]);
  rec.GetObjId(4, m_ids[4]);
  rec.GetDouble(8, m_dWidth);
  rec.GetInt(9, m_nUseOwnWidth);
  rec.GetInt(10, m_nTjPianX);
  ReadBg(rec, {m_dStartDingBg, m_dEndDingBg, m_nDingBgFollow, m_dStartDiBg, m_dEndDiBg, m_nDiBgFollow, m_nMark});
  return 1;
}

// Builds the record from the fields alone, without loading the present one as PasteDataTo does. To
// change one value, call GetDataFrom first, as SetOwnBg and SetOwnWidth do, or the other fields go
// out as they stand in this object.
int CZxData::SetDataTo(const AcDbObjectId& id)
{
  if (!id.isValid() || !bricklayer::FitsInt16(m_nComId)) return 0;
  ZxRecord rec(id);
  // An id of 0 or below, such as -1 for no component, is left out of the record.
  if (m_nComId > 0) rec.SetInt(-1, m_nComId);
  // Tags 1, 0, 2, 3, 4 in this order; ids that are not usable are dropped.
  static const int kTagOrder[] = {1, 0, 2, 3, 4};
  for (int tag : kTagOrder)
    if (bricklayer::Usable(m_ids[tag])) rec.SetObjId(tag, m_ids[tag]);
  WriteTop(rec, m_dStartDingBg, m_dEndDingBg, m_nDingBgFollow);
  rec.SetDouble(8, m_dWidth);
  rec.SetInt(9, m_nUseOwnWidth);
  rec.SetInt(10, m_nTjPianX);
  WriteBottom(rec, m_dStartDiBg, m_dEndDiBg, m_nDiBgFollow, m_nMark);
  // SetDataToObj reports success as 0, the reverse of the methods of this class.
  if (rec.SetDataToObj(id) != 0) return 0;
  // The name text shows an own elevation (or the marking) in colour 160,
  // once the record holds it.
  if (m_nDiBgFollow && m_nDingBgFollow && m_nMark != 1)
    SLPubFun::SetColorByComId(m_ids[4], m_nComId);
  else
    QnFun::ent::ChangeEntColor(m_ids[4], 160);
  WallFun::SetWallAppearance(id, m_nComId);
  return 1;
}

// Works by writing a fresh record in which no tag was set. Loading the present record first would
// put its tags back.
int CZxData::RemoveFrom(const AcDbObjectId& id)
{
  if (!id.isValid()) return 0;
  ZxRecord rec(id);
  return rec.SetDataToObj(id) == 0 ? 1 : 0;
}

// Takes what the pieces of a split curve inherit: the shape, the component id and the elevations.
// Edge ids, name text and width in this object are not touched. The answer is 1 only when the
// record has a component id, but the elevations are read either way.
int CZxData::CopyDataFrom(const AcDbObjectId& id)
{
  if (!id.isValid()) return 0;
  // A second copy releases the earlier clone, and the null keeps a failed open from leaving a
  // dangling pointer.
  delete m_pCurve;
  m_pCurve = nullptr;
  {
    // The block closes the entity before its record is read below.
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    // A clone is needed because the entity may be cut up before PasteBgTo asks for its shape.
    if (curve.openStatus() == Acad::eOk) m_pCurve = AcDbCurve::cast(curve->clone());
  }
  ZxRecord rec(id);
  rec.GetDataFromObj(id);
  const bool hasComId = rec.GetInt(-1, m_nComId);
  ReadBg(rec, {m_dStartDingBg, m_dEndDingBg, m_nDingBgFollow, m_dStartDiBg, m_dEndDiBg, m_nDiBgFollow, m_nMark});
  return hasComId ? 1 : 0;
}

int CZxData::PasteDataTo(const AcDbObjectId& id)
{
  if (!id.isValid() || !bricklayer::FitsInt16(m_nComId)) return 0;
  ZxRecord rec(id);
  // The present record is loaded first so that its other tags survive; only tag -1 is replaced.
  rec.GetDataFromObj(id);
  rec.SetInt(-1, m_nComId);
  if (rec.SetDataToObj(id) != 0) return 0;
  return WallFun::SetWallAppearance(id, m_nComId);
}

// Gives the pieces the copied component id and elevations. If both elevations follow the
// component, pasting the id is enough, and the first failure ends the loop. Otherwise the mappers
// are set up over all pieces before the first write, so a failed Init leaves their records
// unchanged.
int CZxData::PasteBgTo(const AcDbObjectIdArray& pieces)
{
  if (pieces.empty() || !bricklayer::FitsInt16(m_nComId)) return 0;
  if (m_nDiBgFollow == 1 && m_nDingBgFollow == 1) {
    for (const AcDbObjectId& piece : pieces)
      if (!PasteDataTo(piece)) return 0;
    return 1;
  }
  // Own elevations are mapped from the copied curve; without it (no
  // CopyDataFrom, or not a curve) the pieces would get own elevations 0.0.
  std::unique_ptr<QnCls::geo::CCurveBg> top, bottom;
  if (m_nDingBgFollow != 1) {
    top = std::make_unique<QnCls::geo::CCurveBg>();
    if (!top->Init(m_pCurve, m_dStartDingBg, m_dEndDingBg, pieces)) return 0;
  }
  if (m_nDiBgFollow != 1) {
    bottom = std::make_unique<QnCls::geo::CCurveBg>();
    if (!bottom->Init(m_pCurve, m_dStartDiBg, m_dEndDiBg, pieces)) return 0;
  }
  // The mapped values of a piece, 0.0 and 0.0 without a mapper.
  auto mapped = [](const QnCls::geo::CCurveBg* mapper, const AcDbObjectId& piece, double& s, double& e) {
    s = e = 0.0;
    QnCls::geo::CCurveBg::CBgInfo info;
    if (mapper && mapper->GetBgInfo(piece, info)) {
      s = info.m_values[2];
      e = info.m_values[5];
    }
  };
  int result = 1;
  for (const AcDbObjectId& piece : pieces) {
    ZxRecord rec(piece);
    rec.GetDataFromObj(piece);
    rec.SetInt(-1, m_nComId);
    double s = 0, e = 0;
    mapped(top.get(), piece, s, e);
    WriteTop(rec, s, e, m_nDingBgFollow);
    // If only the top has own elevations, there is no bottom mapper: 0.0 goes into tags 13 and 14,
    // and the follow flag of 1 makes GetDiBg ask the component instead.
    mapped(bottom.get(), piece, s, e);
    WriteBottom(rec, s, e, m_nDiBgFollow, m_nMark);
    // A refused piece makes the answer 0; the other pieces still get theirs.
    if (rec.SetDataToObj(piece) == 0)
      WallFun::SetWallAppearance(piece, m_nComId);
    else
      result = 0;
  }
  return result;
}

int CZxData::SetComIdTo(const AcDbObjectId& id, int comId)
{
  if (!id.isValid() || !bricklayer::FitsInt16(comId)) return 0;
  ZxRecord rec(id);
  rec.GetDataFromObj(id);
  rec.SetInt(-1, comId);
  return rec.SetDataToObj(id) == 0 ? 1 : 0;
}

// A current component of -1 counts as none, and the entity keeps the id it has.
int CZxData::SetCurComIdTo(const AcDbObjectId& id)
{
  int comId = -1;
  if (!id.isValid() || !BricklayerPubFun::GetCurComId(comId) || comId == -1) return 0;
  return SetComIdTo(id, comId);
}

// A non-zero top selects the top pair, 0 the bottom pair. The follow flag must drop to 0 with the
// new values, since GetDiBg uses stored values only then; the other pair is written back as read.
int CZxData::SetOwnBg(const AcDbObjectId& id, int top, double start, double end)
{
  CZxData zx;
  if (!zx.GetDataFrom(id)) return 0;
  (top ? zx.m_dStartDingBg : zx.m_dStartDiBg) = start;
  (top ? zx.m_dEndDingBg : zx.m_dEndDiBg) = end;
  (top ? zx.m_nDingBgFollow : zx.m_nDiBgFollow) = 0;
  const int written = zx.SetDataTo(id);
  if (written) QnFun::ent::ChangeEntColor(zx.m_ids[4], 160);
  return written;
}

int CZxData::SetDiBg(const AcDbObjectId& id, double start, double end) { return SetOwnBg(id, 0, start, end); }

// Gives the stored pair when the follow flag is 0, otherwise one value of the component for both
// ends, looked up under a key that depends on the component type. follow is set before the lookup,
// so it is filled even when an unknown component or type makes the answer 0.
int CZxData::GetDiBg(const AcDbObjectId& id, double& start, double& end, int& follow)
{
  return bricklayer::Guarded(kZxDataUnit, [&] {
    CZxData zx;
    if (!zx.GetDataFrom(id)) return 0;
    follow = zx.m_nDiBgFollow;
    if (follow == 0) {
      start = zx.m_dStartDiBg;
      end = zx.m_dEndDiBg;
      return 1;
    }
    int type = -1;
    if (!bricklayer::ComTypeOf(zx.m_nComId, type)) return 0;
    const char* key = nullptr;
    if (WallFun::IsWallComType(type))
      key = GjParam::WallParam::strDibg;
    else if (WallFun::IsTjComType(type))
      key = GjParam::Jc::strJdbg;
    if (!key) {
      bricklayer::Located("CZxData::GetDiBg 未知类型!", kZxDataUnit, __LINE__);
      return 0;
    }
    double value = 0;
    const int read = SLPubFun::Data::GetDataFromDataServe(zx.m_nComId, key, value);
    // Both ends are assigned before the read is judged, so a caller must test the answer before
    // using them.
    start = end = value;
    return read;
  });
}

int CZxData::SetOwnWidth(const AcDbObjectId& id, double width)
{
  CZxData zx;
  if (!zx.GetDataFrom(id)) return 0;
  zx.m_dWidth = width;
  // The flag goes with the width, so that the record marks the width as the line's own.
  zx.m_nUseOwnWidth = 1;
  return zx.SetDataTo(id);
}

int CZxData::SetBgFollowCom(const AcDbObjectId&, int, int) { return 0; }

// --- fields -------------------------------------------------------------------------

int CZxData::SetComId(int comId)
{
  // No range check here: an id outside 16 bits is refused when the record is written.
  m_nComId = comId;
  return 1;
}
int CZxData::GetComId(int& comId) const
{
  comId = m_nComId;
  return 1;
}
int CZxData::SetWidth(double width)
{
  m_dWidth = width;
  return 1;
}
int CZxData::GetWidth(double& width) const
{
  width = m_dWidth;
  return 1;
}
int CZxData::SetUseOwnWidth(int flag)
{
  m_nUseOwnWidth = flag;
  return 1;
}
int CZxData::SetStartDingBg(double v)
{
  m_dStartDingBg = v;
  return 1;
}
int CZxData::GetStartDingBg(double& v) const
{
  v = m_dStartDingBg;
  return 1;
}
int CZxData::SetEndDingBg(double v)
{
  m_dEndDingBg = v;
  return 1;
}
int CZxData::GetEndDingBg(double& v) const
{
  v = m_dEndDingBg;
  return 1;
}
int CZxData::SetDingBgFollow(int flag)
{
  // 1 lets the top follow the component; 0 makes the start and end values count.
  m_nDingBgFollow = flag;
  return 1;
}
int CZxData::GetDingBgFollow(int& flag) const
{
  flag = m_nDingBgFollow;
  return 1;
}
int CZxData::SetDiBgValue(double start, double end)
{
  m_dStartDiBg = start;
  m_dEndDiBg = end;
  return 1;
}
int CZxData::GetDiBgValue(double& start, double& end) const
{
  start = m_dStartDiBg;
  end = m_dEndDiBg;
  return 1;
}
int CZxData::SetDiBgFollow(int flag)
{
  m_nDiBgFollow = flag;
  return 1;
}
int CZxData::SetTjPianX(int flag)
{
  m_nTjPianX = flag;
  return 1;
}
int CZxData::SetMarkFlag(int flag)
{
  // A value of 1 makes SetDataTo show the name text in colour 160 even when both elevations follow
  // the component.
  m_nMark = flag;
  return 1;
}

// Slots by line type: 1 -> tag 1, 2 -> tag 0, 3 -> tag 2, 4 -> tag 3.
namespace {
int SlotOfType(int type)
{
  // Element 0 is a filler, so the type can be the index. The slot is also the record tag, which is
  // why type 1 gives 1 but type 2 gives 0.
  static const int kSlot[] = {-1, 1, 0, 2, 3};
  return type >= 1 && type <= 4 ? kSlot[type] : -1;
}
}  // namespace

// An id that is not valid is stored all the same and only turns the answer to 0; DeleteBx relies
// on this to empty a slot.
int CZxData::SetBxId(int type, const AcDbObjectId& id)
{
  const int slot = SlotOfType(type);
  if (slot < 0) return 0;
  m_ids[slot] = id;
  return id.isValid() ? 1 : 0;
}

int CZxData::GetBxId(int type, AcDbObjectId& id) const
{
  const int slot = SlotOfType(type);
  if (slot < 0) return 0;
  id = m_ids[slot];
  return id.isValid() ? 1 : 0;
}

int CZxData::SetBxId1(const AcDbObjectId& id) { return SetBxId(1, id); }
int CZxData::SetBxId2(const AcDbObjectId& id) { return SetBxId(2, id); }
int CZxData::SetBxId3(const AcDbObjectId& id) { return SetBxId(3, id); }
int CZxData::SetBxId4(const AcDbObjectId& id) { return SetBxId(4, id); }
int CZxData::GetBxId1(AcDbObjectId& id) const { return GetBxId(1, id); }
int CZxData::GetBxId2(AcDbObjectId& id) const { return GetBxId(2, id); }
int CZxData::GetBxId3(AcDbObjectId& id) const { return GetBxId(3, id); }
int CZxData::GetBxId4(AcDbObjectId& id) const { return GetBxId(4, id); }

int CZxData::GetBxType(const AcDbObjectId& id) const
{
  // A null id is no line: it would match every empty slot.
  if (id.isNull()) return 0;
  // If one line fills several slots, the lowest type wins.
  for (int type = 1; type <= 4; ++type)
    if (m_ids[SlotOfType(type)] == id) return type;
  return 0;
}

int CZxData::SetNameTextId(const AcDbObjectId& id)
{
  m_ids[4] = id;
  return id.isValid() ? 1 : 0;
}

int CZxData::GetNameTextId(AcDbObjectId& id) const
{
  id = m_ids[4];
  return id.isValid() ? 1 : 0;
}

int CZxData::GetGjNameText(std::string& text) const
{
  AcDbObjectPointer<AcDbText> t(m_ids[4], AcDb::kForRead);
  if (t.openStatus() != Acad::eOk) return 0;
  text = t->textString();
  return 1;
}

// An empty name is refused, so the text keeps its old content.
int CZxData::SetGjName(const std::string& text)
{
  if (text.empty()) return 0;
  AcDbObjectPointer<AcDbText> t(m_ids[4], AcDb::kForWrite);
  if (t.openStatus() != Acad::eOk) return 0;
  return t->setTextString(text.c_str()) == Acad::eOk ? 1 : 0;
}

int CZxData::GetBxIds(AcDbObjectIdArray& ids) const
{
  // The range ends before slot 4, the name text. Empty slots are copied too, so a user of the
  // array must be ready for null ids.
  ids.assign(m_ids, m_ids + 4);
  QnFun::oth::UniqueArr(ids);
  return 1;
}

int CZxData::GetAllIds(AcDbObjectIdArray& ids) const
{
  GetBxIds(ids);
  ids.push_back(m_ids[4]);
  QnFun::oth::UniqueArr(ids);
  return 1;
}

// The lookup comes first, so a line this record does not list is not erased. Only the field is
// emptied: the stored record changes with the next SetDataTo.
int CZxData::DeleteBx(const AcDbObjectId& id)
{
  const int type = GetBxType(id);
  if (!type) return 0;
  SetBxId(type, AcDbObjectId::kNull);
  QnFun::ent::Erase(id);
  return 1;
}

// The edge lines and the name text get their layers from separate lookups. When one lookup fails,
// its entities stay on their layer and the answer is still 1.
int CZxData::ChangeLayerByComId()
{
  SLPubCls::GjLayerParam_T edge;
  if (WallFun::GetBxLayerParam(m_nComId, edge))
    for (int tag : {1, 0, 2, 3}) SLPubFun::ChangeGjLayer(m_ids[tag], edge);
  SLPubCls::GjLayerParam_T own;
  if (WallFun::GetComLayerParam(m_nComId, own)) SLPubFun::ChangeGjLayer(m_ids[4], own);
  return 1;
}

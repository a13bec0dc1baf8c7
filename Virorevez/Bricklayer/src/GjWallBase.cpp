#include "Bricklayer/GjWallBase.h"

#include <iterator>

#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "PartOps/SLPubFun.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {
constexpr const char* kGjWallBaseUnit = "BricklayerPubCls";
}

int CGjWallBase::GetDibgParmName(std::string& key)
{
  key.clear();
  return 0;
}

int CGjWallBase::GetDbgParmName(std::string& key)
{
  key.clear();
  return 0;
}

int CGjWall::GetDibgParmName(std::string& key)
{
  key = GjParam::WallParam::strDibg;
  return 1;
}

int CGjWall::GetDbgParmName(std::string& key)
{
  key = GjParam::WallParam::strDbg;
  return 1;
}

int CGjTiaoJi::GetDibgParmName(std::string& key)
{
  key = GjParam::Jc::strJdbg;
  return 1;
}

int CGjWallBase::SetId(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    m_id = id;
    // Nothing of an earlier binding survives a failed one.
    m_nComId = -1;
    if (!WallFun::IsZx(id)) return 0;
    CZxData zx;
    if (!zx.GetDataFrom(id)) return 0;
    return zx.GetComId(m_nComId);
  });
}

namespace {
// The display name of the parameter the kind names with `key` (0 when it
// names none).
int ShowName(int hasKey, const std::string& key, int comId, std::string& name)
{
  return hasKey == 1 ? SLPubFun::Data::GetParamNameFromDataServe(comId, key, name) : 0;
}
}  // namespace

int CGjWallBase::GetDibgShowName(std::string& name)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    std::string key;
    return ShowName(GetDibgParmName(key), key, m_nComId, name);
  });
}

int CGjWallBase::GetDbgShowName(std::string& name)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    std::string key;
    return ShowName(GetDbgParmName(key), key, m_nComId, name);
  });
}

namespace {
// The elevations of a kind, bottom first: their names, how each is read and
// written, and what a failure says.
struct BgSlot {
  int (CGjWallBase::*showName)(std::string&);
  int (CGjWallBase::*parmName)(std::string&);
  int (*read)(const AcDbObjectId&, double&, double&, int&);
  int (*write)(const AcDbObjectId&, double, double);
  const char* readFailed;
  const char* writeFailed;
};
const BgSlot kBgSlots[] = {
    {&CGjWallBase::GetDibgShowName, &CGjWallBase::GetDibgParmName, &CZxData::GetDiBg, &CZxData::SetDiBg,
     "取得底标高失败!", "CGjWallBase::SetValueForGdtz <<底标高>>设置失败!"},
    {&CGjWallBase::GetDbgShowName, &CGjWallBase::GetDbgParmName, &WallFun::GetDingBg, &WallFun::SetDingBg,
     "CGenCommandGDTZForWall :取得顶标高出错!", "CGjWallBase::SetValueForGdtz <<顶标高>>设置失败!"}};
}  // namespace

int CGjWallBase::GetValueForGdtz(std::vector<std::string>& names, std::vector<double>& values, int& follow)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    names.clear();
    values.clear();
    follow = 1;
    std::string name;
    for (const BgSlot& slot : kBgSlots) {
      if (!(this->*slot.showName)(name)) continue;
      double s = 0, e = 0;
      int own = 1;
      if (!slot.read(m_id, s, e, own)) {
        bricklayer::Located(slot.readFailed, kGjWallBaseUnit, __LINE__);
        return 0;
      }
      names.push_back(name);
      values.push_back(s);
      if (own == 0) follow = 0;
    }
    return 1;
  });
}

int CGjWallBase::SetValueForGdtz(const std::vector<std::string>& names, const std::vector<double>& values,
                                 int follow)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    if (names.empty() || names.size() != values.size()) return 0;
    if (follow == 1) return CZxData::SetBgFollowCom(m_id, 1, 1);
    // The values come in the order GetValueForGdtz offers them: the bottom
    // first (when the kind has one), then the top.
    std::size_t next = 0;
    std::string name;
    for (const BgSlot& slot : kBgSlots) {
      if (!(this->*slot.showName)(name) || next >= values.size()) continue;
      const double v = values[next++];
      // Only the start value is offered: one handed back unchanged keeps
      // both ends (a sloped own elevation stays sloped), a new one sets both.
      double start = v, end = v;
      int own = 1;
      if (!slot.read(m_id, start, end, own) || qncommon::CompareDbl(start, v) != 0) start = end = v;
      if (!slot.write(m_id, start, end)) {
        bricklayer::Located(slot.writeFailed, kGjWallBaseUnit, __LINE__);
        return 0;
      }
    }
    return 1;
  });
}

int CGjWallBase::GetDisAttText(std::string& text)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    CParms parms;
    if (!CComsService::Instance()->GetGJDisAttParm(m_nComId, parms))
      bricklayer::Located("CComsService::Instance()->GetGJDisAttParm 调用失败!", kGjWallBaseUnit, __LINE__);
    int done = 0;
    std::string key;
    // The top first, then the bottom.
    for (auto slot = std::rbegin(kBgSlots); slot != std::rend(kBgSlots); ++slot) {
      if ((this->*slot->parmName)(key) != 1) continue;
      double s = 0, e = 0;
      int follow = 1;
      slot->read(m_id, s, e, follow);
      if (CParm* p = parms.GetParm(key)) p->SetParmValue(s);
      done = 1;
    }
    text = parms.GetParmsInfo(0);
    if (!text.empty()) done = 1;
    return done;
  });
}

}  // namespace BricklayerPubCls

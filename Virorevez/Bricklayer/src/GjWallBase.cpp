#include "Bricklayer/GjWallBase.h"

#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "PartOps/SLPubFun.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/Parms.h"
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

int CGjWallBase::GetValueForGdtz(std::vector<std::string>& names, std::vector<double>& values, int& follow)
{
  return bricklayer::Guarded(kGjWallBaseUnit, [&] {
    names.clear();
    values.clear();
    follow = 1;
    int dibgFollow = 1, dingbgFollow = 1;
    std::string name;
    if (GetDibgShowName(name)) {
      double s = 0, e = 0;
      if (!CZxData::GetDiBg(m_id, s, e, dibgFollow)) {
        bricklayer::Located("取得底标高失败!", kGjWallBaseUnit, __LINE__);
        return 0;
      }
      names.push_back(name);
      values.push_back(s);
    }
    if (GetDbgShowName(name)) {
      double s = 0, e = 0;
      if (!WallFun::GetDingBg(m_id, s, e, dingbgFollow)) {
        bricklayer::Located("CGenCommandGDTZForWall :取得顶标高出错!", kGjWallBaseUnit, __LINE__);
        return 0;
      }
      names.push_back(name);
      values.push_back(s);
    }
    if (dibgFollow == 0 || dingbgFollow == 0) follow = 0;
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
    if (GetDibgShowName(name) && next < values.size()) {
      const double v = values[next++];
      if (!CZxData::SetDiBg(m_id, v, v)) {
        bricklayer::Located("CGjWallBase::SetValueForGdtz <<底标高>>设置失败!", kGjWallBaseUnit, __LINE__);
        return 0;
      }
    }
    if (GetDbgShowName(name) && next < values.size()) {
      const double v = values[next++];
      if (!WallFun::SetDingBg(m_id, v, v)) {
        bricklayer::Located("CGjWallBase::SetValueForGdtz <<顶标高>>设置失败!", kGjWallBaseUnit, __LINE__);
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
    if (GetDbgParmName(key) == 1) {
      double s = 0, e = 0;
      int follow = 1;
      WallFun::GetDingBg(m_id, s, e, follow);
      if (CParm* p = parms.GetParm(key)) p->SetParmValue(s);
      done = 1;
    }
    if (GetDibgParmName(key) == 1) {
      double s = 0, e = 0;
      int follow = 1;
      CZxData::GetDiBg(m_id, s, e, follow);
      if (CParm* p = parms.GetParm(key)) p->SetParmValue(s);
      done = 1;
    }
    text = parms.GetParmsInfo(0);
    if (!text.empty()) done = 1;
    return done;
  });
}

}  // namespace BricklayerPubCls

#pragma once
// Parameter accessors of a wall or strip-footing centre line: the names and
// values of its elevation parameters for the elevation-adjust command, and
// its tip text. A wall has a bottom ("dibg") and a top ("dingbg"), a strip
// footing a bottom only ("jdbg"). Created by WallFun::GetGjWallBaseByComtype
// and deleted through a CGjWallBase pointer.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

namespace BricklayerPubCls {

class CGjWallBase {
 public:
  CGjWallBase() = default;
  virtual ~CGjWallBase() = default;
  CGjWallBase(const CGjWallBase&) = delete;
  CGjWallBase& operator=(const CGjWallBase&) = delete;

  // The parameter keys of the kind; empty and 0 when it has none.
  virtual int GetDibgParmName(std::string& key);
  virtual int GetDbgParmName(std::string& key);

  // Binds the centre line and reads its component id; 0 without a record.
  int SetId(const AcDbObjectId& id);
  int GetDibgShowName(std::string& name);
  int GetDbgShowName(std::string& name);
  // Rows bottom first, then top (start values); follow 0 when either
  // elevation is the wall's own.
  int GetValueForGdtz(std::vector<std::string>& names, std::vector<double>& values, int& follow);
  // Writes each value back to the elevation it was offered under, in the
  // order GetValueForGdtz gives them (bottom, then top).
  int SetValueForGdtz(const std::vector<std::string>& names, const std::vector<double>& values, int follow);
  int GetDisAttText(std::string& text);

  AcDbObjectId m_id;
  int m_nComId = -1;
};

class CGjWall : public CGjWallBase {
 public:
  int GetDibgParmName(std::string& key) override;
  int GetDbgParmName(std::string& key) override;
};

class CGjTiaoJi : public CGjWallBase {
 public:
  int GetDibgParmName(std::string& key) override;
};

}  // namespace BricklayerPubCls

#pragma once
// The wall module's named object ("WALL"), which other modules reach
// through the component framework's registry of named objects.
#include "PartOps/SubCallBack.h"

namespace WallFun {

class CWallSubT : public SubCallBack::CWallObject {
 public:
  CWallSubT() = default;
  ~CWallSubT() override = default;
  // WallFun::MoveWallToBottom of the walls.
  int PushWallBack(const AcDbObjectIdArray& walls) override;
};

}  // namespace WallFun

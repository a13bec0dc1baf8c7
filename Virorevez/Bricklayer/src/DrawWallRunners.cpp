// The runners of the drawing commands: each hands the engine's loop one
// input of its kind and gives the loop's result.
#include "Bricklayer/CallBack.h"
#include "Bricklayer/DrawWall.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace {
constexpr const char* kRunnerUnit = "DrawWallRunners";

template <class Input>
int RunInput(CDrawWall& engine)
{
  return bricklayer::Guarded(kRunnerUnit, [&] {
    Input input;
    return engine.DrawByCallBack(input);
  });
}
}  // namespace

int CDrawWall::LxDraw()
{
  return bricklayer::Guarded(kRunnerUnit, [&] {
    CCallBackLxDraw input;
    input.m_bOffset = 1;
    return DrawByCallBack(input);
  });
}
int CDrawWall::ChangeLRToWall() { return RunInput<CCallBackChangeLRToWall>(*this); }
int CDrawWall::DrawBySelZw() { return RunInput<CCallBackSelZw>(*this); }
int CDrawWall::ChangeZdToWall() { return RunInput<CCallBackSelZd>(*this); }
int CDrawWall::DrawBySelPt() { return RunInput<CCallBackSelPt>(*this); }
int CDrawWall::OffSetWall() { return RunInput<CCallBackOffSetWall>(*this); }
int CDrawWall::CreateJcByWallZx() { return RunInput<CCallBackCreateJcByWallZx>(*this); }
int CDrawWall::ExtendWall() { return RunInput<CCallBackExtendWall>(*this); }
int CDrawWall::DrawByRec() { return RunInput<CCallBackDrawByRec>(*this); }
int CDrawWall::DrawByCircle() { return RunInput<CCallBackDrawByCircle>(*this); }
int CDrawWall::MoveWall() { return RunInput<CCallBackMoveWall>(*this); }
int CDrawWall::MoveWallForTycmd() { return RunInput<CCallBackMoveWallForTycmd>(*this); }

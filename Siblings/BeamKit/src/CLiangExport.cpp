/*
 * Keeps the beam flag as xdata under one application name, with both calls passing the same beam
 * class to the shared helpers.
 */
#include "BeamKit/CLiangExport.h"

#include "CadGlue/QnXdataFlag.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace {
constexpr const char* kFlagApp = "QN_LIANGZS";
}

int CLiangExport::SetBanLiangZS(AcDbObjectId id, int flag)
{
    return QnFun::dat::SetXdataFlag(id, kFlagApp, flag ? 1 : 0, CQnDbLiang::desc());
}

int CLiangExport::IsBanLiangZS(AcDbObjectId id)
{
    return QnFun::dat::GetXdataFlag(id, kFlagApp, CQnDbLiang::desc()) ? 1 : 0;
}

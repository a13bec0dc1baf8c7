#include "SlabKit/CBanExport.h"

#include "CadGlue/QnXdataFlag.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace {
constexpr const char* kFlagApp = "QN_BANZS";
}

int CBanExport::SetBanLiangZS(AcDbObjectId id, int flag)
{
    return QnFun::dat::SetXdataFlag(id, kFlagApp, flag ? 1 : 0, CQnDbBan::desc());
}

int CBanExport::IsBanLiangZS(AcDbObjectId id)
{
    return QnFun::dat::GetXdataFlag(id, kFlagApp, CQnDbBan::desc()) ? 1 : 0;
}

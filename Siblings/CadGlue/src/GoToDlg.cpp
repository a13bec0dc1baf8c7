// The go-to of SHOWGOTO: an entity of the working drawing named by its
// handle is brought to the user's eye.
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcEdInput.h"

namespace QnFun::oth {

int ShowGoDlg()
{
    std::string text;
    if (acedGetString(0, "\n 请输入要定位的图元句柄:", text) != RTNORM || text.empty()) return 0;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId id;
    if (!db || db->getAcDbObjectId(id, false, AcDbHandle(text.c_str())) != Acad::eOk || id.isNull() ||
        id.isErased()) {
        QnAcutPrintf("\n 没有找到句柄为%s的图元!", text.c_str());
        return 0;
    }
    AcDbExtents ext;
    if (geo::GetExtentOfEnt(id, ext)) cad::ZoomW(ext.minPoint(), ext.maxPoint());
    return QnCls::oth::CGoTo::Instance()->ShowMe(id);
}

}  // namespace QnFun::oth

// Names, size texts, remarks and tooltip texts of an operation's components.
#include "AreaGeom/QnSizeShowCtrl.h"
#include "Host/AcDbObject.h"
#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ToolChest/Parms.h"

// Copies size, name and, for a steel bar, the remark from the project to the drawing object. It
// does nothing unless the mode contains the eUpdateName bit. The int result also steers the loop
// in the array form of UpDateFromDb, which stops on 0.
int CGjOp::UpDataForName(const AcDbObjectId& id, int mode)
{
    return partops::Guard("\n FILE:Gj 25/6/2008 14:59", [&] {
        if (!(mode & eUpdateName)) return 0;
        int comId = -1;
        if (GetComId(id, comId) != 1) return 0;
        int type = -1;
        SLPubFun::TransComIdToComType(comId, type);
        std::string size;
        if (CQnSizeShowCtrl::Instance()->IsShowSize(type)) GetSizeInfo(id, size);
        // Written even when the type shows no size: the empty text then replaces an older one.
        SLPubFun::SetSizeInfo(id, size);
        std::string name;
        CSLComponentManager::Instance()->GetComName(comId, name);
        {
            // Opens the object for write only if it is a steel bar. The block ends before
            // SetComName so that the pointer has closed the object by then.
            AcDbObjectPointer<CQnDbSteelBar> bar(id, AcDb::kForWrite);
            if (bar) {
                std::string remark;
                CAccessProject_ComponentsTable().GetComponentBz(comId, remark);
                bar->SetDesc(remark);
            }
        }
        return SLPubFun::SetComName(id, name);
    });
}

int CGjOp::GetTipInfo(const AcDbObjectId& id, std::string& title, std::string& attributes,
                      std::string& description, std::string& quota)
{
    return partops::Guard("\n FILE:Gj 8/5/2008 9:12", [&] {
        if (!QnFun::ent::IsObjectValid(id)) return 0;
        // Texts are cleared after the validity test, so a dead id leaves the caller's strings
        // untouched.
        title.clear();
        attributes.clear();
        description.clear();
        quota.clear();
        int comId = -1;
        if (GetComId(id, comId) != 1) return 0;
        // A kind whose own part fails gives no tip; any other answer than 1 keeps
        // the kind's texts without defaults.
        const int own = GetTipInfoImp(id, title, attributes, description, quota);
        if (own == 0) return 0;
        if (own != 1) return 1;
        // Defaults fill just the texts that the kind left empty. The title is the one that can
        // fail the tip; the other three may stay empty.
        if (title.empty()) {
            std::string name;
            if (!SLPubFun::Data::GetGjName(comId, name)) return 0;
            int type = -1;
            SLPubFun::TransComIdToComType(comId, type);
            std::string familyName, typeName;
            // Integer division drops the last two digits and gives the family's type number: 1002
            // / 100 * 100 is 1000.
            CQNUI_Context::Instance()->GetComTypeName(type / 100 * 100, familyName);
            CQNUI_Context::Instance()->GetComTypeName(type, typeName);
            if (familyName.empty() || typeName.empty()) return 0;
            title = "构件名称:" + name + "\r\n" + "类型:" + familyName + "\\" + typeName;
        }
        if (attributes.empty()) {
            CParms parms;
            CComsService::Instance()->GetGJDisAttParm(comId, parms);
            attributes = parms.GetParmsInfo(0);
        }
        if (description.empty()) {
            std::string remark;
            if (CAccessProject_ComponentsTable().GetComponentBz(comId, remark) == 1)
                description = "描述信息:" + remark;
        }
        if (quota.empty()) CComsService::Instance()->GetQDDEShowInfo(comId, quota);
        return 1;
    });
}

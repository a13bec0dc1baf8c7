/*
 * Asks first whether any component operation is registered at all, and only then looks up the
 * chosen types one by one. An empty registry fails the active command, while a type without an
 * operation only gets its error line and the result stays 1.
 */
#include "ChosenTypesListed.h"

#include <fmt/format.h>

#include <string>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/HostSession.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CComponentsContainer.h"

namespace quantcore {

namespace {

constexpr int kNoOperationCode = 2002;

}  // namespace

int CheckChosenTypesListed(const std::vector<int>& types)
{
    std::vector<CGjOp*> ops;
    CRegistOpSingle::GetAllSingle(ops);
    if (ops.empty()) {
        SL_UIFunction::sendErrorMsg("没有注册任何构件操作，无法取得图中的构件，计算中止!", kNoOperationCode);
        qned::FailActiveCommand();
        return 0;
    }
    for (int type : types) {
        // Types of 0 or below, and those that cannot be calculated, are passed over without an
        // error line.
        if (type <= 0 || !CComponentsContainer::CheckComType_CanCalInSL(type)) continue;
        CGjOp* op = nullptr;
        if (CRegistOpSingle::GetMeByComType(type, op) == 1 && op) continue;
        std::string name;
        CQNUI_Context::Instance()->GetComTypeName(type, name);
        SL_UIFunction::sendErrorMsg(fmt::format("构件类型:{}({}) 没有构件操作列出其构件，该类型不计算!", type, name),
                                    kNoOperationCode);
    }
    return 1;
}

}  // namespace quantcore

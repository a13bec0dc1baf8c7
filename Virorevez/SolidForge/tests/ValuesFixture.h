#pragma once
// A fresh drawing and project with one floor (id 1, ground elevation 0) and
// natural ground 0, and calculation entities built from property bags and
// item attributes written directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"

namespace sfvalues {

// Named values, in order (a vector, so that tables of cases own them).
using Bag = std::vector<std::pair<std::string, CPropVariant>>;

inline CPropVariants MakeBag(const Bag& values)
{
    CPropVariants bag;
    for (const auto& [name, value] : values) bag.AddValue(name, value);
    return bag;
}

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        qnui::CommandLine::Instance().Clear();
        SL_UIFunction::ClearSentErrorMsgs();
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("project").string()), 1)
            << CConnectManager::Instance()->GetLastError();
        Sql("DELETE FROM Floor");
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 0, '', 1)");
        Sql("DELETE FROM ProjectInfo WHERE parmname = 'ZRDPG'");
        Sql("INSERT INTO ProjectInfo (parmname, parmdisname, parmvalue) VALUES ('ZRDPG', 'ZRDPG', '0')");
    }
    void TearDown() override
    {
        CEntityModeManager::Release();
        CZoomSelectManager::Release();
        CQNTran3DEntityService::Release();
        CCalEntitesManager::Release();
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        CSLComponentManager::Release();
        CConnectManager::Release();
        SL_UIFunction::ClearSentErrorMsgs();
    }

    int Sql(const std::string& sql, const CDbParams& params = {})
    {
        auto* c = CConnectManager::Instance()->GetConnectCtrl();
        const int rc = c->ExecuteSQL(sql, params);
        EXPECT_EQ(rc, 1) << c->GetLastError();
        return rc;
    }

    AcDbObjectId Append(AcDbEntity* ent)
    {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        ms->appendAcDbEntity(id, ent);
        ent->close();
        ms->close();
        return id;
    }

    // An entity of the type on floor 1, with a property bag unless `hasBag`
    // is false.
    static std::unique_ptr<CCalEntity> Entity(int type, const Bag& props, bool hasBag = true, int floor = 1)
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetFloorID(floor);
        if (hasBag) {
            auto* prop = new CComProp();
            for (const auto& [name, value] : props) prop->GetProps()->AddValue(name, value);
            e->SetComProp(prop);
        }
        return e;
    }

    static void AddItem(CCalEntity& e, int itemId, const Bag& attrs)
    {
        auto* item = new CCalItem();
        item->SetCalItemID(itemId);
        item->SetAccesProp(MakeBag(attrs));
        e.AddCalItem(item);
    }

    std::unique_ptr<AcDbDatabase> db;
};

}  // namespace sfvalues

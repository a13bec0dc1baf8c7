#pragma once
// The kernel's test surroundings (a fresh drawing and project, see
// ViewsFixture.h) with one floor (id 1, ground elevation 0) and natural
// ground 0, and calculation entities built from property bags and item
// attributes written directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../QuantCore/tests/ViewsFixture.h"
#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/EntityMode.h"

namespace sfvalues {

// Named values, in order (a vector, so that tables of cases own them).
using Bag = std::vector<std::pair<std::string, CPropVariant>>;

// Shape parameter rows of a component: name and value text, in order.
using Rows = std::vector<std::pair<std::string, std::string>>;

// A calculation item of a case: its id and attributes.
struct ItemCase {
    int id;
    Bag attrs;
};

class ValuesTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        SL_UIFunction::ClearSentErrorMsgs();
        OpenFreshProject();
        Sql("DELETE FROM Floor");
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 0, '', 1)");
        Sql("DELETE FROM ProjectInfo WHERE parmname = 'ZRDPG'");
        Sql("INSERT INTO ProjectInfo (parmname, parmdisname, parmvalue) VALUES ('ZRDPG', 'ZRDPG', '0')");
    }
    void TearDown() override
    {
        CEntityModeManager::Release();
        SL_UIFunction::ClearSentErrorMsgs();
        ViewsTest::TearDown();
    }

    // The texts of the messages sent since the last clear, oldest first;
    // each must carry the code.
    static std::vector<std::string> SentTexts(int code)
    {
        std::vector<std::string> texts;
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs()) {
            EXPECT_EQ(m.code, code);
            texts.push_back(m.text);
        }
        return texts;
    }

    // An entity of the type on the floor, with a property bag unless
    // `hasBag` is false, and with the items.
    static std::unique_ptr<CCalEntity> Entity(int type, const Bag& props, bool hasBag = true, int floor = 1,
                                              const std::vector<ItemCase>& items = {})
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetFloorID(floor);
        if (hasBag) {
            auto* prop = new CComProp();
            for (const auto& [name, value] : props) prop->GetProps()->AddValue(name, value);
            e->SetComProp(prop);
        }
        for (const ItemCase& item : items) AddItem(*e, item.id, item.attrs);
        return e;
    }

    // A wall component (type 302) whose project width is the text.
    int WallComponent(const std::string& width) { return WidthComponent(302, width); }

    // A component of the type with the shape parameter rows and the shape id.
    int ShapeComponent(int type, const Rows& rows, int vectorId, const std::string& name = "C1")
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, 1, comId), 1);
        const std::string id = std::to_string(comId);
        for (const auto& [parm, value] : rows)
            Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) VALUES (?, 0, ?, ?)",
                {id, parm, value});
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
            "VALUES (?, 'VectorID', 'VectorID', ?, 2)",
            {id, std::to_string(vectorId)});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }

    // A component of the type whose project width is the text.
    int WidthComponent(int type, const std::string& width)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "Q1", 1, comId), 1);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'Width', 'Width', ?, 2)",
            {std::to_string(comId), width});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }

    static void AddItem(CCalEntity& e, int itemId, const Bag& attrs)
    {
        auto* item = new CCalItem();
        item->SetCalItemID(itemId);
        CPropVariants bag;
        for (const auto& [name, value] : attrs) bag.AddValue(name, value);
        item->SetAccesProp(bag);
        e.AddCalItem(item);
    }
    // The same item with its unit; the entity's last item.
    static CCalItem* Item(CCalEntity* e, int itemId, const std::string& unit, const Bag& attrs = {})
    {
        AddItem(*e, itemId, attrs);
        CCalItem* item = e->GetCalItems()->back();
        item->SetUnit(unit);
        return item;
    }
};

}  // namespace sfvalues

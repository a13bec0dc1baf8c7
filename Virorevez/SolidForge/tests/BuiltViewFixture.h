#pragma once
// Running one model view on a property bag: components in the open project
// with shape parameter rows and stored attributes, the view bound to its
// entity, and what its solids measure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ModelView.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfbuilt {

using sfvalues::Rows;

class BuiltViewTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_views.clear();
        m_entities.clear();
        ValuesTest::TearDown();
    }

    // A component of the type on the floor with the shape parameter rows
    // and the stored attributes (quantity parameters, as written).
    int Component(int type, const Rows& shape = {}, const Rows& attrs = {}, int floor = 1)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "C" + std::to_string(type), floor, comId), 1);
        const std::string id = std::to_string(comId);
        for (const auto& [name, value] : shape)
            Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) VALUES (?, 0, ?, ?)", {id, name, value});
        for (const auto& [name, value] : attrs)
            Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, ?, ?, ?, 2)",
                {id, name, name, value});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }

    // Builds the view of the type for the component on the bag; its result.
    template <class View>
    int Run(int type, int comId, const sfvalues::Bag& bag)
    {
        m_entities.push_back(Entity(type, bag));
        CCalEntity* e = m_entities.back().get();
        e->SetComID(comId);
        m_views.push_back(std::make_unique<View>());
        CModelView* view = m_views.back().get();
        view->SetCalEntity(e);
        view->SetComProp(e->GetPropW());
        view->SetComID(comId);
        return view->DoGenModelView(AcDbObjectId(), comId, type);
    }

    // The solids the last view holds in the current mode, measured.
    std::vector<sftest::Body> Bodies()
    {
        std::vector<sftest::Body> out;
        if (m_views.empty() || !m_views.back()->IsGenViewCreate()) return out;
        for (AcDbEntity* s : m_views.back()->GetSolidEntity())
            out.push_back(sftest::Measured(CEntityFactory::Instance()->clone(s)));
        return out;
    }

    // The one solid of the last view (not built when it holds none).
    sftest::Body Only()
    {
        std::vector<sftest::Body> all = Bodies();
        EXPECT_LE(all.size(), 1u);
        return all.empty() ? sftest::Body() : all.front();
    }

    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::vector<std::unique_ptr<CModelView>> m_views;
};

}  // namespace sfbuilt

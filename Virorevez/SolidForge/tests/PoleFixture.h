#pragma once
// A column component with shape parameters, its calculation entity and
// neighbours related to it whose plain views hold given solids.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ModelView.h"
#include "ValuesFixture.h"

namespace sftest {

// A wall's bag from bottom to top at both ends.
inline sfvalues::Bag WallBag(double bottom, double top)
{
    return {{"d_dStartDibg", CPropVariant(bottom)},
            {"d_dEndDibg", CPropVariant(bottom)},
            {"d_BgOfStartPt", CPropVariant(top)},
            {"d_BgOfEndPt", CPropVariant(top)}};
}

class PoleFixtureTest : public sfvalues::ValuesTest {
protected:
    // The column component 201 with the section parameters (name, value).
    void SetUpColumn(const std::vector<std::pair<std::string, std::string>>& parms)
    {
        CCalEntitesManager::Release();
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "Z1", 1, m_comId), 1);
        for (const auto& [name, value] : parms)
            Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) VALUES (?, 0, ?, ?)",
                {std::to_string(m_comId), name, value});
        CSLComponentManager::Instance()->ResetCache();
    }
    void TearDown() override
    {
        m_entities.clear();
        CCalEntitesManager::Release();
        ValuesTest::TearDown();
    }

    // A neighbour of the type related to the column, its view holding the
    // solids.
    void Neighbour(int type, const sfvalues::Bag& props, std::vector<AcDbEntity*> solids)
    {
        CCalEntity* e = Keep(Entity(type, props));
        auto* view = new CModelView();
        for (AcDbEntity* s : solids) view->AddSolid(s);
        e->SetModelView(view);
        m_column->GetRelEntityMap()->emplace(e->GetAcdbID(), e);
    }
    CCalEntity* Keep(std::unique_ptr<CCalEntity> e)
    {
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }

    int m_comId = 0;
    CCalEntity* m_column = nullptr;
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::int64_t m_lastId = 0;
};

}  // namespace sftest

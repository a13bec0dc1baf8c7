#pragma once
// A measured wall among neighbours: entities related to one another (each
// also to itself, as the kernel relates them) in the order they are added,
// with views holding given solids, plan boxes as outlines, and a rule
// description file written per test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sftest {

// A prism over a bow-tie outline, x 1000 to 1240, y -300 to 300, 3000 high:
// its faces cross themselves, so the solid service does not trust it to cut.
inline AcDbEntity* SelfCrossingPrism()
{
    const AcGePoint3dArray bow = {AcGePoint3d(1000, -300, 0), AcGePoint3d(1240, 300, 0), AcGePoint3d(1240, -300, 0),
                                  AcGePoint3d(1000, 300, 0)};
    return CEntityFactory::Instance()->extrude(bow, AcGeDoubleArray(4, 0.0), AcGePoint3d(0, 0, 0),
                                               AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 3000));
}

// A wall view whose body, coping and attached wall are copies of given
// solids (none when null); it owns the given ones.
class GivenWallView : public CModelViewWall {
public:
    GivenWallView(AcDbEntity* body, AcDbEntity* coping, AcDbEntity* attached)
        : m_body(body), m_coping(coping), m_attached(attached)
    {
    }
    ~GivenWallView() override
    {
        delete m_body;
        delete m_coping;
        delete m_attached;
    }

protected:
    AcDbEntity* CreateWallSolid() override { return Copy(m_body); }
    AcDbEntity* CreateCopingSolid() override { return Copy(m_coping); }
    AcDbEntity* CreateAttachedWallSolid() override { return Copy(m_attached); }

private:
    static AcDbEntity* Copy(const AcDbEntity* s) { return s ? CEntityFactory::Instance()->clone(s) : nullptr; }
    AcDbEntity* m_body;
    AcDbEntity* m_coping;
    AcDbEntity* m_attached;
};

// A column view whose deduction solid is a copy of the given one.
class GivenPoleView : public CModelViewPole {
public:
    explicit GivenPoleView(AcDbEntity* cut) : m_cut(cut) {}
    ~GivenPoleView() override { delete m_cut; }

protected:
    AcDbEntity* CreatePoleSubtractSolid() override
    {
        return m_cut ? CEntityFactory::Instance()->clone(m_cut) : nullptr;
    }

private:
    AcDbEntity* m_cut;
};

class WallNeighbourTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        m_savedRules = qntest::ReadFile(qntest::DataHome() / kRuleFile);
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        CRuleDesc_Manager::Release();
        qntest::WriteFile(qntest::DataHome() / kRuleFile, m_savedRules);
        ValuesTest::TearDown();
    }

    // The deduction rules' neighbour types: rule n (of group 3) takes `types`.
    void Rules(const std::vector<std::pair<int, std::string>>& rules)
    {
        std::string text = "[KouJ]\r\n";
        for (const auto& [n, types] : rules)
            text += "TYPE" + std::to_string(n) + "=扣\r\nComType" + std::to_string(n) + "=" + types + "\r\n";
        qntest::WriteFile(qntest::DataHome() / kRuleFile, text);
        CRuleDesc_Manager::Release();
    }

    // An entity of the type with the bag and the view (a plain view holding
    // the solids when none is given), related to every entity so far.
    CCalEntity* Add(int type, const sfvalues::Bag& bag, std::vector<AcDbEntity*> solids, CModelView* view = nullptr)
    {
        auto e = Entity(type, bag);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        if (!view) view = new CModelView();
        view->SetCalEntity(e.get());
        view->SetComProp(e->GetPropW());
        for (AcDbEntity* s : solids) view->AddSolid(s);
        e->SetModelView(view);
        CCalEntity* raw = e.get();
        m_entities.push_back(std::move(e));
        for (auto& other : m_entities) {
            other->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
            raw->GetRelEntityMap()->emplace(other->GetAcdbID(), other.get());
        }
        return raw;
    }

    // Sets the entity's plan outline to the box.
    void Outline(CCalEntity* e, double x0, double y0, double x1, double y1)
    {
        m_outlines.boxes[e->GetAcdbID()] = {x0, y0, x1, y1};
    }

    static CCalItem* Item(CCalEntity* e, int id, const std::string& unit, std::vector<AcDbEntity*> solids,
                          const sfvalues::Bag& attrs = {})
    {
        AddItem(*e, id, attrs);
        CCalItem* item = e->GetCalItems()->back();
        item->SetUnit(unit);
        for (AcDbEntity* s : solids) item->AddCalSolid(s);
        return item;
    }

    // The volume left in the item's solids.
    static double Left(CCalItem* item)
    {
        double sum = 0.0;
        for (AcDbEntity* s : item->GetCalSolid()) sum += Volume(s);
        return sum;
    }

    static constexpr const char* kRuleFile = "计算默认规则/RuleDesc.ini";
    PlanBoxOp m_outlines{{302, 303, 304, 305, 306, 201, 202, 101, 401}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::string m_savedRules;
    std::int64_t m_lastId = 0;
};

}  // namespace sftest

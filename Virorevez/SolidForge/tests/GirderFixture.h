#pragma once
// Beams in the run's entity store for the beam rule tests: property bags,
// views holding their solids (and a lintel), neighbour relations, the
// rule descriptions written for the test, and straight beam paths and
// sections.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfgirderfixture {

using sfvalues::Bag;

// A beam view that also holds a lintel (the view owns it).
class LintelView : public CModelViewGrider {
public:
    void SetLintel(AcDbEntity* lintel)
    {
        auto& map = CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
        map["m_GuoLiangSolid"] = lintel;
    }
};

// The straight plan path from (x0, y0) to (x1, y1) at the elevation.
inline CPropVariant Path(double x0, double y0, double x1, double y1, double elevation = 0.0, double bulge = 0.0)
{
    auto path = sftest::Polyline({{x0, y0, bulge}, {x1, y1, 0}}, false);
    path->setElevation(elevation);
    return CPropVariant(*path);
}

// The closed section outline of a beam running along +x: width w centred
// on y = 0, from z0 up to z1, in the plane x = x0.
inline CPropVariant Section(double w, double z0, double z1, double x0 = 0.0)
{
    auto section = sftest::Polyline({{-w / 2, z0, 0}, {w / 2, z0, 0}, {w / 2, z1, 0}, {-w / 2, z1, 0}}, true);
    section->setNormal(AcGeVector3d(1, 0, 0));
    section->setElevation(x0);
    return CPropVariant(*section);
}

using Values = sfrules::RuleValues;

class GirderTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        CCalEntitesManager::Release();
        CRuleDesc_Manager::Release();
        CCalEntitesManager::Instance()->SetCurCalFloorID(1);
    }
    void TearDown() override
    {
        CCalEntitesManager::Release();
        m_rules.reset();
        CRuleDesc_Manager::Release();
        ValuesTest::TearDown();
    }
    // The rule descriptions read as `text` until the test ends.
    void Rules(const std::string& text)
    {
        m_rules.reset();
        m_rules.emplace(text);
    }

    // A component of the type in the run's store on floor 1, with the bag
    // and a view holding the solids; the store owns it.
    CCalEntity* Add(int type, const Bag& props, std::vector<AcDbEntity*> solids = {}, CModelView* view = nullptr)
    {
        auto* e = new CCalEntity;
        e->SetComType(type);
        e->SetFloorID(1);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        auto* bag = new CComProp;
        for (const auto& [name, value] : props) bag->GetProps()->AddValue(name, value);
        e->SetComProp(bag);
        if (!view) view = new CModelViewGrider;
        view->SetCalEntity(e);
        for (AcDbEntity* s : solids) view->AddSolid(s);
        e->SetModelView(view);
        EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e, type), 1);
        return e;
    }
    static void Relate(CCalEntity* e, const std::vector<CCalEntity*>& others)
    {
        std::vector<SComIndi> recs;
        for (CCalEntity* o : others) recs.push_back(SComIndi{0, o->GetComType(), o->GetAcdbID()});
        e->SetGJRelation(static_cast<const SComIndi*>(nullptr), recs);
    }
    Values Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    static double TotalVolume(const std::vector<AcDbEntity*>& solids)
    {
        double total = 0.0;
        for (const AcDbEntity* s : solids)
            if (s) total += sftest::Volume(s);
        return total;
    }

    CCalAlgMethodGirder m_rule;
    std::optional<sfrules::RuleDescScope> m_rules;
    std::int64_t m_lastId = 0;
};

}  // namespace sfgirderfixture

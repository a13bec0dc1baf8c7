#pragma once
// Pits and sump wells in a raft: the raft (type 507, with its foundation
// view) in the run's entity store under a drawing object's handle, and pit or
// well entities (with their loader bag and view) that name it.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbLine.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/EntityMode.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "PolylineFixture.h"
#include "RangeModeFixture.h"
#include "ValuesFixture.h"

namespace sfwell {

using sfvalues::Bag;
using sfvalues::ItemCase;

constexpr double kQuarter = std::numbers::pi / 4;
constexpr double kUpright = std::numbers::pi / 2;

// One well of a sump well component: its square outline from (x, y), its
// edge slopes and its bottom.
struct WellCase {
    double x, y, size;
    std::vector<double> pitches;
    double depth;
};

class WellTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        CCalEntitesManager::Release();
        // Walls (type 302) set the floor's range that the raft's box covers.
        CEntityModeManager::Instance()->RegisterEntityMode(302, RUNTIME_CLASS(sftest::RangeMode));
    }
    void TearDown() override
    {
        m_owned.clear();
        CCalEntitesManager::Release();
        ValuesTest::TearDown();
    }

    AcDbObjectId NewObject() { return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }

    static std::string Handle(const AcDbObjectId& id)
    {
        std::string text;
        SL_UIFunction::ObjectID2sHandle(id, text);
        return text;
    }

    // The floor's range: one initialised wall from bottom to top.
    void Range(double top, double bottom)
    {
        std::unique_ptr<CCalEntity> e = Entity(302, {{"top", CPropVariant(top)}, {"bottom", CPropVariant(bottom)}});
        e->SetAcdbID(NewObject());
        e->SetFinishInit();
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e.release(), 302), 1);
        CEntityModeManager::Instance()->ReSetValueInfo();
        CEntityModeManager::Instance()->CalEntityTop_BottomBG();
    }

    // A level raft with its top at `top`, `thick` thick ("hd" text), over
    // the square from the origin; its handle.
    std::string Raft(double top, const std::string& thick, double size = 4000, const Bag& more = {})
    {
        Bag bag = {{"d_jdbg", CPropVariant(top)}, {"hd", CPropVariant(thick)},
                   {"JMPOLY", CPropVariant(sftest::Rect(0, 0, size, size).get())}};
        bag.insert(bag.end(), more.begin(), more.end());
        std::unique_ptr<CCalEntity> raft = Entity(507, bag);
        const AcDbObjectId id = NewObject();
        raft->SetAcdbID(id);
        auto* view = new CModelViewBase();
        view->SetCalEntity(raft.get());
        view->SetComProp(raft->GetPropW());
        raft->SetModelView(view);
        m_raft = raft.get();
        EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(raft.release(), 507), 1);
        return Handle(id);
    }

    // An entity of the type on a bag of its own loader class, bound to a
    // pit and well view; kept until the test ends.
    CCalEntity* Component(int type, const Bag& bag, const std::vector<ItemCase>& items = {})
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetFloorID(1);
        e->SetComID(900 + static_cast<int>(m_owned.size()));
        e->SetAcdbID(NewObject());
        auto* prop = new CComPropSTJSJ();
        for (const auto& [name, value] : bag) prop->GetProps()->AddValue(name, value);
        e->SetComProp(prop);
        for (const ItemCase& item : items) AddItem(*e, item.id, item.attrs);
        auto* view = new CModelViewSTJSJ();
        view->SetCalEntity(e.get());
        view->SetComProp(prop);
        view->SetComID(e->GetComID());
        e->SetModelView(view);
        m_owned.push_back(std::move(e));
        return m_owned.back().get();
    }

    // A sump well of the wells in the raft named by the handle.
    CCalEntity* Well(const std::string& raft, const std::vector<WellCase>& wells,
                     const std::vector<ItemCase>& items = {})
    {
        Bag bag = {{"str_mj_hdl0", CPropVariant(raft)},
                   {"i_SingleJSJNum", CPropVariant(static_cast<int>(wells.size()))}};
        for (std::size_t i = 0; i < wells.size(); ++i) {
            const WellCase& w = wells[i];
            const std::string index = std::to_string(i);
            bag.emplace_back("Polyline" + index, CPropVariant(sftest::Rect(w.x, w.y, w.x + w.size, w.y + w.size).get()));
            bag.emplace_back("Pitches" + index, CPropVariant(AcGeDoubleArray(w.pitches.begin(), w.pitches.end())));
            bag.emplace_back("d_Depth" + index, CPropVariant(w.depth));
        }
        return Component(511, bag, items);
    }

    // A pit of the outline and depth text ("KS") in the raft named by the
    // handle; no "KS" when the text is null.
    CCalEntity* Pit(const std::string& raft, const AcDbPolyline* outline, const char* depth)
    {
        Bag bag = {{"mtj_hdl", CPropVariant(raft)}};
        if (outline) bag.emplace_back("POLY", CPropVariant(outline));
        if (depth) bag.emplace_back("KS", CPropVariant(std::string(depth)));
        return Component(510, bag);
    }

    static CModelViewSTJSJ* View(CCalEntity* e) { return static_cast<CModelViewSTJSJ*>(e->GetModelView()); }

    // Relates the component to the last raft, as the run's neighbour search does.
    void RelateToRaft(CCalEntity* e) { (*m_raft->GetRelEntityMap())[e->GetAcdbID()] = e; }

    std::vector<std::unique_ptr<CCalEntity>> m_owned;
    CCalEntity* m_raft = nullptr;  // the last raft made (the store's)
};

}  // namespace sfwell

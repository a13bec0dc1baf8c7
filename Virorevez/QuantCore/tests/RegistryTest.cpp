#include <gtest/gtest.h>

#include <numeric>

#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCoreTestRules.h"

namespace {

using qctest::CountedRule;

TEST(RuleLib, LaterIdsWinAndEachObjectIsDeletedOnce)
{
    int deathsA = 0, deathsB = 0, deathsC = 0;
    auto* a = new CountedRule(deathsA);
    auto* b = new CountedRule(deathsB);
    auto* c = new CountedRule(deathsC);
    CCalAlgRuleLib* lib = CCalAlgRuleLib::Instance();
    lib->RegisterCalAlgRule({1001, 1002}, a);
    lib->RegisterCalAlgRule({1002}, b);
    std::vector<unsigned> forty(40);
    std::iota(forty.begin(), forty.end(), 302001u);
    lib->RegisterCalAlgRule(forty, c);
    lib->RegisterCalAlgRule({302050}, c);  // the same object again
    EXPECT_EQ(lib->GetCalAlgRule(1001), a);
    EXPECT_EQ(lib->GetCalAlgRule(1002), b);
    EXPECT_EQ(lib->GetCalAlgRule(302040), c);
    EXPECT_EQ(lib->GetCalAlgRule(302050), c);
    EXPECT_EQ(lib->GetCalAlgRule(4242), nullptr);
    CCalAlgRuleLib::Release();
    EXPECT_EQ(deathsA, 1);
    EXPECT_EQ(deathsB, 1);
    EXPECT_EQ(deathsC, 1);
    CCalAlgRuleLib::Release();  // harmless
    EXPECT_EQ(CCalAlgRuleLib::Instance()->GetCalAlgRule(1001), nullptr);
    CCalAlgRuleLib::Release();
}

TEST(RuleLib, ARemovedRuleLeavesAllItsIdsAndIsDeletedThen)
{
    int deathsA = 0, deathsB = 0;
    auto* a = new CountedRule(deathsA);
    auto* b = new CountedRule(deathsB);
    CCalAlgRuleLib* lib = CCalAlgRuleLib::Instance();
    lib->RegisterCalAlgRule({1001, 1002}, a);
    lib->RegisterCalAlgRule({1002, 1003}, b);
    lib->RegisterCalAlgRule({1004}, a);
    EXPECT_EQ(lib->RemoveCalAlgRule(a), 1);
    EXPECT_EQ(deathsA, 1);
    EXPECT_EQ(lib->GetCalAlgRule(1001), nullptr);
    EXPECT_EQ(lib->GetCalAlgRule(1004), nullptr);
    EXPECT_EQ(lib->GetCalAlgRule(1002), b);
    EXPECT_EQ(lib->RemoveCalAlgRule(a), 0);  // no longer the library's
    CountedRule foreign(deathsB);
    EXPECT_EQ(lib->RemoveCalAlgRule(&foreign), 0);
    CCalAlgRuleLib::Release();
    EXPECT_EQ(deathsA, 1);
    EXPECT_EQ(deathsB, 1);
}

class WideItem : public CCalItem {
    DECLARE_DYNCREATE(WideItem)
};
IMPLEMENT_DYNCREATE(WideItem, CCalItem)

class WideProp : public CComProp {
    DECLARE_DYNCREATE(WideProp)
};
IMPLEMENT_DYNCREATE(WideProp, CComProp)

TEST(Factory, BaseClassesUnlessRegistered)
{
    CCalEntitesFactory* f = CCalEntitesFactory::Instance();
    CCalEntity* e = f->NewCalEntity(5, 302);
    EXPECT_EQ(e->GetRuntimeClass(), RUNTIME_CLASS(CCalEntity));
    EXPECT_EQ(e->GetComID(), 5);
    EXPECT_EQ(e->GetComType(), 0);
    delete e;
    f->RegisterCalItem(30201, RUNTIME_CLASS(WideItem));
    CCalItem* wide = f->NewCalItem(30201);
    CCalItem* plain = f->NewCalItem(30202);
    EXPECT_EQ(wide->GetRuntimeClass(), RUNTIME_CLASS(WideItem));
    EXPECT_EQ(wide->GetCalItemID(), 30201);
    EXPECT_EQ(plain->GetRuntimeClass(), RUNTIME_CLASS(CCalItem));
    delete wide;
    delete plain;
    CCalEntitesFactory::Release();
    CCalEntitesFactory::Release();
}

// A class description of another kind registered by mistake (a plug-in's
// slip): the registries make their base class, never an object of the wrong
// class read as theirs.
TEST(Factory, AClassOfAnotherKindGivesTheBaseClass)
{
    CCalEntitesFactory* f = CCalEntitesFactory::Instance();
    f->RegisterCalEntity(303, RUNTIME_CLASS(WideItem));
    f->RegisterCalItem(30301, RUNTIME_CLASS(CCalEntity));
    CCalEntity* e = f->NewCalEntity(6, 303);
    CCalItem* i = f->NewCalItem(30301);
    EXPECT_EQ(e->GetRuntimeClass(), RUNTIME_CLASS(CCalEntity));
    EXPECT_EQ(e->GetComID(), 6);
    EXPECT_EQ(i->GetRuntimeClass(), RUNTIME_CLASS(CCalItem));
    EXPECT_EQ(i->GetCalItemID(), 30301);
    delete e;
    delete i;
    CCalEntitesFactory::Release();
    CComPropObjManager::Instance()->RegisterComPropRuntimeClass(303, RUNTIME_CLASS(WideItem));
    CComProp* bag = CComPropObjManager::Instance()->GetComProp(303);
    EXPECT_EQ(bag->GetRuntimeClass(), RUNTIME_CLASS(CComProp));
    delete bag;
    CComPropObjManager::Release();
}

TEST(PropBag, RegistryAndKeys)
{
    CComPropObjManager* m = CComPropObjManager::Instance();
    CComProp* a = m->GetComProp(302);
    CComProp* b = m->GetComProp(302);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetRuntimeClass(), RUNTIME_CLASS(CComProp));
    m->RegisterComPropRuntimeClass(302, RUNTIME_CLASS(CComProp));
    m->RegisterComPropRuntimeClass(302, RUNTIME_CLASS(WideProp));
    CComProp* c = m->GetComProp(302);
    EXPECT_EQ(c->GetRuntimeClass(), RUNTIME_CLASS(WideProp));

    a->SetGJRelation(7, {});
    CPropVariant* v = nullptr;
    ASSERT_EQ(a->GetPropW("GJRelation", v), 1);
    EXPECT_TRUE(v->GetAsObjectIdArray().empty());
    ASSERT_EQ(a->GetPropW("CalFloorID", v), 1);
    EXPECT_EQ(v->GetAsInteger(), 7);
    EXPECT_EQ(a->RemovePropW("nothing"), 1);
    EXPECT_EQ(a->RemovePropW("CalFloorID"), 1);
    EXPECT_EQ(a->GetPropW("CalFloorID", v), 0);
    a->SetCalEntityRunMode(2);
    CPropVariants copy;
    a->GetProps(copy);
    EXPECT_EQ(b->SetPropW(copy), 1);
    ASSERT_EQ(b->GetPropW("iRunMode", v), 1);
    EXPECT_EQ(v->GetAsInteger(), 2);
    delete a;
    delete b;
    delete c;
    CComPropObjManager::Release();
    CComPropObjManager::Release();
}

}  // namespace

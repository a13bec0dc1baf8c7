/*
 * Exercises the run-time class descriptions through a small hierarchy: CBrickWallT derives from
 * CWallT, CShapeT and CObject in turn, while CRuleT stands apart and has no factory. The macros
 * register the classes during static initialisation, so the tests find them by name without any
 * setup. The later tests cover registrations that end, the two downcasts and the deletion rules of
 * CException.
 */
#include "ClassLib/Exception.h"
#include "ClassLib/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace rtc {

class CShapeT : public CObject {
    DECLARE_DYNCREATE(CShapeT)
public:
    // Tells which constructors ran: 1 from CShapeT alone, 2 once CWallT's has run.
    int kind = 1;
};
IMPLEMENT_DYNCREATE(CShapeT, CObject)

class CWallT : public CShapeT {
    DECLARE_DYNCREATE(CWallT)
public:
    CWallT() { kind = 2; }
};
IMPLEMENT_DYNCREATE(CWallT, CShapeT)

// Described but not creatable.
class CRuleT : public CObject {
    DECLARE_DYNAMIC(CRuleT)
};
IMPLEMENT_DYNAMIC(CRuleT, CObject)

class CBrickWallT : public CWallT {
    DECLARE_DYNCREATE(CBrickWallT)
};
IMPLEMENT_DYNCREATE(CBrickWallT, CWallT)

}  // namespace rtc

using namespace rtc;

TEST(RuntimeClass, CreatesByNameAndKnowsItsAncestry)
{
    // The registered name carries no namespace, although the class lives in rtc. The caller owns
    // the new object.
    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject("CBrickWallT"));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(CBrickWallT));
    EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, "CBrickWallT");
    EXPECT_EQ(obj->GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(CBrickWallT)));
    EXPECT_EQ(static_cast<CShapeT*>(obj.get())->kind, 2);  // CWallT's constructor ran

    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CBrickWallT)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CWallT)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CShapeT)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
    // CRuleT shares only the root CObject, which is not enough to be kin.
    EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CRuleT)));
    EXPECT_FALSE(obj->IsKindOf(nullptr));

    CShapeT shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CWallT)));
    EXPECT_EQ(RUNTIME_CLASS(CWallT)->GetBaseClass(), RUNTIME_CLASS(CShapeT));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->GetBaseClass(), nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CBrickWallT)->IsDerivedFrom(RUNTIME_CLASS(CShapeT)));
    EXPECT_FALSE(RUNTIME_CLASS(CShapeT)->IsDerivedFrom(RUNTIME_CLASS(CBrickWallT)));
}

TEST(RuntimeClass, LookupByName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CWallT"), RUNTIME_CLASS(CWallT));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("cwallt"), nullptr);  // names are exact
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);

    // Described without a factory: found, but not creatable.
    ASSERT_EQ(CRuntimeClass::FromName("CRuleT"), RUNTIME_CLASS(CRuleT));
    // The description exists but its factory pointer is null, so creation by name yields null,
    // just as for an unknown name.
    EXPECT_FALSE(RUNTIME_CLASS(CRuleT)->IsDynamicallyCreatable());
    EXPECT_EQ(CRuntimeClass::CreateObject("CRuleT"), nullptr);

    const auto names = CRuntimeClass::RegisteredNames();
    // binary_search relies on RegisteredNames returning sorted names.
    for (const char* n : {"CObject", "CShapeT", "CWallT", "CRuleT", "CBrickWallT", "CException"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), n)) << n;
}

TEST(RuntimeClass, RegistrationEndsWithItsModule)
{
    // What an unloaded plug-in leaves behind: its description under a name
    // already taken shadows the first while loaded and is gone after.
    static CObject* (*const make)() = [] { return static_cast<CObject*>(new CShapeT); };
    // Claims CWallT's name but creates a CShapeT, and so differs from the real description by
    // address. Both descriptions are declared outside the inner block because a registration keeps
    // only the pointer and reads the name again in its destructor.
    CRuntimeClass plugin = {"CWallT", static_cast<int>(sizeof(CShapeT)), 0xFFFFu, make,
                            &CObject::GetThisClass};
    CRuntimeClass other = {"CPluginOnlyT", 8, 0xFFFFu, nullptr, &CObject::GetThisClass};
    {
        CRuntimeClassRegistration reg(&plugin);
        CRuntimeClassRegistration reg2(&other);
        EXPECT_EQ(CRuntimeClass::FromName("CWallT"), &plugin);
        EXPECT_EQ(CRuntimeClass::FromName("CPluginOnlyT"), &other);
    }
    // The real CWallT was never removed, only hidden behind the later entry, so it is found again.
    // The other name had a single entry and disappears.
    EXPECT_EQ(CRuntimeClass::FromName("CWallT"), RUNTIME_CLASS(CWallT));
    EXPECT_EQ(CRuntimeClass::FromName("CPluginOnlyT"), nullptr);
}

TEST(RuntimeClass, Downcasts)
{
    CBrickWallT brick;
    CShapeT shape;
    CObject* b = &brick;
    CObject* s = &shape;
    const CObject* cb = &brick;

    // A failed dynamic downcast, or one of a null pointer, gives null; the const pointer below
    // shows that const objects are accepted too.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CWallT, b), &brick);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CWallT, s), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CWallT, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShapeT, cb), &brick);
    EXPECT_EQ(STATIC_DOWNCAST(CShapeT, b), &brick);
    EXPECT_EQ(STATIC_DOWNCAST(CShapeT, static_cast<CObject*>(nullptr)), nullptr);
    // The death test runs the statement in a child process, since StaticDowncastFailed aborts, and
    // matches the text against its stderr.
    EXPECT_DEATH(STATIC_DOWNCAST(CWallT, s), "CShapeT is not a CWallT");
}

namespace rtc {

// Described but not creatable by name: its only constructor besides the copying ones needs a code.
class CPropExceptionT : public CException {
    DECLARE_DYNAMIC(CPropExceptionT)
public:
    explicit CPropExceptionT(int code) : code(code) {}
    bool GetErrorMessage(std::string& message) const override
    {
        message = "code " + std::to_string(code);
        return true;
    }
    int code;
};
IMPLEMENT_DYNAMIC(CPropExceptionT, CException)

}  // namespace rtc

TEST(Exception, ThrownByValueAndDeletedOnlyFromTheHeap)
{
    // Caught by reference to the base, so the object is not sliced: the override and the class of
    // CPropExceptionT are still seen.
    try {
        throw CPropExceptionT(7);
    } catch (const CException& e) {
        std::string msg;
        EXPECT_TRUE(e.GetErrorMessage(msg));
        EXPECT_EQ(msg, "code 7");
        EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CPropExceptionT)));
        // Delete on an exception that does not live on the heap does nothing
        // (the sanitizer would report a bad free otherwise).
        const_cast<CException&>(e).Delete();
    }

    CPropExceptionT onStack(1);
    // The object must survive the call, as the read of its code afterwards shows.
    onStack.Delete();
    EXPECT_EQ(onStack.code, 1);

    // From the heap with auto-delete set: Delete frees it (the leak checker
    // reports it otherwise).
    CException* heap = new CPropExceptionT(2);
    heap->Delete();

    // The false turns auto-delete off, so Delete leaves the object alone and the explicit delete
    // below is not a second free.
    CException* kept = new CException(false);
    kept->Delete();  // auto-delete off: still ours
    delete kept;
}

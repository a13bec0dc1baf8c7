// The plug-in's load and unload through its entry point: the classes the
// kernel's registries create per component type, the rule objects per rule
// id, and registries released at unload.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ZoomSelect.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlgMethodBody.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/CalAlgMethodFace.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlgMethodLine.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/SolidForgeEntry.h"

namespace sfregistration_test {

// The plug-in's own entry, found the way the host finds it: in the
// library's handle.
AcRxEntryPointFn PluginEntry(std::string* file = nullptr)
{
    // The address of a function known to live in the plug-in leads to the file it was loaded from,
    // so no path has to be written into the test.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&RegisterAllCalClasses), &self) || !self.dli_fname) return nullptr;
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so this can
    // never load a second copy. A null handle means it is not loaded.
    void* handle = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    // A lookup through the handle searches this library before the ones it depends on. A lookup in
    // the global scope could find an equally named export elsewhere first.
    auto entry = reinterpret_cast<AcRxEntryPointFn>(dlsym(handle, "acrxEntryPoint"));
    // Gives back only the reference taken by `dlopen` above. The library stays loaded through its
    // earlier reference, so `entry` remains valid.
    dlclose(handle);
    if (file) *file = self.dli_fname;
    return entry;
}

std::string ClassName(const CObject* obj)
{
    // The text for null lets a registry that returns nothing show up as a readable mismatch
    // instead of a crash.
    return obj ? obj->GetRuntimeClass()->m_lpszClassName : "(null)";
}

// The class names the four registries create for a type.
struct Made {
    // The order of the fields is the order of the braces in the expected tables, so changing it
    // silently shifts every row.
    std::string loader, view, mode, margin;
    bool operator==(const Made&) const = default;
};

Made MadeFor(int type)
{
    // The test takes ownership of each created object, reads its class name and deletes it on
    // return. A type with no registration of its own yields the base class, not null.
    std::unique_ptr<CComProp> prop(CComPropObjManager::Instance()->GetComProp(type));
    std::unique_ptr<CModelView> view(CModelViewManager::Instance()->NewModelView(type));
    std::unique_ptr<CEntityMode> mode(CEntityModeManager::Instance()->GetEntityMode_Control(type));
    std::unique_ptr<CZoomSelect> margin(CZoomSelectManager::Instance()->GetZoomSelect(type));
    return {ClassName(prop.get()), ClassName(view.get()), ClassName(mode.get()), ClassName(margin.get())};
}

// Lets a failed comparison print the four names instead of raw bytes. It must stay in the
// namespace of Made for the test library to find it.
std::ostream& operator<<(std::ostream& os, const Made& m)
{
    return os << m.loader << " / " << m.view << " / " << m.mode << " / " << m.margin;
}

class RegistrationTest : public ::testing::Test {
protected:
    // Starts each test from released registries, so nothing registered earlier in the process can
    // make a check pass. If the entry is not found, the test body is skipped.
    void SetUp() override
    {
        entry = PluginEntry();
        ASSERT_NE(entry, nullptr);
        ReleaseCalRegistries();
    }
    // Runs even when an assertion ends the test early, so a load never reaches the next test.
    void TearDown() override { ReleaseCalRegistries(); }

    AcRxEntryPointFn entry = nullptr;
};


TEST_F(RegistrationTest, HostFindsThePluginsOwnEntry)
{
    // QuantCore, linked by the plug-in, may export an entry of the same
    // name: the library handle must still give this plug-in's.
    std::string file;
    AcRxEntryPointFn found = PluginEntry(&file);
    Dl_info where{};
    // Asks which file the found address belongs to. An entry taken from a linked library would
    // name that library's file instead.
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(found), &where));
    EXPECT_EQ(std::string(where.dli_fname), file);
}

TEST_F(RegistrationTest, ClassesPerComponentTypeAfterLoad)
{
    ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    // Short names for the base classes that stand where nothing specific is registered. Type 109
    // has all four, while 103 has its own mode and margin classes but the default loader and view.
    const std::string P = "CComProp", V = "CModelView", E = "CEntityMode", Z = "CZoomSelect";
    const std::map<int, Made> expected = {
        {101, {"CComPropGirder", "CModelViewGrider", "CEntityModeGrider", "CZoomSelectGirder"}},
        {103, {P, V, "CEntityModeGrider", "CZoomSelectGirder"}},
        {109, {P, V, E, Z}},
        {205, {"CComPropZhuMao", "CModelViewZhuMao", E, "CZoomSelectPole"}},
        {301, {"CComPropWall", V, E, Z}},
        {309, {"CComPropWall", "CModelViewWall", "CEntityModeWall", "CZoomSelectWall"}},
        {403, {"CComPropStair", "CModelViewStair", E, Z}},
        {406, {"CComPropBoard", "CModelViewBoard", "CEntityModeBoard", Z}},
        {407, {P, V, E, Z}},
        {510, {"CComPropSTJSJ", "CModelViewSTJSJ", "CEntityModeSTJSJ", "CZoomSelectSTJSJ"}},
        {511, {"CComPropSTJSJ", "CModelViewSTJSJ", "CEntityModeSTJSJ", "CZoomSelectSTJSJ"}},
        {512, {"CComPropBase", "CModelViewBase", "CEntityModeBase", "CZoomSelectBase"}},
        {606, {"CComPropTigerWin", "CModelViewTigerWin", E, Z}},
        {702, {"CComPropFlooring", V, E, Z}},
        {704, {"CComPropMetope_Cylinder", V, E, "CZoomSelectDecorate"}},
        {705, {"CComPropMetope_Cylinder", V, E, "CZoomSelectDecorate"}},
        {707, {"CComPropMetope_Cylinder", V, E, "CZoomSelectDecorate"}},
        {712, {"CComPropMetope_Cylinder", "CModelViewBWC", E, "CZoomSelectDecorate"}},
        {810, {P, V, E, Z}},
        {812, {"CComPropLinetypeCom", V, E, Z}},
        {817, {"CComPropLinetypeCom", "CModelViewLinetypeCom", E, Z}},
        {815, {"CComPropYTYPZS", "CModelViewYTYPZS", E, "CZoomSelectYTYPZS"}},
        {902, {"CComPropLine", V, E, Z}},
        {903, {"CComPropFace", V, E, Z}},
        {904, {"CComPropBody", "CModelViewBody", E, Z}},
    };
    // The type is added to the message because every row fails at the same line.
    for (const auto& [type, made] : expected) EXPECT_EQ(MadeFor(type), made) << "type " << type;
}

// Checks single ids first, then counts every id in the numbering range. The single ids sit at the
// edges, where a range off by one would show: 3003136 is a wall rule and 3003137 has none.
TEST_F(RegistrationTest, RuleObjectsPerRuleId)
{
    ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    CCalAlgRuleLib* lib = CCalAlgRuleLib::Instance();
    // A null type means that no rule may be found. The leading digits alone do not settle the
    // class: 4001036 belongs to the board object and 4001037 to the stair object.
    const std::vector<std::pair<int, const std::type_info*>> cases = {
        {4001037, &typeid(CCalAlgMethodStair)}, {4001036, &typeid(CCalAlgMethodBoard)},
        {4002060, &typeid(CCalAlgMethodStair)}, {6001028, nullptr},
        {6001029, &typeid(CCalAlgMethodDoor)},  {3003136, &typeid(CCalAlgMethodWall)},
        {3003137, nullptr},                     {8001114, nullptr},
        {8001115, &typeid(CCalAlgMethodSporadicCom)}, {9001096, &typeid(CCalAlgMethodBody)},
    };
    for (const auto& [id, type] : cases) {
        CCalAlgRule* rule = lib->GetCalAlgRule(id);
        if (!type) {
            EXPECT_EQ(rule, nullptr) << id;
            continue;
        }
        // Must stop the test on null, because the next check dereferences the rule to get its
        // actual class.
        ASSERT_NE(rule, nullptr) << id;
        EXPECT_TRUE(typeid(*rule) == *type) << id << ": " << typeid(*rule).name();
    }

    // Every id of every family: how many each object serves.
    std::map<CCalAlgRule*, int> served;
    int ids = 0;
    // An id is made of family, group and number, so 3, 3 and 136 give 3003136. The loops try 9 ×
    // 10 × 1000 = 90000 ids.
    for (int family = 1; family <= 9; ++family)
        for (int group = 0; group <= 9; ++group)
            for (int n = 0; n < 1000; ++n)
                if (CCalAlgRule* rule = lib->GetCalAlgRule(family * 1000000 + group * 1000 + n)) {
                    // Counted per object and not per class, since many ids share one rule object.
                    ++served[rule];
                    ++ids;
                }
    // The total equals the sum of the counts per class below, so a changed range needs both
    // adjusted.
    EXPECT_EQ(ids, 1599);
    std::map<std::string, int> perClass;
    // Adds up the counts of all objects of one class, so this map alone would not reveal a second
    // object of the same class.
    for (const auto& [rule, count] : served) perClass[typeid(*rule).name()] += count;
    const std::map<std::string, int> expected = {
        {typeid(CCalAlgMethodWall).name(), 244},   {typeid(CCalAlgMethodGirder).name(), 229},
        {typeid(CCalAlgMethodBoard).name(), 120},  {typeid(CCalAlgMethodStair).name(), 4},
        {typeid(CCalAlgMethodPole).name(), 239},   {typeid(CCalAlgMethodBase).name(), 261},
        {typeid(CCalAlgMethodDoor).name(), 132},   {typeid(CCalAlgMethodSporadicCom).name(), 161},
        {typeid(CCalAlgMethodDecorate).name(), 204}, {typeid(CCalAlgMethodLine).name(), 1},
        {typeid(CCalAlgMethodFace).name(), 1},     {typeid(CCalAlgMethodBody).name(), 3},
    };
    // Twelve objects for the twelve classes listed means exactly one object for each class.
    EXPECT_EQ(served.size(), 12u);
    EXPECT_EQ(perClass, expected);
}

TEST_F(RegistrationTest, UnloadLeavesEmptyRegistries)
{
    ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    // Creates the entity store first, so that the unload really has one to remove.
    CCalEntitesManager::Instance();
    ASSERT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);

    // No store is left; a registry asked again starts empty (the rule
    // objects went with the old library: the leak check sees any left).
    EXPECT_EQ(CCalEntitesManager::CheckInstance(), 0);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(MadeFor(510), (Made{"CComProp", "CModelView", "CEntityMode", "CZoomSelect"}));
    EXPECT_EQ(CCalAlgRuleLib::Instance()->GetCalAlgRule(3003136), nullptr);
}

TEST_F(RegistrationTest, OtherMessagesAndUnloadWithoutLoadDoNothing)
{
    // Nothing loaded: an unload and the other messages answer 0 and leave
    // the registries empty.
    for (int msg : {2, 0, 3, 4, 7, 8, 99}) EXPECT_EQ(entry(static_cast<AcRx::AppMsgCode>(msg), nullptr), 0) << msg;
    EXPECT_EQ(CCalAlgRuleLib::Instance()->GetCalAlgRule(4001037), nullptr);
    EXPECT_EQ(MadeFor(101).loader, "CComProp");

    // Loaded: the other messages keep what the load registered.
    ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    // The unload code 2 is missing from this list because it would release what the next two
    // checks look for.
    for (int msg : {0, 3, 4, 7, 8, 99}) EXPECT_EQ(entry(static_cast<AcRx::AppMsgCode>(msg), nullptr), 0) << msg;
    EXPECT_NE(CCalAlgRuleLib::Instance()->GetCalAlgRule(4001037), nullptr);
    EXPECT_EQ(MadeFor(101).loader, "CComPropGirder");
}

}  // namespace sfregistration_test

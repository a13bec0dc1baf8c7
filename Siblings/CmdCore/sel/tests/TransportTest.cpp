#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CTransportProp.h"
#include "Host/AcDbObjectId.h"
#include "PartOps/CPropException.h"

namespace {

// Writes its own name into the bag; can be told to throw.
class NamedTransport : public CTransportProp {
 public:
  explicit NamedTransport(std::string name) : name(std::move(name)) {}
  int GetComProps(const AcDbObjectId&, CPropVariants& props) override {
    ++calls;
    if (throwProp) throw CPropException("取标高信息失败!", 0);
    if (throwOther) throw std::runtime_error("broken");
    props.AddValue("module", name);
    return result;
  }
  std::string name;
  int result = 1;
  int calls = 0;
  bool throwProp = false;
  bool throwOther = false;
};

// A transporter of a class whose description goes away, as when its module
// is unloaded.
CRuntimeClass classGoneTransport = {"CGoneTransport", 0, 0xFFFFu, nullptr, &CTransportProp::GetThisClass};
class GoneTransport : public NamedTransport {
 public:
  GoneTransport() : NamedTransport("gone") {}
  CRuntimeClass* GetRuntimeClass() const override { return &classGoneTransport; }
};

std::string Module(const CPropVariants& props) {
  std::string text;
  VF::GetValueFromVariants(props, "module", text);
  return text;
}

class TransportTest : public ::testing::Test {
 protected:
  void TearDown() override { CDataTransportManager::Release(); }
  CDataTransportManager* m = CDataTransportManager::Instance();
};

}  // namespace

TEST_F(TransportTest, RequestsGoToTheTransporterOfTheirModule) {
  NamedTransport pole("pole"), wall("wall"), newer("newer");
  EXPECT_EQ(m->RegisterTreeProps(CDataTransportManager::MODULE_POLE, &pole), 1);
  EXPECT_EQ(m->RegisterTreeProps(CDataTransportManager::MODULE_WALL, &wall), 1);
  EXPECT_EQ(m->RegisterTreeProps(3, nullptr), 0);
  struct Case {
    int module;
    int result;
    std::string filled;
  } cases[] = {{1, 1, "pole"}, {10, 1, "wall"}, {5, 0, ""}, {3, 0, ""}, {-1, 0, ""}};
  for (const Case& c : cases) {
    CPropVariants bag;
    EXPECT_EQ(m->GetComProp(c.module, AcDbObjectId(), bag), c.result) << c.module;
    EXPECT_EQ(Module(bag), c.filled) << c.module;
  }
  // The transporter's own answer passes; a later registration replaces.
  wall.result = 0;
  CPropVariants bag;
  EXPECT_EQ(m->GetComProp(10, AcDbObjectId(), bag), 0);
  EXPECT_EQ(m->RegisterTreeProps(1, &newer), 1);
  EXPECT_EQ(m->GetComProp(1, AcDbObjectId(), bag), 1);
  EXPECT_EQ(Module(bag), "newer");
  EXPECT_EQ(pole.calls, 1);
  // Only the registered transporter is removed.
  EXPECT_EQ(m->UnRegisterTreeProps(1, &pole), 0);
  EXPECT_EQ(m->UnRegisterTreeProps(1, &newer), 1);
  EXPECT_EQ(m->GetComProp(1, AcDbObjectId(), bag), 0);
}

TEST_F(TransportTest, PropertyExceptionsPassOthersGiveZero) {
  NamedTransport area("area");
  ASSERT_EQ(m->RegisterTreeProps(CDataTransportManager::MODULE_AREA, &area), 1);
  CPropVariants bag;
  area.throwProp = true;
  try {
    m->GetComProp(3, AcDbObjectId(), bag);
    ADD_FAILURE() << "no exception";
  } catch (const CPropException& e) {
    std::string text;
    e.GetErrorMessage(text);
    EXPECT_EQ(text, "取标高信息失败!");
  }
  area.throwProp = false;
  area.throwOther = true;
  EXPECT_EQ(m->GetComProp(3, AcDbObjectId(), bag), 0);
}

TEST_F(TransportTest, TransporterOfAnUnloadedModuleIsNeverCalled) {
  GoneTransport gone;
  auto registration = std::make_unique<CRuntimeClassRegistration>(&classGoneTransport);
  ASSERT_EQ(m->RegisterTreeProps(8, &gone), 1);
  CPropVariants bag;
  EXPECT_EQ(m->GetComProp(8, AcDbObjectId(), bag), 1);
  registration.reset();
  EXPECT_EQ(m->GetComProp(8, AcDbObjectId(), bag), 0);
  EXPECT_EQ(gone.calls, 1);
  // The entry is gone for good, also when the class comes back.
  registration = std::make_unique<CRuntimeClassRegistration>(&classGoneTransport);
  CTransportProp* got = nullptr;
  EXPECT_EQ(m->GetTreeProps(8, got), 0);
  EXPECT_EQ(got, nullptr);
}

// Module 2 without its own transporter asks the wall module's after the
// built-in one; an object neither knows gives 0.
TEST_F(TransportTest, WallComponentsAskTheWallModuleAfterTheBuiltInOne) {
  NamedTransport wall("wall");
  CPropVariants bag;
  EXPECT_EQ(m->GetComProp(CDataTransportManager::MODULE_WALLCOM, AcDbObjectId(), bag), 0);
  ASSERT_EQ(m->RegisterTreeProps(CDataTransportManager::MODULE_WALL, &wall), 1);
  EXPECT_EQ(m->GetComProp(CDataTransportManager::MODULE_WALLCOM, AcDbObjectId(), bag), 1);
  EXPECT_EQ(Module(bag), "wall");
  wall.result = 0;
  CPropVariants none;
  EXPECT_EQ(m->GetComProp(CDataTransportManager::MODULE_WALLCOM, AcDbObjectId(), none), 0);
  // Other modules never ask it.
  EXPECT_EQ(m->GetComProp(CDataTransportManager::MODULE_POLE, AcDbObjectId(), none), 0);
  EXPECT_EQ(wall.calls, 2);
  // A property exception of the wall module passes to the caller.
  wall.throwProp = true;
  EXPECT_THROW(m->GetComProp(CDataTransportManager::MODULE_WALLCOM, AcDbObjectId(), none), CPropException);
  // A module-2 transporter of its own replaces both.
  NamedTransport own("own");
  ASSERT_EQ(m->RegisterTreeProps(CDataTransportManager::MODULE_WALLCOM, &own), 1);
  CPropVariants mine;
  EXPECT_EQ(m->GetComProp(CDataTransportManager::MODULE_WALLCOM, AcDbObjectId(), mine), 1);
  EXPECT_EQ(Module(mine), "own");
  EXPECT_EQ(wall.calls, 3);
}

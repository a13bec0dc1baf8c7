// The class dictionary: built-in classes, registration by other modules,
// replacement and removal, and DXF filing through a class's filers.
#include <gtest/gtest.h>

#include <algorithm>

#include "DbTestTypes.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbProxyObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbXrecord.h"

namespace {

// Factory handed to newAcRxClass below. One function serves several class names, since these tests
// look at names and parents and not at what create() returns for them.
AcRxObject* makeRecord() { return new DbTestRecord; }

TEST(ClassRegistryTest, BuiltInClassesKnowTheirParents) {
  const std::pair<const char*, const char*> cases[] = {
      {"AcDbObject", "AcRxObject"},           {"AcDbEntity", "AcDbObject"},
      {"AcDbDictionary", "AcDbObject"},       {"AcDbXrecord", "AcDbObject"},
      {"AcDbLayerTable", "AcDbSymbolTable"},  {"AcDbBlockTableRecord", "AcDbSymbolTableRecord"},
      {"AcDbRegAppTableRecord", "AcDbSymbolTableRecord"}, {"AcDbProxyEntity", "AcDbEntity"},
  };
  // The parent is compared by name, so a class hung under the wrong parent fails here even though
  // its own name is found.
  for (auto [name, parent] : cases) {
    AcRxClass* cls = acrxFindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    ASSERT_NE(cls->myParent(), nullptr) << name;
    EXPECT_STREQ(cls->myParent()->name(), parent);
  }
  EXPECT_TRUE(AcDbLayerTableRecord::desc()->isDerivedFrom(AcDbObject::desc()));
  EXPECT_FALSE(AcDbObject::desc()->isDerivedFrom(AcDbEntity::desc()));
  EXPECT_EQ(acrxFindClass("AcDbSymbolTable")->create(), nullptr);  // abstract
  // create() hands over a new object, so the unique_ptr has to delete it.
  std::unique_ptr<AcRxObject> dict(acrxFindClass("AcDbDictionary")->create());
  EXPECT_NE(AcDbDictionary::cast(dict.get()), nullptr);
}

TEST(ClassRegistryTest, ModulesRegisterReplaceAndRemoveTheirClasses) {
  registerDbTestClasses();
  // A parent name the dictionary doesn't know gives null, and the next check confirms that no
  // half-registered entry stays behind under the new name.
  EXPECT_EQ(newAcRxClass("QnOrphan", "QnNoSuchParent", 0, 0, 0, nullptr), nullptr);
  EXPECT_EQ(acrxFindClass("QnOrphan"), nullptr);

  AcRxClass* base = newAcRxClass("QnModuleBase", "AcDbObject", AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                                 &makeRecord, "QNBASE", "QnModule");
  // The parent is given by name, so QnModuleBase has to be registered before this call.
  AcRxClass* child = newAcRxClass("QnModuleChild", "QnModuleBase", 0, 0, 0, &makeRecord, "QNCHILD", "QnModule");
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->isDerivedFrom(base));
  std::vector<AcRxClass*> mine = acrxClassesOfApp("QnModule");
  EXPECT_EQ(mine.size(), 2u);

  // A module loaded again registers the base anew: the child follows it, and
  // objects of the old description still answer for the name.
  AcRxClass* again = newAcRxClass("QnModuleBase", "AcDbObject", 0, 0, 0, &makeRecord, "QNBASE", "QnModule");
  EXPECT_EQ(acrxFindClass("QnModuleBase"), again);
  EXPECT_EQ(child->myParent(), again);
  EXPECT_TRUE(base->isDerivedFrom(again));

  // Removal goes by application name, which takes in the child and the second QnModuleBase. The
  // child pointer is read again afterwards, so a removed description has to stay in memory.
  for (AcRxClass* c : acrxClassesOfApp("QnModule")) deleteAcRxClass(c);
  EXPECT_EQ(acrxFindClass("QnModuleBase"), nullptr);
  EXPECT_EQ(acrxFindClass("QnModuleChild"), nullptr);
  EXPECT_STREQ(child->name(), "QnModuleChild");  // still readable

  // rxInit twice keeps one description.
  AcRxClass* desc = DbTestRecord::desc();
  DbTestRecord::rxInit();
  EXPECT_EQ(DbTestRecord::desc(), desc);
  EXPECT_EQ(acrxFindClass("DbTestRecord"), desc);
}

TEST(ClassRegistryTest, EntityAndXrecordFileThroughTheDxfFiler) {
  registerDbTestClasses();
  DbTestMark mark;
  AcCmColor red;
  red.setColorIndex(1);
  mark.setColor(red);
  mark.setLineWeight(AcDb::kLnWt025);
  mark.setVisibility(AcDb::kInvisible);
  AcDbDxfMemFiler filer;
  ASSERT_EQ(mark.dxfOutFields(&filer), Acad::eOk);
  // A group 100 string marks the start of a subclass's data. Written straight after the mark's own
  // fields, it gives dxfInFields a foreign section at which it must stop without consuming the
  // marker.
  filer.writeString(100, "NextSubclass");
  filer.rewind();
  DbTestMark copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(copy.colorIndex(), 1);
  EXPECT_EQ(copy.lineWeight(), AcDb::kLnWt025);
  EXPECT_EQ(copy.visibility(), AcDb::kInvisible);
  EXPECT_TRUE(filer.atSubclassData("NextSubclass"));  // the next subclass's data was left

  AcDbXrecord x;
  // The list is pairs of group code and value ended by 0: a string under 1000, then a 16-bit
  // integer under 70.
  resbuf* items = acutBuildList(1000, "a", 70, 3, 0);
  ASSERT_EQ(x.setFromRbChain(*items), Acad::eOk);
  // The chain is freed before x is filed, so x must hold copies of the items, the string included.
  acutRelRb(items);
  AcDbDxfMemFiler xf;
  ASSERT_EQ(x.dxfOutFields(&xf), Acad::eOk);
  xf.rewind();
  AcDbXrecord y;
  ASSERT_EQ(y.dxfInFields(&xf), Acad::eOk);
  // rbChain builds a new chain that the caller frees; the items must come back in the order they
  // were given.
  resbuf* back = nullptr;
  y.rbChain(&back);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->resval.rstring, "a");
  ASSERT_NE(back->rbnext, nullptr);
  EXPECT_EQ(back->rbnext->resval.rint, 3);
  acutRelRb(back);
}

}  // namespace

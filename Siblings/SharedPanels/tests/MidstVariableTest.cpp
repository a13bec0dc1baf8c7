// The formula variables of the component types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedPanels/CMangeMidstVariable.h"
#include "TableCache/NDataModelDataSet.h"

TEST(MidstVariableTest, TypesOfferTheirVariablesInOrder) {
  struct Case {
    int type;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {104, {"ZTMLen", "L", "W", "D"}}, {801, {"Lq", "L"}}, {305, {"L", "W", "H"}}, {901, {}}, {100, {}}};
  // One set serves all cases, so rows left from the case before would show: 801 must give two rows
  // after the four of 104.
  NDataModelDataSet set;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A null set only asks whether the type has variables.
    EXPECT_EQ(CMangeMidstVariable::Instance()->GetDataSet(c.type, nullptr), c.names.empty() ? 0 : 1);
    CMangeMidstVariable::Instance()->GetDataSet(c.type, &set);
    std::vector<std::string> names;
    // Rows count from 1, up to and including GetRowCount.
    for (int row = 1; row <= set.GetRowCount(); ++row) {
      names.push_back(set.GetAsString(CMangeMidstVariable::VarName, row));
      EXPECT_FALSE(set.GetAsString(CMangeMidstVariable::VarDesc, row).empty());
    }
    EXPECT_EQ(names, c.names);
  }
  CMangeMidstVariable::Release();
  CMangeMidstVariable::Release();
}

#pragma once
// The formula variables each component type offers to the formulas of its
// bill and quota lines (CVariables' names).

#include <map>
#include <vector>

class NDataModelDataSet;

class CMangeMidstVariable {
 public:
  // Field names of the sets that GetDataSet fills.
  static constexpr const char* VarName = "varname";
  static constexpr const char* VarDesc = "vardesc";

  static CMangeMidstVariable* Instance();
  static void Release();

  // Non-zero when the type has formula variables. With a set, the set is
  // emptied, given the two fields when it has none, and filled with one row
  // per variable (name, description) in the order the type lists them.
  int GetDataSet(int comType, NDataModelDataSet* set);

 private:
  CMangeMidstVariable();
  std::map<int, std::vector<const char*>> m_typeVars;
  static CMangeMidstVariable* s_instance;
};

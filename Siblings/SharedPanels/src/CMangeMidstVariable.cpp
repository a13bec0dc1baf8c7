/*
 * Keeps a table from component type number to an ordered list of variable names and copies one
 * type's list into a caller's data set. The table is filled in the constructor, which Instance
 * runs on first use; after Release the next Instance call builds it again. GetDataSet looks the
 * type up and takes the text beside each name from Description.
 */
#include "SharedPanels/CMangeMidstVariable.h"

#include <initializer_list>
#include <string>

#include "SharedPanels/CVariables.h"
#include "TableCache/NDataModelDataSet.h"

CMangeMidstVariable* CMangeMidstVariable::s_instance = nullptr;

namespace {
// The std::string parameter makes each == compare characters, not pointers. A name without a
// branch here gets an empty description.
const char* Description(const std::string& name) {
  if (name == CVariables::L) return "长度(m)";
  if (name == CVariables::W) return "宽度(m)";
  if (name == CVariables::D) return "截面高度(m)";
  if (name == CVariables::H) return "高度(m)";
  if (name == CVariables::S) return "面积(m2)";
  if (name == CVariables::Lq) return "靠墙边长度(m)";
  if (name == CVariables::ZTMLen) return "砖胎膜长度(m)";
  return "";
}
}  // namespace

CMangeMidstVariable* CMangeMidstVariable::Instance() {
  if (!s_instance) s_instance = new CMangeMidstVariable();
  return s_instance;
}

void CMangeMidstVariable::Release() {
  delete s_instance;
  s_instance = nullptr;
}

CMangeMidstVariable::CMangeMidstVariable() {
  using V = CVariables;
  auto add = [this](std::initializer_list<int> types, std::initializer_list<const char*> vars) {
    // Assignment replaces the list, so a type named in two add calls would keep only the later
    // one.
    for (int type : types) m_typeVars[type] = vars;
  };
  add({101, 102, 105, 106, 111, 112}, {V::L, V::W, V::D});
  add({104, 107, 113}, {V::ZTMLen, V::L, V::W, V::D});
  add({201, 202, 204}, {V::H, V::W, V::D});
  add({203}, {V::H});
  add({302, 303, 304, 305, 306, 307, 308, 309}, {V::L, V::W, V::H});
  add({401, 402}, {V::H, V::L, V::S});
  add({404, 405, 406}, {V::H});
  add({501}, {V::ZTMLen, V::L});
  add({502}, {V::L});
  add({503, 504, 509, 511}, {V::ZTMLen});
  add({507}, {V::ZTMLen, V::L, V::S});
  add({601, 602, 603}, {V::H, V::W, V::L});
  add({702, 710, 711, 704, 705, 707, 712, 808, 811, 813, 814, 902}, {V::L});
  add({801, 802}, {V::Lq, V::L});
  add({903}, {V::L, V::S});
}

int CMangeMidstVariable::GetDataSet(int comType, NDataModelDataSet* set) {
  auto it = m_typeVars.find(comType);
  if (set) {
    set->Reset();
    if (set->GetFieldIndex(VarName) < 0) set->AddField(VarName, 15);
    if (set->GetFieldIndex(VarDesc) < 0) set->AddField(VarDesc, 15);
    if (it != m_typeVars.end()) {
      for (const char* name : it->second) {
        const int row = set->InsertRow(0);
        set->SetAsString(VarName, row, name);
        set->SetAsString(VarDesc, row, Description(name));
      }
    }
  }
  // An unlisted type such as 901 gives 0, but a set passed in has still been emptied and has both
  // fields.
  return it == m_typeVars.end() ? 0 : 1;
}

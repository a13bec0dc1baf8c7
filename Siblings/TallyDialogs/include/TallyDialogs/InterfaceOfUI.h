#pragma once
// The dialogs of the calculation runs.
#include <string>
#include <vector>

namespace InterfaceOfUI {

// The floor panel's floor and type choice over the whole project (every
// floor and component type offered): 1 with the chosen ids, 0 on cancel.
// Without script actions for it every floor and type is chosen.
int Get_Choose_Floor_ComType(const std::string& title, std::vector<int>& floors, std::vector<int>& types,
                             int checkAll = 1);

// Shows the lines in the result list dialog ("计算结果", list box 1001)
// until the user closes it (at once when the script has nothing for it).
// Also printed on the command line, one line each.
void ShowCalResult(const std::vector<std::string>& lines);
// The lines the result dialog showed last.
const std::vector<std::string>& GetLastCalResult();

}  // namespace InterfaceOfUI

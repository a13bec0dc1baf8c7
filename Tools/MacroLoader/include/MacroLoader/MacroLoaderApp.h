// The macro loader program: its application object and its command line.
//
//   macroloader [--data DIR] import --scripts DIR --db FILE.qndb
//   macroloader [--data DIR] clear --db FILE.qndb
//   macroloader [--data DIR] [--script FILE|-]
//
// --data sets the installation data folder ($QN_HOME). import and clear do
// the dialog's work without showing it and print its messages on standard
// output (import also "导入文件数：" and the number stored); without a
// command the dialog runs, its user's actions taken from the script (a file,
// or standard input for "-"). The exit status is 0 when the work was done,
// 1 when it failed and 2 for a command line that cannot be read.
#pragma once

#include <string>
#include <vector>

#include "Ui/Ui.h"

class CMacroLoaderApp : public CWinApp {
public:
    CMacroLoaderApp();
    // Shows the dialog modally; answers FALSE so that the program ends.
    BOOL InitInstance() override;
    // The dialog's last import or clear result (-1 when none ran).
    int m_dialogResult = -1;
};

// Runs the program with its arguments (without the program's name); the exit status.
int RunMacroLoader(const std::vector<std::string>& args);

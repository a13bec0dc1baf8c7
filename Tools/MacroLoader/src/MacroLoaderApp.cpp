// The macro loader's application object and command line.
#include "MacroLoader/MacroLoaderApp.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "MacroLoader/MacroLoaderDlg.h"

namespace {

const char* const kUsage =
    "usage: macroloader [--data DIR] import --scripts DIR --db FILE.qndb\n"
    "       macroloader [--data DIR] clear --db FILE.qndb\n"
    "       macroloader [--data DIR] [--script FILE|-]\n"
    "  import   stores the .js scripts below DIR in the macros table of the database\n"
    "  clear    empties the macros table\n"
    "  (none)   runs the dialog, its user's actions read from the script (- : standard input)\n";

struct CCommandLine {
    std::string command, data, scripts, db, script;
    bool hasScripts = false, hasDb = false, hasScript = false;
};

// false, with the reason, for arguments that cannot be read.
bool Parse(const std::vector<std::string>& args, CCommandLine& line, std::string& why)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& into, bool* given) {
            if (i + 1 >= args.size()) {
                why = arg + " needs a value";
                return false;
            }
            into = args[++i];
            if (given) *given = true;
            return true;
        };
        if (arg == "--data") {
            if (!value(line.data, nullptr)) return false;
        } else if (arg == "--scripts") {
            if (!value(line.scripts, &line.hasScripts)) return false;
        } else if (arg == "--db") {
            if (!value(line.db, &line.hasDb)) return false;
        } else if (arg == "--script") {
            if (!value(line.script, &line.hasScript)) return false;
        } else if ((arg == "import" || arg == "clear") && line.command.empty()) {
            line.command = arg;
        } else {
            why = "unknown argument: " + arg;
            return false;
        }
    }
    if (line.command == "import" && !(line.hasScripts && line.hasDb)) {
        why = "import needs --scripts and --db";
        return false;
    }
    if (line.command == "clear" && (!line.hasDb || line.hasScripts)) {
        why = "clear takes --db alone";
        return false;
    }
    if (!line.command.empty() && line.hasScript) {
        why = "--script is for the dialog, not for " + line.command;
        return false;
    }
    if (line.command.empty() && (line.hasScripts || line.hasDb)) {
        why = "--scripts and --db belong to import or clear";
        return false;
    }
    return true;
}

void PrintLine(const std::string& text)
{
    std::cout << text << '\n';
}

}  // namespace

CMacroLoaderApp::CMacroLoaderApp() : CWinApp("macroloader") {}

BOOL CMacroLoaderApp::InitInstance()
{
    CWinApp::InitInstance();
    CMacroLoaderDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    m_dialogResult = dialog.GetLastResult();
    return FALSE;
}

int RunMacroLoader(const std::vector<std::string>& args)
{
    CCommandLine line;
    std::string why;
    if (!Parse(args, line, why)) {
        std::cerr << "macroloader: " << why << '\n' << kUsage;
        return 2;
    }
    if (!line.data.empty()) ::setenv("QN_HOME", line.data.c_str(), 1);

    CMacroLoaderApp app;
    if (line.command.empty()) {
        if (line.hasScript) {
            std::stringstream text;
            if (line.script == "-") {
                text << std::cin.rdbuf();
            } else {
                std::ifstream in(line.script, std::ios::binary);
                if (!in) {
                    std::cerr << "macroloader: cannot read the script " << line.script << '\n';
                    return 1;
                }
                text << in.rdbuf();
            }
            std::string one;
            while (std::getline(text, one)) {
                if (!one.empty() && one.back() == '\r') one.pop_back();
                qnui::ScriptInput::Instance().Push(one);
            }
        }
        app.InitInstance();
        // The command line's log ends its lines where the next begins.
        const std::string& log = qnui::CommandLine::Instance().Text();
        if (!log.empty() && log.back() != '\n') std::cout << '\n';
        std::cout << std::flush;
        return app.m_dialogResult == 0 ? 1 : 0;
    }

    CMacroLoaderDlg dialog;
    dialog.SetMessageSink(PrintLine);
    dialog.LoadConfig();
    int done = 0;
    if (line.command == "import") {
        dialog.m_strScriptPath = line.scripts;
        dialog.m_strDbPath = line.db;
        done = dialog.Import();
        if (done) PrintLine("导入文件数：" + (dialog.GetCountText().empty() ? "0" : dialog.GetCountText()));
    } else {
        dialog.m_strDbPath = line.db;
        done = dialog.Clear(false);
    }
    std::cout << std::flush;
    return done ? 0 : 1;
}

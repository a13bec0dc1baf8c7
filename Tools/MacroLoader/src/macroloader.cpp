// The macro loader program.
#include "MacroLoader/MacroLoaderApp.h"

int main(int argc, char** argv)
{
    return RunMacroLoader(std::vector<std::string>(argv + 1, argv + argc));
}

/*
 * A command whose first step, DoFirstOP, just runs Execute, which fetches the command's arguments
 * and returns 1.
 */
#include "QuantCore/CommandFullShow3D.h"

#include <string>
#include <vector>

CCommandFullShow3D::~CCommandFullShow3D() = default;

int CCommandFullShow3D::Execute()
{
    std::vector<std::string> args;
    CGenCommandManager::Instance()->GetArgs(args);
    return 1;
}

int CCommandFullShow3D::DoFirstOP() { return Execute(); }

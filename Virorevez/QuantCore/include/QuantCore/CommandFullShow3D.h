#pragma once
// The whole-building 3D display as a generic command: its work takes the
// current command's arguments and succeeds. It keeps the base's run-time
// class.
#include "CmdCore/CGenCommand.h"

class CCommandFullShow3D : public CGenCommand {
public:
    CCommandFullShow3D() = default;
    ~CCommandFullShow3D() override;

    // Copies the current command's arguments; 1.
    int Execute() override;
    // Execute.
    int DoFirstOP() override;
};

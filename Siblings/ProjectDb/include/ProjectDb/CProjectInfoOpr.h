// Project values by meaning. Each answers 1 with the value, or 0 with the
// output unchanged when the project has none (or no project is open).
#pragma once

#include <string>

class CProjectInfoOpr {
public:
    // The natural ground elevation, mm, in the frame of the floor elevations.
    static int GetProjectZRDPG(double& elevation);
    // The ground-water elevation, m.
    static int GetProjectDXSW(double& elevation);
    // The outdoor design ground elevation, m, as stored.
    static int GetProjectSWSJDPBG(std::string& elevation);
    // The colour index of locked components, as text.
    static int GetColorOfLockGj(std::string& colour);
    static int GetProjectName(std::string& name);
};

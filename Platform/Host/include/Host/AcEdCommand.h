#pragma once
// Running commands from code, as the host's command line would: the host's
// own commands (ZOOM, PLAN, -VIEW, VIEW, SHADEMODE, VSCURRENT, SHADE,
// 3DORBIT, REGEN, QSAVE, SAVE, SAVEAS, OPEN, NEW, CLOSE, ...) and the
// commands plug-ins added.
//
// acedCommand / acedCommandS take (type, value) pairs ended by 0 or RTNONE:
//   RTSTR const char*          one input line; "" is Enter; "\\" (PAUSE)
//                              takes the next line of the script input
//   RTREAL, RTANG, RTORINT     double
//   RTSHORT, RTLONG            int
//   RTPOINT, RT3DPOINT         const double* of 3 ("x,y" / "x,y,z")
//   RTENAME                    const std::int64_t* of 2 ("handle:<hex>")
//   RTLB, RTLE, RTDOTE, RTNIL, RTT   nothing (skipped)
// The first input is a command name; each command takes its answers from the
// inputs that follow, and an input left over when a command has ended starts
// the next command. acedCmd / acedCmdS take the same as a resbuf chain.
// Answers: RTNORM; RTERROR for an unknown command or an input that cannot be
// given (the rest is dropped); RTCAN when a command was cancelled. An empty
// list does nothing and answers RTNORM.
#include <cstdint>
#include <string>
#include <vector>

#include "Host/AdsDef.h"

int acedCommand(int rtype, ...);
int acedCommandS(int rtype, ...);
int acedCmd(const resbuf* rb);
int acedCmdS(const resbuf* rb);

// Puts command text on the command line of the current document, to run
// after the current command (see AcApDocManager::sendStringToExecute); an
// Escape (27) or Ctrl+C (3) at its start, or the text "CANCELCMD", cancels the
// running commands. RTNORM, or RTERROR without a document.
int acedPostCommand(const ACHAR* text);

namespace qned {

// The inputs a (type, value) list stands for; false (with `error` set) for a
// type that cannot be given.
bool CommandInputs(const resbuf* rb, std::vector<std::string>& inputs, std::string& error);
// Runs inputs as acedCommand does.
int RunCommandInputs(const std::vector<std::string>& inputs);

}  // namespace qned

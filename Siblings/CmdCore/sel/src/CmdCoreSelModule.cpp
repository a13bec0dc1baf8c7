// Built when the library is mapped and destroyed when it is unmapped: the
// overlap-area object is registered while the library is loaded, and the
// router goes with it.
#include "CmdCore/CDataTransportManager.h"
#include "CmdCoreArea.h"

namespace {
struct CmdCoreSelEntry {
    CmdCoreSelEntry() { cmdcore::RegisterCmdCoreArea(); }
    ~CmdCoreSelEntry()
    {
        cmdcore::UnregisterCmdCoreArea();
        CDataTransportManager::Release();
    }
    CmdCoreSelEntry(const CmdCoreSelEntry&) = delete;
    CmdCoreSelEntry& operator=(const CmdCoreSelEntry&) = delete;
} s_cmdCoreSelEntry;
}  // namespace

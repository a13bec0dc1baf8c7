// Everything ToolChest offers, in one include.
#pragma once

#include "ToolChest/IniFile.h"
#include "ToolChest/MemoryCacheManager.h"
#include "ToolChest/ModuleVersion.h"
#include "ToolChest/OutPutTextTable.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QNError.h"
#include "ToolChest/QNWinHTTP.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"
#include "ToolChest/StringBuilder.h"

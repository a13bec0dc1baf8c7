#pragma once
// The plug-in's entry: at load it registers every class and rule object the
// calculation kernel needs for the component kinds; at unload it releases the
// kernel's registries and stores that hold them.
//
// QuantCore, which this plug-in links, exports an entry point of its own
// under the same name. The host looks the entry up in each loaded library's
// own handle (dlsym searches the library before its dependencies), so each
// plug-in gets its own; code that wants this plug-in's entry by name should
// go through the library handle (or SolidForgeAppEntry) rather than a plain
// call, which the dynamic loader may bind to whichever library came first.
#include "Host/AcRxDynamicLinker.h"

// Message 1 loads, message 2 unloads, every other message does nothing; 0
// (kRetOK) in every case.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

// The same entry under a name of this plug-in alone.
AcRx::AppRetCode SolidForgeAppEntry(AcRx::AppMsgCode msg, void* appId);

// The nine family registrations, walls first and line, face and body last.
void RegisterAllCalClasses();
// Releases the entity store, the elevation, property, rule, model-view and
// margin registries, in that order; harmless when they do not exist.
void ReleaseCalRegistries();

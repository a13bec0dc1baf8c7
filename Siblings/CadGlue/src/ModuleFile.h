#pragma once
// The file of a loaded module, from its dlopen handle or an address inside
// it ("" when it cannot be told).
#include <string>

namespace QnFun::oth {
std::string ModuleFile(const void* module);
}

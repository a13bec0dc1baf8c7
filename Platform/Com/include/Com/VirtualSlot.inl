// qncom::VirtualSlot: the Itanium C++ ABI keeps a pointer to a virtual
// operation as 1 + the byte offset of its entry in the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qncom {

template <class Member>
int VirtualSlot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t), "a pointer to a member operation");
    std::uintptr_t words[2];
    std::memcpy(words, &member, sizeof words);
    if ((words[0] & 1u) == 0) return -1;  // not a virtual operation
    return static_cast<int>((words[0] - 1) / sizeof(void*));
}

}  // namespace qncom

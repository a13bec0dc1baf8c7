// Basic integer and boolean types of the host's programming interface.
#pragma once

#include <cstdint>

namespace Adesk {

// The host's boolean is an int holding 0 or 1, so it mixes freely with the
// int results the suite tests.
typedef int Boolean;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;

typedef std::int8_t Int8;
typedef std::int16_t Int16;
typedef std::int32_t Int32;
typedef std::int64_t Int64;
typedef std::uint8_t UInt8;
typedef std::uint16_t UInt16;
typedef std::uint32_t UInt32;
typedef std::uint64_t UInt64;

typedef std::intptr_t LongPtr;
typedef std::uintptr_t ULongPtr;
typedef std::intptr_t IntPtr;
typedef std::uintptr_t UIntPtr;
typedef std::int64_t IntDbId;

// Sub-entity marker handed out by the graphics system.
typedef std::intptr_t GsMarker;

}  // namespace Adesk

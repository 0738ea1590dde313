/*
 * Converts integers to and from runs of raw bytes, one byte at a time, so that neither the
 * machine's byte order nor the alignment of the pointer matters.
 */
#pragma once

// Unsigned integers of any width up to eight bytes, in either byte order.

#include <cstdint>
#include <string>

namespace borvantis::store {

// Starts at the last byte, the highest: 01 02 reads as 0x02, then 0x0201. The cast to unsigned
// char keeps a byte of 0x80 or more from spreading its sign over the upper bits.
inline std::uint64_t little(const char* bytes, std::size_t width)
{
    std::uint64_t value = 0;
    while (width > 0)
        value = value << 8 | static_cast<unsigned char>(bytes[--width]);
    return value;
}

inline std::uint64_t big(const char* bytes, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

inline std::uint32_t little32(const char* bytes)
{
    return static_cast<std::uint32_t>(little(bytes, 4));
}

inline std::uint32_t big32(const char* bytes)
{
    return static_cast<std::uint32_t>(big(bytes, 4));
}

// Bytes of the value beyond the width are dropped: 0x1FF in one byte leaves FF.
inline void putLittle(char* bytes, std::size_t width, std::uint64_t value)
{
    for (std::size_t i = 0; i < width; ++i, value >>= 8)
        bytes[i] = static_cast<char>(value);
}

inline void putBig(char* bytes, std::size_t width, std::uint64_t value)
{
    for (; width > 0; value >>= 8)
        bytes[--width] = static_cast<char>(value);
}

inline std::string littleBytes(std::size_t width, std::uint64_t value)
{
    std::string bytes(width, '\0');
    putLittle(bytes.data(), width, value);
    return bytes;
}

inline std::string bigBytes(std::size_t width, std::uint64_t value)
{
    std::string bytes(width, '\0');
    putBig(bytes.data(), width, value);
    return bytes;
}

} // namespace borvantis::store

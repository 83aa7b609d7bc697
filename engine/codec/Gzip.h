// Gzip streams (RFC 1952) in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Gzip {
public:
    static std::string Compress(std::string_view bytes);
    // Inflates a gzip stream (concatenated members included). False when the stream is damaged or
    // truncated, or when it would produce more than `maxOutput` bytes; `out` then holds the bytes decoded
    // before the fault, never more than `maxOutput`, so a small bomb cannot allocate without bound.
    static bool Decompress(std::string_view data, std::string& out, std::size_t maxOutput);
};

} // namespace engine

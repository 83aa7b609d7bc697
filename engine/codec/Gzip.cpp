#include "engine/codec/Gzip.h"

#include <algorithm>
#include <zlib.h>

namespace engine {

namespace {

// zlib counts in 32-bit units; feed and drain it in chunks of this size.
constexpr std::size_t Chunk = 64 * 1024;
// 15 window bits, +16 for the gzip wrapper instead of zlib's own.
constexpr int GzipWindowBits = 15 + 16;

// Before each zlib call: hands over the next chunk of `rest` once the last one is used up, and the whole
// of `buffer` (Chunk bytes) for output.
void NextRound(z_stream& stream, std::string_view& rest, unsigned char* buffer) {
    if (stream.avail_in == 0) {
        const std::size_t take = std::min(rest.size(), Chunk);
        // zlib takes a non-const pointer but never writes through next_in.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
        stream.avail_in = static_cast<uInt>(take);
        rest.remove_prefix(take);
    }
    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(Chunk);
}

} // namespace

std::string Gzip::Compress(std::string_view bytes) {
    z_stream stream{};
    std::string out;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return out;
    }
    std::string_view rest = bytes;
    unsigned char buffer[Chunk];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        NextRound(stream, rest, buffer);
        status = deflate(&stream, rest.empty() ? Z_FINISH : Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer), Chunk - stream.avail_out);
    }
    deflateEnd(&stream);
    return out;
}

bool Gzip::Decompress(std::string_view data, std::string& out, std::size_t maxOutput) {
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        return false;
    }
    std::string_view rest = data;
    unsigned char buffer[Chunk];
    bool ok = false;
    for (;;) {
        NextRound(stream, rest, buffer);
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = Chunk - stream.avail_out;
        if (produced > maxOutput - out.size()) {
            out.append(reinterpret_cast<const char*>(buffer), maxOutput - out.size());
            break;
        }
        out.append(reinterpret_cast<const char*>(buffer), produced);
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0 && rest.empty()) {
                ok = true;
                break;
            }
            // Another gzip member follows.
            if (inflateReset(&stream) != Z_OK) {
                break;
            }
            continue;
        }
        // With a fresh output buffer, Z_BUF_ERROR means zlib needs more input: go on only if there is some
        // (an input that ends before its stream does is truncated).
        const bool needsInput = status == Z_BUF_ERROR && stream.avail_in == 0 && !rest.empty();
        if (status != Z_OK && !needsInput) {
            break;
        }
    }
    inflateEnd(&stream);
    return ok;
}

} // namespace engine

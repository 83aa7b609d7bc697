// The cloud payload's bytes: the little-endian UTF-8 byte count, then the gzip stream of those bytes, read
// and written by our codec and by an independent one (Python's base64 and gzip), both ways.
#include "core/cloud/StringCompressor.h"
#include "engine/codec/Base64.h"
#include "tests/engine/storage/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string RawBytes(const std::string& payload) {
    std::string raw;
    EXPECT_TRUE(engine::Base64::Decode(payload, raw)) << payload;
    return raw;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs Python on the files of `folder`; false when it fails (its own checks included).
bool RunPython(const TempFolder& folder, const std::string& program) {
    WriteFile(folder.path() / "check.py", program);
    const std::string command =
        "python3 '" + (folder.path() / "check.py").string() + "' '" + folder.path().string() + "'";
    return std::system(command.c_str()) == 0;
}

// Python decodes what we write: standard Base64 with padding and no line breaks, a signed little-endian count
// of the UTF-8 bytes, and a gzip stream of exactly that many bytes.
constexpr const char* kPythonDecode = R"(import base64, binascii, gzip, struct, sys, os
folder = sys.argv[1]
payload = open(os.path.join(folder, "payload.txt"), "rb").read()
assert b"\n" not in payload and len(payload) % 4 == 0
raw = base64.b64decode(payload, validate=True)
assert base64.b64encode(raw) == payload
(count,) = struct.unpack("<i", raw[:4])
assert raw[4:6] == b"\x1f\x8b"
data = gzip.decompress(raw[4:])
assert len(data) == count, (len(data), count)
open(os.path.join(folder, "decoded.bin"), "wb").write(data)
)";

// Python writes a payload of the same form for our reader.
constexpr const char* kPythonEncode = R"(import base64, gzip, struct, sys, os
folder = sys.argv[1]
data = open(os.path.join(folder, "text.bin"), "rb").read()
raw = struct.pack("<i", len(data)) + gzip.compress(data, compresslevel=9)
open(os.path.join(folder, "payload.txt"), "wb").write(base64.b64encode(raw))
)";

TEST(CloudPayloadTest, AnIndependentCodecReadsOurPayloadsAndWritesOnesWeRead) {
    std::string save;
    for (int i = 0; i < 2000; ++i) {
        save += "{\"NAME\":\"Zo\xC3\xAB \xE6\x97\xA5\",\"STEP\":\"" + std::to_string(i * 7919 % 10007) + "\"}";
    }
    for (const std::string& text : {std::string(), std::string("abc"), std::string("\xC3\xA9"), save}) {
        SCOPED_TRACE(text.size());
        TempFolder folder;
        WriteFile(folder.path() / "payload.txt", StringCompressor::CompressString(text));
        ASSERT_TRUE(RunPython(folder, kPythonDecode));
        EXPECT_EQ(ReadFile(folder.path() / "decoded.bin"), text);

        WriteFile(folder.path() / "text.bin", text);
        ASSERT_TRUE(RunPython(folder, kPythonEncode));
        EXPECT_EQ(StringCompressor::DecompressString(ReadFile(folder.path() / "payload.txt")), text);
    }
}

TEST(CloudPayloadTest, BytesStartWithTheLittleEndianCountOfUtf8BytesAndTheGzipMagic) {
    struct Case {
        const char* name;
        std::string text;
        unsigned char count[4];
    };
    const Case cases[] = {
        {"three letters", "abc", {3, 0, 0, 0}},
        {"one two-byte letter", "\xC3\xA9", {2, 0, 0, 0}},
        {"empty", "", {0, 0, 0, 0}},
        {"300 bytes", std::string(300, 'x'), {0x2C, 0x01, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string payload = StringCompressor::CompressString(c.text);
        EXPECT_EQ(payload.find('\n'), std::string::npos);
        const std::string raw = RawBytes(payload);
        ASSERT_GE(raw.size(), 6u);
        EXPECT_EQ(raw.substr(0, 6), std::string(reinterpret_cast<const char*>(c.count), 4) + "\x1F\x8B");
        EXPECT_EQ(StringCompressor::DecompressString(payload), c.text);
    }
}

TEST(CloudPayloadTest, ASaveSizedTextComesBackWhole) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "{\"NAME\":\"Zo\xC3\xAB\",\"STEP\":\"" + std::to_string(i * 7919 % 10007) + "\"}";
    }
    EXPECT_EQ(StringCompressor::DecompressString(StringCompressor::CompressString(text)), text);
}

} // namespace

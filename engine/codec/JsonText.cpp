// The compact text form of the node tree, the form the save text is written in.
#include "engine/codec/Json.h"
#include "engine/codec/JsonTextWriter.h"
#include "engine/codec/Utf8.h"

#include <charconv>

namespace engine {

namespace {

// Appends `text` quoted and escaped; false, with `out` left as it was, when `text` is not UTF-8.
bool AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char HexDigits[] = "0123456789abcdef";
    // Remembered before the opening quote goes in, so that a failure can cut away everything this
    // call appended.
    const std::size_t start = out.size();
    out += '"';
    // Runs of ASCII characters that need no escape go in at once; other characters are checked as they come.
    const auto plain = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The comparison needs the unsigned byte: where char is signed, bytes from 0x80 up would
        // be negative.
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && plain(text[run])) {
            ++run;
        }
        out.append(text.data() + i, run - i);
        // Without this stop, text[run] below would read past the end of the view.
        if (run == text.size()) {
            break;
        }
        const char c = text[run];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A zero length means no valid UTF-8 sequence starts here; otherwise the whole
            // sequence is copied unchanged.
            const std::size_t length = Utf8::ValidLength(text.substr(run));
            if (length == 0) {
                out.resize(start);
                return false;
            }
            out.append(text.data() + run, length);
            i = run + length;
            continue;
        }
        // Every escape below stands for exactly one input byte, so the position moves on before
        // the switch.
        i = run + 1;
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // Raw control characters are not JSON; writing them escaped keeps the text readable again.
            out += "\\u00";
            out += HexDigits[(c >> 4) & 15];
            out += HexDigits[c & 15];
        }
    }
    out += '"';
    return true;
}

// Valid text is written in one pass without a copy; only a refused text is sanitized and tried
// again. The second result is not checked, so Sanitize has to return valid UTF-8, or the string
// would be missing from the output.
void AppendString(std::string& out, std::string_view text) {
    if (!AppendEscaped(out, text)) {
        AppendEscaped(out, Utf8::Sanitize(text));
    }
}

// Calls itself for each child, so the call depth follows the nesting of the tree. ToText and
// JsonTextWriter::Node both end up here, which keeps their output the same.
void AppendNode(std::string& out, const Json& node) {
    switch (node.GetKind()) {
    case Json::Kind::Null:
        out += "null";
        break;
    case Json::Kind::String:
        AppendString(out, node.Value());
        break;
    case Json::Kind::Array: {
        out += "[ ";
        bool first = true;
        for (const Json& item : node.Items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            AppendNode(out, item);
        }
        out += " ]";
        break;
    }
    case Json::Kind::Object: {
        out += '{';
        bool first = true;
        for (const Json::Member& member : node.Members()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            AppendString(out, member.key);
            out += ':';
            AppendNode(out, member.value);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

std::string Json::ToText() const {
    std::string out;
    AppendNode(out, *this);
    return out;
}

// The flag is false after an opening bracket and after a key, so neither is followed by a comma.
// BeginObject, Key A, Int 1, Key B gives {"A":"1", "B": with one separator, written by the second
// Key.
void JsonTextWriter::Separate() {
    if (afterValue_) {
        text_ += ", ";
    }
}

JsonTextWriter& JsonTextWriter::Open(std::string_view opening) {
    Separate();
    text_ += opening;
    afterValue_ = false;
    return *this;
}

// No separator is written before a closing bracket. The closed container then counts as a value of
// its parent, so one flag serves all levels without a stack.
JsonTextWriter& JsonTextWriter::Close(std::string_view closing) {
    text_ += closing;
    afterValue_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::BeginObject() {
    return Open("{");
}

JsonTextWriter& JsonTextWriter::EndObject() {
    return Close("}");
}

JsonTextWriter& JsonTextWriter::BeginArray() {
    return Open("[ ");
}

JsonTextWriter& JsonTextWriter::EndArray() {
    return Close(" ]");
}

JsonTextWriter& JsonTextWriter::Key(std::string_view key) {
    Separate();
    AppendString(text_, key);
    text_ += ':';
    // The separator for this member is already written, so its value must follow the colon
    // directly.
    afterValue_ = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::Text(std::string_view text) {
    Separate();
    AppendString(text_, text);
    afterValue_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::Int(std::int64_t value) {
    Separate();
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits and its error code needs no check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text_ += '"';
    text_.append(digits, written.ptr);
    text_ += '"';
    afterValue_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::Node(const Json& node) {
    Separate();
    AppendNode(text_, node);
    afterValue_ = true;
    return *this;
}

std::string JsonTextWriter::Take() {
    std::string text = std::move(text_);
    // A moved-from string has unspecified content, so it is cleared explicitly; with the flag
    // reset as well, the writer can start a new text.
    text_.clear();
    afterValue_ = false;
    return text;
}

} // namespace engine

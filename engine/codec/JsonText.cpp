// The compact text form of the node tree, the form the save text is written in.
#include "engine/codec/Json.h"
#include "engine/codec/JsonObjectText.h"
#include "engine/codec/Utf8.h"

namespace engine {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char HexDigits[] = "0123456789abcdef";
    out += '"';
    // Runs of characters that need no escape go in at once.
    const auto plain = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && plain(text[run])) {
            ++run;
        }
        out.append(text.data() + i, run - i);
        if (run == text.size()) {
            break;
        }
        const char c = text[run];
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
}

void AppendString(std::string& out, std::string_view text) {
    if (Utf8::IsValid(text)) {
        AppendEscaped(out, text);
    } else {
        AppendEscaped(out, Utf8::Sanitize(text));
    }
}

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

JsonObjectText& JsonObjectText::Add(std::string_view key, const Json& value) {
    if (!first_) {
        text_ += ", ";
    }
    first_ = false;
    AppendString(text_, key);
    text_ += ':';
    AppendNode(text_, value);
    return *this;
}

std::string JsonObjectText::Take() {
    text_ += '}';
    return std::move(text_);
}

} // namespace engine

/*
 * Turns a node tree into indented text in one recursive walk, with every level appending to the
 * same string. Keys and texts are quoted by the compact writer, so both forms share one set of
 * escaping rules.
 */
#include "engine/codec/JsonIndentedWriter.h"

namespace engine {

namespace {

// A text in double quotes with the compact form's escapes.
std::string Quoted(const std::string& text) {
    return Json(text).ToText();
}

} // namespace

std::string JsonIndentedWriter::Write(const Json& node) {
    std::string out;
    Append(out, node, 0);
    return out;
}

void JsonIndentedWriter::Append(std::string& out, const Json& node, int depth) {
    // The indent belongs to this node's children, not to the node: depth 0 gives two blanks, depth
    // 1 four. The closing bracket uses it too, so an empty array still spans two lines.
    const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    switch (node.GetKind()) {
    case Json::Kind::Null:
        out += "null";
        return;
    case Json::Kind::String:
        out += Quoted(node.Value());
        return;
    case Json::Kind::Array: {
        out += "[ ";
        bool first = true;
        for (const Json& item : node.Items()) {
            out += first ? "\n" : ", \n";
            first = false;
            out += indent;
            Append(out, item, depth + 1);
        }
        out += "\n" + indent + "]";
        return;
    }
    case Json::Kind::Object: {
        out += "{ ";
        bool first = true;
        for (const Json::Member& member : node.Members()) {
            out += first ? "\n" : ", \n";
            first = false;
            out += indent + Quoted(member.key) + ": ";
            Append(out, member.value, depth + 1);
        }
        out += "\n" + indent + "}";
        return;
    }
    }
}

} // namespace engine

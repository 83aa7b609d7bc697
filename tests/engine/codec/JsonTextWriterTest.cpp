#include "engine/codec/JsonTextWriter.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// The writer and the tree give the same text for the same values: the save is written one way and read
// back through the other.
TEST(JsonTextWriterTest, WritesWhatTheTreeWrites) {
    Json tree = Json::MakeObject();
    tree.Set("N", Json::FromInt(-12));
    tree.Set("T", "quote \" tab \t é \x01");
    tree.Set("E", Json::MakeArray());
    Json& list = tree.Set("L", Json::MakeArray());
    list.Add(Json::FromInt(0));
    list.Add(Json::MakeObject());
    list.Add(Json::Parse(R"({"K":[ "v" ], "M":null})").value);
    tree.Set("Z", Json::FromInt(9223372036854775807));
    tree.Set("BAD", "\xff");

    JsonTextWriter out;
    out.BeginObject();
    out.Key("N").Int(-12);
    out.Key("T").Text("quote \" tab \t é \x01");
    out.Key("E").BeginArray().EndArray();
    out.Key("L").BeginArray().Int(0).BeginObject().EndObject().Node(tree["L"][2]).EndArray();
    out.Key("Z").Int(9223372036854775807);
    out.Key("BAD").Text("\xff");
    out.EndObject();
    const std::string text = out.Take();

    EXPECT_EQ(text, tree.ToText());
    EXPECT_EQ(out.Take(), "");
}

} // namespace
} // namespace engine

// The game's JSON node tree: objects keep their members in the order they were first added, every
// scalar is kept as text, and reading is lenient (missing members and bad numbers read as empty / 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonTreeReader;

class Json {
public:
    enum class Kind { Null, String, Array, Object };
    struct Member;
    struct ParseResult;

    // A null node: the "empty" node that missing members read as.
    Json() {}
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();
    // A text node.
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    // Text nodes holding a number's culture-independent text ("-12", "0.5", "1E-05").
    static Json FromInt(std::int64_t value);
    static Json FromFloat(float value);
    // A text node "1" or "0", the way the save writes flags.
    static Json FromFlag(bool value);
    static Json MakeObject();
    static Json MakeArray();

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Lenient views. Value: the text of a text node, "" for any other node.
    const std::string& Value() const;
    // Ordinary integer parse of Value (blanks around, optional sign); 0 when it does not parse or overflows.
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    // Culture-independent real parse of Value ("." separator, sign, exponent, blanks around); 0 on failure.
    float AsFloat() const;
    double AsDouble() const;
    // "true"/"false" in any letter case with blanks around; any other non-empty text is true, "" is false.
    bool AsBool() const;

    // Number of elements of an array or members of an object; 0 for text and null.
    int Count() const;
    // Reading access that never changes the tree: a missing member, an index out of range or the wrong
    // kind of node gives a shared null node.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](int index) const;
    bool Has(std::string_view key) const;
    // Pointer access for changing a node in place; nullptr when absent.
    Json* Find(std::string_view key);
    const Json* Find(std::string_view key) const;
    Json* At(int index);
    const Json* At(int index) const;

    // The members of an object / the elements of an array; empty for any other node.
    const std::vector<Member>& Members() const;
    const std::vector<Json>& Items() const;

    // Building. Set replaces the value of an existing member in its place or appends a new member;
    // Add appends to an array. A node of another kind is first turned into an empty object / array.
    Json& Set(std::string_view key, Json value);
    Json& Add(Json value);
    bool Remove(std::string_view key);
    bool RemoveAt(int index);

    // Compact text: `{"A":"1", "B":[ "x", "y" ]}` (members ", "-separated, arrays padded by one blank,
    // empty array "[  ]"). Escapes \\ \" \n \r \t \b \f, \u00XX for other control characters; other
    // characters unchanged, except that bytes which are not UTF-8 are written as U+FFFD so that every
    // written text parses again. A null node is written `null`.
    std::string ToText() const;

    // What a member that repeats a key of its object does: replace the earlier value in its place, or be
    // dropped so that the first value stays. Either way the key is reported in the result.
    enum class DuplicateKeys { LastWins, FirstWins };
    // Parses standard JSON text. Numbers keep their literal text, true/false become "true"/"false",
    // null a null node. Never throws.
    static ParseResult Parse(std::string_view text, DuplicateKeys duplicates = DuplicateKeys::LastWins);

    friend bool operator==(const Json& a, const Json& b);

private:
    friend class JsonTreeReader;

    // The kind's one field is alive: none for a null node. A save's tree has thousands of nodes, so a node
    // is the size of its largest field rather than of all three.
    void Destroy() noexcept;
    void MoveFrom(Json&& other) noexcept;

    Kind kind_ = Kind::Null;
    union {
        std::string text_;
        std::vector<Json> items_;
        std::vector<Member> members_;
    };
};

struct Json::Member {
    std::string key;
    Json value;

    // Whether the key is `name`; keys of other lengths or other first or last letters are told apart without
    // a comparison call, which is most of them in a search of an object.
    bool Is(std::string_view name) const {
        return key.size() == name.size() &&
               (name.empty() || (key.front() == name.front() && key.back() == name.back())) &&
               std::string_view(key) == name;
    }
};

struct Json::ParseResult {
    bool ok = false;
    Json value;
    // Empty when ok; otherwise what went wrong and where, for the log line.
    std::string error;
    // How many members repeated a key of their object, and the first few such keys (each once).
    std::size_t duplicateCount = 0;
    std::vector<std::string> duplicateKeys;
};

} // namespace engine

/*
 * Turns the cells of a transcription row into values and holds a scheduled sprite against them.
 * ReadSprites and ReadCues walk a cell with a Reader, which throws on text that does not fit the
 * notation. Sprites become templates, and the schedule lists a template index and a loop pass for
 * each one due. CompareSprite works out the written values for that pass through Fits, which also
 * gathers drawn values in the caller's spans, so that their reach can be judged after many plays.
 */
#include "tests/effects/scripts/ScriptNotation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

using Draw = WrittenValue::Draw;

// For values that no row text supplies; the number's printed form stands in for that text in
// failure messages.
WrittenValue Constant(double value) {
    WrittenValue v;
    v.constant = value;
    std::ostringstream text;
    text << value;
    v.text = text.str();
    return v;
}

// The properties a sprite has when its row does not name them.
const std::map<std::string, double>& Defaults() {
    // These names also decide which properties a row may set with "=". Each needs an entry in
    // FieldsOf, or the lookup in CompareSprite throws. The position and scale have no default
    // because every sprite writes them.
    static const std::map<std::string, double> defaults = {
        {"at", 0},         {"alpha", 1},    {"speed", 0.04}, {"times", 1},    {"framesLimit", -1},
        {"deathTimer", 0}, {"rotation", 0}, {"z", 0},        {"pivotX", 0.5}, {"pivotY", 0.5},
        {"tint.r", 1},     {"tint.g", 1},   {"tint.b", 1},   {"tint.a", 1},   {"flipX", 0},
        {"flipY", 0},      {"behind", 0},   {"reverse", 0},  {"overlay", 0},  {"solid", 0},
    };
    return defaults;
}

bool IsFlag(const std::string& name) {
    return name == "flipX" || name == "flipY" || name == "behind" || name == "reverse" || name == "overlay" ||
           name == "solid";
}

// A cursor over one cell. Reading moves it forward only, and a failure quotes up to 40 characters
// from where it stands.
class Reader {
public:
    explicit Reader(std::string text) : text_(std::move(text)) {}

    bool AtEnd() {
        SkipSpaces();
        return pos_ >= text_.size();
    }
    // Tests only whether the text goes on with these characters, not whether a whole word ends
    // there. Blanks before them are skipped even when the answer is no.
    bool Peek(std::string_view word) {
        SkipSpaces();
        return text_.compare(pos_, word.size(), word) == 0;
    }
    bool Accept(std::string_view word) {
        if (!Peek(word)) {
            return false;
        }
        pos_ += word.size();
        return true;
    }
    void Expect(std::string_view word) {
        if (!Accept(word)) {
            Fail("expected '" + std::string(word) + "'");
        }
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at \"" + text_.substr(pos_, 40) + "\"");
    }

    // Reads a leading sign as part of the number and leaves the cursor right behind the last
    // digit, where Value looks for an "i".
    double Number() {
        SkipSpaces();
        const char* start = text_.c_str() + pos_;
        char* end = nullptr;
        const double value = std::strtod(start, &end);
        if (end == start) {
            Fail("expected a number");
        }
        pos_ += static_cast<std::size_t>(end - start);
        return value;
    }
    std::string Word() {
        SkipSpaces();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        if (pos_ == start) {
            Fail("expected a name");
        }
        return text_.substr(start, pos_ - start);
    }
    // Text up to (not including) `stop`, which is consumed.
    std::string Until(char stop) {
        // Blanks are not skipped here, so a quoted name keeps its own.
        const std::size_t end = text_.find(stop, pos_);
        if (end == std::string::npos) {
            Fail(std::string("missing '") + stop + "'");
        }
        std::string piece = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return piece;
    }

    // Terms joined by + and - without blanks: numbers, multiples of i, and one "rand [int] a to b".
    WrittenValue Value() {
        SkipSpaces();
        const std::size_t start = pos_;
        WrittenValue v;
        // Sums the terms by kind: "100+20i" leaves 100 in constant and 20 in perPass, which gives
        // 140 in pass 2. The first term has no operator before it, and a blank where an operator
        // could stand ends the value.
        for (bool first = true;; first = false) {
            double sign = 1.0;
            if (!first) {
                if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                    sign = text_[pos_] == '-' ? -1.0 : 1.0;
                    ++pos_;
                } else {
                    break;
                }
            }
            if (Accept("rand")) {
                // A value has room for one range, and subtracting a draw would turn its ends
                // round, so both are refused.
                if (v.draw != Draw::None || sign < 0) {
                    Fail("a second or subtracted draw");
                }
                v.draw = Accept("int ") ? Draw::Whole : Draw::Real;
                v.from = Number();
                Expect("to");
                v.to = Number();
            } else if (pos_ < text_.size() && text_[pos_] == 'i') {
                ++pos_;
                v.perPass += sign;
            } else {
                // A minus on the first term is taken in here, so "-2i" may open a value, while a
                // bare "-i" there fails as no number.
                const double n = Number();
                if (pos_ < text_.size() && text_[pos_] == 'i') {
                    ++pos_;
                    v.perPass += sign * n;
                } else {
                    v.constant += sign * n;
                }
            }
        }
        v.text = text_.substr(start, pos_ - start);
        return v;
    }

    // Folder, time, position and scale come in this fixed order; the properties after them may
    // come in any order, and a repeated one takes its last value.
    WrittenSprite Sprite() {
        SkipSpaces();
        const std::size_t start = pos_;
        WrittenSprite sprite;
        // Filled in first, so that a property the row leaves out is still compared, against its
        // default.
        for (const auto& [name, value] : Defaults()) {
            sprite.fields[name] = Constant(value);
        }
        Expect("\"");
        const std::string folder = Until('"');
        // A number in braces makes the folder depend on the pass: "burst{i+1}_a" splits into
        // "burst", the value i+1 and "_a", which means burst1_a in pass 0 and burst2_a in pass 1.
        if (const std::size_t open = folder.find('{'); open != std::string::npos) {
            const std::size_t close = folder.find('}', open);
            Reader number(folder.substr(open + 1, close - open - 1));
            sprite.folderNumber = number.Value();
            sprite.folderStart = folder.substr(0, open);
            sprite.folderEnd = folder.substr(close + 1);
        } else {
            sprite.folderStart = folder;
        }
        if (Accept("at")) {
            sprite.fields["at"] = Value();
        }
        Expect("(");
        sprite.fields["x"] = Value();
        Expect(",");
        sprite.fields["y"] = Value();
        Expect(")");
        Expect("×");
        sprite.fields["scale"] = Value();
        while (!AtEnd() && !Peek(";") && !Peek("]") && !Peek("{")) {
            const std::string name = Word();
            if (IsFlag(name)) {
                // "flipX=either" is kept as a whole draw with 1 as its upper end, so it passes
                // through the same range check as a drawn number.
                if (Accept("=")) {
                    Expect("either");
                    WrittenValue either;
                    either.draw = Draw::Whole;
                    either.to = 1;
                    either.text = "either";
                    sprite.fields[name] = either;
                } else {
                    sprite.fields[name] = Constant(1);
                }
                continue;
            }
            Expect("=");
            if (name == "tint" || name == "pivot") {
                // The bracketed values are stored one by one under these names, so their order
                // here is the order in the row, and a tint must give all four.
                const std::vector<std::string> parts =
                    name == "tint" ? std::vector<std::string>{"tint.r", "tint.g", "tint.b", "tint.a"}
                                   : std::vector<std::string>{"pivotX", "pivotY"};
                Expect("(");
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (i > 0) {
                        Expect(",");
                    }
                    sprite.fields[parts[i]] = Value();
                }
                Expect(")");
            } else if (name == "deathTimer" && Accept("keep")) {
                sprite.fields[name] = Constant(1e10);
            } else if (Defaults().contains(name)) {
                sprite.fields[name] = Value();
            } else {
                // A misspelt name stops the row here; ignored, it would leave the default to be
                // compared in its place.
                Fail("unknown property " + name);
            }
        }
        if (Accept("{")) {
            sprite.hasProgram = true;
            // An unclosed brace cannot loop forever: at the end of the text Word finds no letters
            // and throws.
            while (!Accept("}")) {
                WrittenStep step;
                step.name = Word();
                Expect("(");
                do {
                    step.args.push_back(Value());
                } while (Accept(","));
                Expect(")");
                // Shake without a vibrato is the shake with the player's default vibrato.
                if (step.name == "Shake" && step.args.size() == 3) {
                    // The vibrato belongs before the duration: (0.1, 5, 0.3) becomes (0.1, 5, 10,
                    // 0.3), in line with the four arguments of the recorded step.
                    step.args.insert(step.args.begin() + 2, Constant(kShakeVibrato));
                }
                sprite.program.push_back(std::move(step));
            }
        }
        sprite.text = text_.substr(start, pos_ - start);
        return sprite;
    }

private:
    void SkipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }

    std::string text_;
    std::size_t pos_ = 0;
};

// Six significant digits hide the noise of a float widened to double: 0.045f prints as 0.045.
std::string Num(double value) {
    std::ostringstream out;
    out << std::setprecision(6) << value;
    return out.str();
}

// Whether `actual` is what `written` gives in `pass`; a drawn value that fits is added to its span.
bool Fits(const WrittenValue& written, int pass, double actual, const std::string& key,
          std::map<std::string, DrawSpan>& spans) {
    // The part that is the same in every play; only what remains after it can be a draw.
    const double fixed = written.constant + written.perPass * pass;
    // The slack grows with the size of the numbers, since the game's values come from floats: a
    // fixed 200 with a draw up to 100 allows 0.03, and small values allow 0.0001.
    const double tolerance = 1e-4 * std::max(1.0, std::abs(fixed) + std::abs(written.to));
    if (written.draw == Draw::None) {
        return std::abs(actual - fixed) <= tolerance;
    }
    // With the fixed part taken off, draws from different passes lie in the same range and can
    // share one span.
    const double drawn = actual - fixed;
    // A whole draw must also lie within 0.001 of an integer: 2.5 is refused for "rand int 1 to 4"
    // although it is in range.
    if (drawn < written.from - tolerance || drawn > written.to + tolerance ||
        (written.draw == Draw::Whole && std::abs(drawn - std::round(drawn)) > 1e-3)) {
        return false;
    }
    // The first fitting draw under a key creates the span and later ones widen it. Refused values
    // have returned before this, so they never stretch it.
    DrawSpan& span = spans.try_emplace(key, DrawSpan{written}).first->second;
    span.least = std::min(span.least, drawn);
    span.most = std::max(span.most, drawn);
    return true;
}

// Puts the properties under the names the rows use, all as doubles, so that one loop compares
// them. A property added here but neither in Defaults nor set by Reader::Sprite is not compared or
// described.
std::map<std::string, double> FieldsOf(const AnimationSpriteProperties& p) {
    return {{"at", p.scheduleFor},
            {"x", p.x},
            {"y", p.y},
            {"scale", p.scale},
            {"alpha", p.alpha},
            {"speed", p.speed},
            {"times", p.times},
            {"framesLimit", p.framesLimit},
            {"deathTimer", p.deathTimer},
            {"rotation", p.rotation},
            {"z", p.z},
            {"pivotX", p.pivotX},
            {"pivotY", p.pivotY},
            {"tint.r", p.tint.r},
            {"tint.g", p.tint.g},
            {"tint.b", p.tint.b},
            {"tint.a", p.tint.a},
            {"flipX", p.flipX},
            {"flipY", p.flipY},
            {"behind", p.behind},
            {"reverse", p.reverse},
            {"overlay", p.overlay},
            {"solid", p.solid}};
}

} // namespace

// A script without sprites must say "none"; an empty cell throws, as does any text outside the
// notation.
WrittenScript ReadSprites(const std::string& cell) {
    WrittenScript script;
    if (cell == "none") {
        return script;
    }
    Reader reader(cell);
    // Hands back an index, which stays valid while the list of templates grows.
    const auto add = [&script](WrittenSprite sprite) {
        script.templates.push_back(std::move(sprite));
        return static_cast<int>(script.templates.size()) - 1;
    };
    do {
        if (reader.Accept("loop")) {
            reader.Expect("×");
            const int passes = static_cast<int>(reader.Number());
            reader.Expect("[");
            std::vector<int> body;
            do {
                body.push_back(add(reader.Sprite()));
            } while (reader.Accept(";"));
            reader.Expect("]");
            // A whole body is scheduled before the next pass begins: "loop×2 [A; B]" gives A and B
            // in pass 0, then A and B in pass 1. Each pass points to the same templates, so their
            // drawn values are judged together.
            for (int pass = 0; pass < passes; ++pass) {
                for (const int index : body) {
                    script.sprites.push_back({index, pass});
                }
            }
        } else {
            // Outside a loop the pass is 0, so multiples of i add nothing.
            script.sprites.push_back({add(reader.Sprite()), 0});
        }
    } while (reader.Accept(";"));
    // Text left over means that a separator is missing; without this check the rest of the row
    // would be dropped in silence.
    if (!reader.AtEnd()) {
        reader.Fail("unread text");
    }
    return script;
}

// Each cue is a time, a quoted clip and, if named, "ch" with its number; otherwise the channel
// keeps the default of WrittenCue. As with sprites, silence is written "none".
std::vector<WrittenCue> ReadCues(const std::string& cell) {
    std::vector<WrittenCue> cues;
    if (cell == "none") {
        return cues;
    }
    Reader reader(cell);
    do {
        WrittenCue cue;
        cue.time = static_cast<float>(reader.Number());
        reader.Expect("\"");
        cue.clip = reader.Until('"');
        if (reader.Accept("ch")) {
            cue.channel = static_cast<int>(reader.Number());
        }
        cues.push_back(cue);
    } while (reader.Accept(","));
    if (!reader.AtEnd()) {
        reader.Fail("unread text");
    }
    return cues;
}

// Follows the rows' notation so that a failure shows both side by side, but gives tint and pivot
// by component, such as tint.r, which the Reader does not take.
std::string DescribeSprite(const AnimationSpriteProperties& p, const std::vector<RecordedStep>& program) {
    std::ostringstream out;
    out << '"' << p.folderName << '"';
    if (p.scheduleFor != 0.0f) {
        out << " at " << Num(p.scheduleFor);
    }
    out << " (" << Num(p.x) << ", " << Num(p.y) << ") ×" << Num(p.scale);
    const std::map<std::string, double> fields = FieldsOf(p);
    for (const auto& [name, value] : fields) {
        const auto fallback = Defaults().find(name);
        // Leaves out what was printed above and what equals its default. A flag that gets past
        // this is set, so its bare name is enough.
        if (name == "at" || fallback == Defaults().end() || std::abs(fallback->second - value) < 1e-6) {
            continue;
        }
        out << ' ' << name;
        if (!IsFlag(name)) {
            out << '=' << Num(value);
        }
    }
    if (!program.empty()) {
        out << " {";
        for (std::size_t s = 0; s < program.size(); ++s) {
            out << (s ? " " : "") << program[s].name << '(';
            for (std::size_t a = 0; a < program[s].args.size(); ++a) {
                out << (a ? ", " : "") << Num(program[s].args[a]);
            }
            out << ')';
        }
        out << '}';
    }
    return out.str();
}

// Returns the first difference, or an empty string when everything fits. Draws that fitted before
// the difference are already in the spans, so the caller has to leave such a row out of its check
// of the ends.
std::string CompareSprite(const WrittenSprite& written, int pass, const AnimationSpriteProperties& p,
                          const std::vector<RecordedStep>& program, const std::string& key,
                          std::map<std::string, DrawSpan>& spans) {
    const std::string& folder = p.folderName;
    if (!written.folderNumber) {
        if (folder != written.folderStart) {
            return "folder";
        }
    } else {
        // Wraps round when the folder is shorter than its two fixed parts; the length test comes
        // first in the condition below, so the count is used only when at least one character lies
        // between them. "burst12_a" leaves two, and "12" is held against the written number.
        const std::size_t digits = folder.size() - written.folderStart.size() - written.folderEnd.size();
        if (folder.size() <= written.folderStart.size() + written.folderEnd.size() ||
            !folder.starts_with(written.folderStart) || !folder.ends_with(written.folderEnd) ||
            folder.substr(written.folderStart.size(), digits).find_first_not_of("0123456789") != std::string::npos ||
            !Fits(*written.folderNumber, pass, std::stod(folder.substr(written.folderStart.size(), digits)),
                  key + "folder", spans)) {
            return "folder";
        }
    }
    const std::map<std::string, double> fields = FieldsOf(p);
    // Covers the filled-in defaults too, so a property that the game sets and the row does not
    // name counts as a difference.
    for (const auto& [name, value] : written.fields) {
        if (!Fits(value, pass, fields.at(name), key + name, spans)) {
            return name + " (written " + value.text + ", scheduled " + Num(fields.at(name)) + ")";
        }
    }
    // Checked before the loop, which indexes both lists. A row without a program has an empty one,
    // so steps the game adds are found here.
    if (program.size() != written.program.size()) {
        return "the number of program steps";
    }
    for (std::size_t s = 0; s < program.size(); ++s) {
        const WrittenStep& step = written.program[s];
        // Steps are matched by their place in the program, not by their insertion time, so the row
        // must list them in the order the script calls them.
        if (program[s].name != step.name || program[s].args.size() != step.args.size()) {
            return "step " + std::to_string(s + 1);
        }
        for (std::size_t a = 0; a < step.args.size(); ++a) {
            // Names the argument in the message and in the key, which gives each drawn argument a
            // span of its own.
            const std::string cell = "step " + std::to_string(s + 1) + " argument " + std::to_string(a + 1);
            if (!Fits(step.args[a], pass, program[s].args[a], key + cell, spans)) {
                return cell + " (written " + step.args[a].text + ", scheduled " + Num(program[s].args[a]) + ")";
            }
        }
    }
    return {};
}

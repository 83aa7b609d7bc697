#include "server/KeyValueFile.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {
// Accepts one object of keys and texts; anything else ends the parse.
class KeyValueCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return inObject_; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        if (started_) {
            return false;
        }
        started_ = inObject_ = true;
        return true;
    }
    bool key(string_t&) override { return true; }
    bool end_object() override {
        inObject_ = false;
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool started_ = false;
    bool inObject_ = false;
};
} // namespace

bool KeyValueFile::IsValid(std::string_view text) {
    KeyValueCheck check;
    return nlohmann::json::sax_parse(text.begin(), text.end(), &check);
}

} // namespace server

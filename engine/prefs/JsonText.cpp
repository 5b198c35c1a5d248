#include "engine/prefs/JsonText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace engine::JsonText {

namespace {

using Json = nlohmann::ordered_json;

// Far beyond any exponent a double can reach; with the place of the leading digit the sum stays small.
constexpr long exponentLimit = 1'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumberCharacter(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The power of ten of the leading digit of a number that a double cannot hold: positive when it is
// too large, negative when it is too small (which the parser reads as zero on its own).
long powerOfTen(std::string_view number) {
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), exponentLimit);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t leading = mantissa.find_first_of("123456789");
    if (leading == std::string_view::npos) return 0;
    const long place = leading < point ? static_cast<long>(point - leading) - 1 : -static_cast<long>(leading - point);
    return place + exponent;
}

// `text` with every number too large for a double written as the largest double of its sign, which
// the parser would otherwise refuse with the whole text. Strings are copied as they are.
std::string clampHugeNumbers(std::string_view text) {
    constexpr double largest = std::numeric_limits<double>::max();
    std::string result;
    result.reserve(text.size());
    bool inString = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (inString || c == '"') {
            if (inString && c == '\\' && at + 1 < text.size()) result += text[at++];
            else if (c == '"') inString = !inString;
            result += text[at++];
            continue;
        }
        if (!isDigit(c) && c != '-') {
            result += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isNumberCharacter(text[end])) ++end;
        const std::string_view number = text.substr(at, end - at);
        double value = 0.0;
        const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range && powerOfTen(number) > 0) {
            char written[32];
            const double limit = number.front() == '-' ? -largest : largest;
            result.append(written, std::to_chars(written, written + sizeof written, limit).ptr);
        } else {
            result += number;
        }
        at = end;
    }
    return result;
}

// Builds the parsed value itself: nlohmann's own builder looks every key up before it adds it, which
// takes time growing with the square of an object's size.
class OrderedBuilder {
public:
    OrderedBuilder(Json& root, std::size_t maxDepth, TooDeep tooDeep)
        : root_(root), maxDepth_(maxDepth), tooDeep_(tooDeep) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(value); }
    bool string(Json::string_t& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        if (skipping_ > 0) return true;
        Json::object_t& object = open_.back()->get_ref<Json::object_t&>();
        object.emplace_back(std::move(name), nullptr);
        nextValue_ = &object.back().second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    Json* slot() {
        if (open_.empty()) return &root_;
        return open_.back()->is_array() ? &open_.back()->emplace_back() : nextValue_;
    }
    bool put(Json value) {
        if (skipping_ == 0) *slot() = std::move(value);
        return true;
    }
    bool open(Json container) {
        if (skipping_ == 0 && open_.size() < maxDepth_) {
            Json* opened = slot();
            *opened = std::move(container);
            open_.push_back(opened);
            return true;
        }
        if (tooDeep_ == TooDeep::Fails) return false;
        // The slot of the value that is too deep stays null; what it holds is passed over.
        if (skipping_++ == 0) *slot() = nullptr;
        return true;
    }
    bool close() {
        if (skipping_ > 0) --skipping_;
        else open_.pop_back();
        return true;
    }

    Json& root_;
    std::size_t maxDepth_;
    TooDeep tooDeep_;
    std::vector<Json*> open_;
    Json* nextValue_ = nullptr;
    std::size_t skipping_ = 0; // how deep inside a passed-over value the parser is
};

} // namespace

std::optional<nlohmann::ordered_json> parse(std::string_view text, std::size_t maxDepth, TooDeep tooDeep) {
    Json root;
    OrderedBuilder builder(root, maxDepth, tooDeep);
    if (!Json::sax_parse(clampHugeNumbers(text), &builder)) return std::nullopt;
    return root;
}

} // namespace engine::JsonText

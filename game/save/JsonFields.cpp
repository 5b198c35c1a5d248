/*
 * Reads single fields out of parsed records and writes floats back in a short form. The typed
 * readers share one lookup and return the caller's fallback when the key is absent or its value
 * has the wrong kind. Integer fields, enum values and list entries go through one conversion, so
 * they share the same limits.
 */
#include "game/save/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/prefs/JsonText.h"

namespace JsonFields {

namespace {

constexpr std::int32_t lowestInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highestInt = std::numeric_limits<std::int32_t>::max();

// The pointer leads into `object` and is valid only while that object lives unchanged; null means
// the key is absent.
const Json* Field(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

std::optional<Json> Parse(const std::string& text) {
    return engine::JsonText::parse(text, MaxRecordDepth, engine::JsonText::TooDeep::ReadsAsNull);
}

// Converting to nlohmann::json sorts the keys, so {"a":1,"b":2} equals {"b":2.0,"a":1};
// ordered_json itself would compare the key order too.
bool SameContent(const Json& a, const Json& b) { return nlohmann::json(a) == nlohmann::json(b); }

std::optional<std::int32_t> AsInt(const Json& value) {
    // Unsigned goes first because is_number_integer also accepts it: 18446744073709551615 read as
    // int64 would turn into -1 instead of stopping at the limit.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(highestInt) ? highestInt : static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number > highestInt) return highestInt;
        if (number < lowestInt) return lowestInt;
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isnan(number)) return std::nullopt;
        // The limits are tested before the cast, since converting a double outside the int32 range
        // is undefined; 2.9 gives 2 and -2.9 gives -2.
        if (number >= static_cast<double>(highestInt)) return highestInt;
        if (number <= static_cast<double>(lowestInt)) return lowestInt;
        return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

std::int32_t Int(const Json& object, const char* key, std::int32_t fallback) {
    const Json* field = Field(object, key);
    return field ? AsInt(*field).value_or(fallback) : fallback;
}

bool Bool(const Json& object, const char* key, bool fallback) {
    const Json* field = Field(object, key);
    return field && field->is_boolean() ? field->get<bool>() : fallback;
}

float Float(const Json& object, const char* key, float fallback) {
    const Json* field = Field(object, key);
    if (!field || !field->is_number()) return fallback;
    const double number = field->get<double>();
    if (std::isnan(number)) return fallback;
    constexpr double highest = std::numeric_limits<float>::max();
    // Clamping comes before the narrowing for the same reason: 1e300 becomes the largest float.
    return static_cast<float>(std::clamp(number, -highest, highest));
}

std::string String(const Json& object, const char* key, const std::string& fallback) {
    const Json* field = Field(object, key);
    return field && field->is_string() ? field->get<std::string>() : fallback;
}

std::vector<std::int32_t> IntList(const Json& object, const char* key, const std::vector<std::int32_t>& fallback) {
    const Json* field = Field(object, key);
    if (!field || !field->is_array()) return fallback;
    // An array is taken even when nothing in it is usable: [1,"x",2.7] gives 1 and 2, and ["x"]
    // gives an empty list, not the fallback.
    std::vector<std::int32_t> numbers;
    for (const Json& entry : *field)
        if (const auto number = AsInt(entry)) numbers.push_back(*number);
    return numbers;
}

Json FloatNumber(float value) {
    if (!std::isfinite(value)) return value; // JSON has no such number; it is written as null
    char text[32];
    // Given a float, to_chars writes the fewest digits that identify it; reading them as a double
    // makes the JSON writer print those same digits.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

} // namespace JsonFields

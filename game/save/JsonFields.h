#pragma once
// Forgiving field readers for the saved records. Stored text may come from an older build or be
// edited by hand, so a field that is missing or of the wrong kind reads as the given fallback
// instead of failing the whole record. Numbers out of the int32 range stop at its limits;
// fractional numbers in integer fields are cut toward zero.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace JsonFields {

using Json = nlohmann::ordered_json;

// Records nest four deep. Anything far deeper is damage, and cutting it off keeps writing the value
// back out (which recurses) within the stack.
inline constexpr std::size_t MaxRecordDepth = 32;

// The JSON value of stored record text, or nothing when it is not JSON. Arrays and objects nested
// beyond MaxRecordDepth read as null; numbers too large for a double read as the largest one.
std::optional<Json> Parse(const std::string& text);
// Whether two values hold the same content, whatever the order of keys and the form of numbers.
bool SameContent(const Json& a, const Json& b);

std::optional<std::int32_t> AsInt(const Json& value);

std::int32_t Int(const Json& object, const char* key, std::int32_t fallback);
bool Bool(const Json& object, const char* key, bool fallback);
float Float(const Json& object, const char* key, float fallback);
std::string String(const Json& object, const char* key, const std::string& fallback);
// Entries that are not numbers are left out.
std::vector<std::int32_t> IntList(const Json& object, const char* key, const std::vector<std::int32_t>& fallback);

template <class Enum> Enum EnumValue(const Json& object, const char* key, Enum fallback) {
    return static_cast<Enum>(Int(object, key, static_cast<std::int32_t>(fallback)));
}

// A nested record; anything but an object reads as the fallback.
template <class Record> Record Object(const Json& object, const char* key, const Record& fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? Record::FromJson(*it) : fallback;
}

// A list of records; entries that are not objects are left out.
template <class Record>
std::vector<Record> List(const Json& object, const char* key, const std::vector<Record>& fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return fallback;
    std::vector<Record> records;
    for (const Json& entry : *it)
        if (entry.is_object()) records.push_back(Record::FromJson(entry));
    return records;
}

template <class Record> Json ListToJson(const std::vector<Record>& records) {
    Json list = Json::array();
    for (const Record& record : records) list.push_back(record.ToJson());
    return list;
}

// A float as the shortest decimal that reads back as the same float ("0.8", not
// "0.800000011920929").
Json FloatNumber(float value);

} // namespace JsonFields

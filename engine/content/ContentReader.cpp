/*
 * Walks a JSON document and checks each value as it is read. A reader is a small cursor: it shares
 * the file name and the document, points at one value, and carries the entry label and path for
 * messages. Stepping into a field, an element or an entry makes a new cursor over the same
 * document. The typed getters check the kind first, then the range, and leave through fail or
 * outOfRange, which throw. The getters with a fallback go through the same checks once has() finds
 * the field.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/ContentFile.h"
#include "engine/core/HexColor.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace engine {

namespace {
// Any finite float: a number too big for one is as wrong as one out of its range.
constexpr float kUnbounded = std::numeric_limits<float>::max();

// The shortest text that reads back as `value`: 0.05, not 0.0500000007.
std::string shortest(float value) {
    // The longest such text, like -3.4028235e+38, is well under 32 characters, so to_chars cannot
    // run out of room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
} // namespace

ContentReader ContentReader::load(const std::string& file) { return ContentReader(file, ContentFile::load(file)); }

// `value_` points into the stored document, not the moved-from parameter. Members are initialized
// in the order they are declared, so `document_` must stay declared before `value_`.
ContentReader::ContentReader(std::string file, nlohmann::json document)
    : file_(std::make_shared<const std::string>(std::move(file))),
      document_(std::make_shared<const nlohmann::json>(std::move(document))), value_(document_.get()) {}

ContentReader::ContentReader(std::shared_ptr<const std::string> file, std::string entry,
                             std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value,
                             std::string path)
    : file_(std::move(file)), entry_(std::move(entry)), document_(std::move(document)), value_(&value),
      path_(std::move(path)) {}

// `value` must lie inside `document_`: only its address is kept, and the shared document is what
// keeps it alive.
ContentReader ContentReader::at(const nlohmann::json& value, std::string path) const {
    return ContentReader(file_, entry_, document_, value, std::move(path));
}

// The value stays the same and only the naming changes: a fault at `bikes[2].tuning.mass` is then
// reported as `tuning.mass` under the label.
ContentReader ContentReader::entry(std::string label) const {
    return ContentReader(file_, std::move(label), document_, *value_, "");
}

std::string ContentReader::where() const { return !path_.empty() ? path_ : entry_.empty() ? "the file" : "the entry"; }

void ContentReader::fail(const std::string& fault) const { throw ContentError(*file_, entry_, where() + " " + fault); }

// Prints the whole current value, so for a vector the message shows the full list, not just the
// coordinate at fault.
void ContentReader::outOfRange(const std::string& low, const std::string& high) const {
    throw ContentError(*file_, entry_, where() + ": " + value_->dump() + " is out of range " + low + ".." + high);
}

// False for a value that is not an object, without a fault. A field holding null counts as
// present, so a typed getter then rejects it.
bool ContentReader::has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

ContentReader ContentReader::operator[](const std::string& key) const {
    std::string path = path_.empty() ? key : path_ + "." + key;
    if (!value_->is_object()) fail("must be an object");
    auto it = value_->find(key);
    // A missing field has no value to point at, so a reader on the parent with the field's path is
    // made just to throw with the right name.
    if (it == value_->end()) at(*value_, std::move(path)).fail("is missing");
    return at(*it, std::move(path));
}

// Each element's reader holds its own share of the document, so the list may outlive this reader.
std::vector<ContentReader> ContentReader::items() const {
    if (!value_->is_array()) fail("must be a list");
    std::vector<ContentReader> result;
    for (std::size_t i = 0; i < value_->size(); ++i)
        result.push_back(at((*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return result;
}

std::vector<std::string> ContentReader::keys() const {
    if (!value_->is_object()) fail("must be an object");
    std::vector<std::string> result;
    for (const auto& [key, value] : value_->items()) result.push_back(key);
    return result;
}

float ContentReader::number() const { return number(-kUnbounded, kUnbounded); }

float ContentReader::number(float min, float max) const {
    if (!value_->is_number()) fail("must be a number");
    const float value = value_->get<float>();
    // Written as "not inside" so that NaN, which fails every comparison, is refused too.
    if (!(value >= min && value <= max)) outOfRange(shortest(min), shortest(max));
    return value;
}

int ContentReader::integer() const { return integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

int ContentReader::integer(int min, int max) const {
    // Goes by how the number is written: 5 passes, 5.0 is a floating-point value and does not.
    if (!value_->is_number_integer()) fail("must be a whole number");
    // Compared before narrowing, so a huge number cannot wrap into the range.
    const bool beyondInt64 =
        value_->is_number_unsigned() &&
        value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // An unsigned value above the int64 range comes out negative here: 18446744073709551615
    // becomes -1, which could pass for a value in range, so `beyondInt64` has to be tested as
    // well.
    const auto value = value_->get<std::int64_t>();
    if (beyondInt64 || value < min || value > max) outOfRange(std::to_string(min), std::to_string(max));
    return static_cast<int>(value);
}

bool ContentReader::boolean() const {
    if (!value_->is_boolean()) fail("must be true or false");
    return value_->get<bool>();
}

std::string ContentReader::text() const {
    if (!value_->is_string()) fail("must be text");
    return value_->get<std::string>();
}

// Returns exactly `count` numbers or throws, which is why vec2 and vec3 can index the result
// unchecked. `shape` is the wording for a wrong count and a wrong element alike.
std::vector<float> ContentReader::numbers(std::size_t count, const char* shape, float min, float max) const {
    if (!value_->is_array() || value_->size() != count) fail(std::string("must be ") + shape);
    std::vector<float> result;
    for (const nlohmann::json& element : *value_) {
        if (!element.is_number()) fail(std::string("must be ") + shape);
        result.push_back(element.get<float>());
    }
    // Runs after every element has proved to be a number, so a wrong kind is reported before a
    // wrong range.
    for (float v : result)
        if (!(v >= min && v <= max)) outOfRange(shortest(min), shortest(max));
    return result;
}

glm::vec2 ContentReader::vec2() const { return vec2(-kUnbounded, kUnbounded); }

glm::vec2 ContentReader::vec2(float min, float max) const {
    std::vector<float> v = numbers(2, "[x, z]", min, max);
    return {v[0], v[1]};
}

glm::vec3 ContentReader::vec3() const { return vec3(-kUnbounded, kUnbounded); }

glm::vec3 ContentReader::vec3(float min, float max) const {
    std::vector<float> v = numbers(3, "[x, y, z]", min, max);
    return {v[0], v[1], v[2]};
}

Color ContentReader::color() const {
    // A value that is not text becomes an empty optional, so it shares the message for a badly
    // written colour.
    const auto parsed = value_->is_string() ? HexColor::parse(value_->get<std::string>()) : std::nullopt;
    if (!parsed) fail("must be a colour #RRGGBB or #RRGGBBAA");
    return *parsed;
}

std::vector<glm::vec3> ContentReader::points() const {
    std::vector<glm::vec3> result;
    // Each point is read through its own reader, so a fault names its index, and a bad point is
    // reported before a list that is too short.
    for (const ContentReader& point : items()) result.push_back(point.vec3());
    if (result.size() < 2) fail("must hold at least two points");
    return result;
}

float ContentReader::number(const std::string& key, float fallback) const {
    return has(key) ? (*this)[key].number() : fallback;
}

// The range binds only a field that is present: `fallback` is returned unchecked, so it may lie
// outside min..max.
float ContentReader::number(const std::string& key, float fallback, float min, float max) const {
    return has(key) ? (*this)[key].number(min, max) : fallback;
}

int ContentReader::integer(const std::string& key, int fallback) const {
    return has(key) ? (*this)[key].integer() : fallback;
}

int ContentReader::integer(const std::string& key, int fallback, int min, int max) const {
    return has(key) ? (*this)[key].integer(min, max) : fallback;
}

bool ContentReader::boolean(const std::string& key, bool fallback) const {
    return has(key) ? (*this)[key].boolean() : fallback;
}

} // namespace engine

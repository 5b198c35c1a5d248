/*
 * Walks a parsed JSON document through small readers, each pairing a pointer to one value with the
 * path that led there. Stepping into a field or list yields a new reader sharing the same file
 * name and document, so a child stays valid after its parent is gone. The typed getters check the
 * JSON kind before converting, and failures go through fail(), which throws with the file and
 * path.
 */
#include "game/world/ContentReader.h"

#include "engine/core/ContentFile.h"

ContentReader ContentReader::load(const std::string& file) { return ContentReader(file, engine::ContentFile::load(file)); }

// The members are initialised in declaration order, so document_ must stay declared before value_,
// which points into it.
ContentReader::ContentReader(std::string file, nlohmann::json document)
    : file_(std::make_shared<const std::string>(std::move(file))),
      document_(std::make_shared<const nlohmann::json>(std::move(document))), value_(document_.get()) {}

ContentReader::ContentReader(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> document,
                             const nlohmann::json& value, std::string path)
    : file_(std::move(file)), document_(std::move(document)), value_(&value), path_(std::move(path)) {}

void ContentReader::fail(const std::string& fault) const {
    throw engine::ContentError(*file_, (path_.empty() ? "the file" : path_) + " " + fault);
}

bool ContentReader::has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

ContentReader ContentReader::operator[](const std::string& key) const {
    const std::string path = path_.empty() ? key : path_ + "." + key;
    if (!value_->is_object()) fail("must be an object");
    auto it = value_->find(key);
    // The error is raised from a reader at the missing field's own path, so it names
    // "roads[2].width" rather than its parent "roads[2]".
    if (it == value_->end()) ContentReader(file_, document_, *value_, path).fail("is missing");
    return ContentReader(file_, document_, *it, path);
}

std::vector<ContentReader> ContentReader::items() const {
    if (!value_->is_array()) fail("must be a list");
    std::vector<ContentReader> result;
    for (std::size_t i = 0; i < value_->size(); ++i)
        result.push_back(ContentReader(file_, document_, (*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return result;
}

float ContentReader::number() const {
    // Whole numbers pass too: 3 reads as 3.0.
    if (!value_->is_number()) fail("must be a number");
    return value_->get<float>();
}

int ContentReader::integer() const {
    // A number written as 2.0 is refused, since the parser stores it as floating point.
    if (!value_->is_number_integer()) fail("must be a whole number");
    return value_->get<int>();
}

bool ContentReader::boolean() const {
    if (!value_->is_boolean()) fail("must be true or false");
    return value_->get<bool>();
}

std::string ContentReader::text() const {
    if (!value_->is_string()) fail("must be text");
    return value_->get<std::string>();
}

std::vector<float> ContentReader::numbers(std::size_t count, const char* shape) const {
    if (!value_->is_array() || value_->size() != count) fail(std::string("must be ") + shape);
    std::vector<float> result;
    for (const nlohmann::json& element : *value_) {
        if (!element.is_number()) fail(std::string("must be ") + shape);
        result.push_back(element.get<float>());
    }
    return result;
}

glm::vec2 ContentReader::vec2() const {
    std::vector<float> v = numbers(2, "[x, z]");
    return {v[0], v[1]};
}

glm::vec3 ContentReader::vec3() const {
    std::vector<float> v = numbers(3, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

engine::Color ContentReader::color() const {
    const std::string hex = value_->is_string() ? value_->get<std::string>() : "";
    // The length is tested first, so hex[0] is read only from a seven-character string.
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        fail("must be a colour #RRGGBB");
    // Two hex digits become 0 to 1: "#FF8000" gives 1.0, 128/255 or about 0.502, and 0.
    auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1.0f};
}

std::vector<glm::vec3> ContentReader::points() const {
    std::vector<glm::vec3> result;
    for (const ContentReader& point : items()) result.push_back(point.vec3());
    if (result.size() < 2) fail("must hold at least two points");
    return result;
}

// The fallback covers an absent key only; a key that is present with the wrong kind, null
// included, still fails.
float ContentReader::number(const std::string& key, float fallback) const {
    return has(key) ? (*this)[key].number() : fallback;
}

int ContentReader::integer(const std::string& key, int fallback) const {
    return has(key) ? (*this)[key].integer() : fallback;
}

bool ContentReader::boolean(const std::string& key, bool fallback) const {
    return has(key) ? (*this)[key].boolean() : fallback;
}

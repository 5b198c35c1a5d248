#pragma once
// Reads the fields of an authored content file one at a time: every content file of the game goes
// through it. A field that is missing, of the wrong kind or outside its range stops the build with
// a ContentError naming the file, the entry it lies in and the field's path ("roads[2].points[0]"),
// so a bad file is found at start rather than as an odd world.
#include "engine/content/ContentError.h"
#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentReader {
public:
    // The whole of `file` under the content folder.
    static ContentReader load(const std::string& file);
    // A reader over JSON already in hand, for tests and generated content.
    ContentReader(std::string file, nlohmann::json document);

    // This value as an entry of its own: faults below it name `label` (`bike "Scout 125"`,
    // `region "CITY"`) and their paths start here.
    ContentReader entry(std::string label) const;

    bool has(const std::string& key) const;
    ContentReader operator[](const std::string& key) const; // a required field of an object
    std::vector<ContentReader> items() const;               // the elements of an array
    std::vector<std::string> keys() const;                  // the field names of an object, sorted

    float number() const;
    float number(float min, float max) const; // both ends allowed
    int integer() const;
    int integer(int min, int max) const;
    bool boolean() const;
    std::string text() const;
    glm::vec2 vec2() const;
    glm::vec2 vec2(float min, float max) const; // every coordinate in range
    glm::vec3 vec3() const;
    glm::vec3 vec3(float min, float max) const;
    Color color() const; // "#RRGGBB" or "#RRGGBBAA"
    std::vector<glm::vec3> points() const;

    // An optional field, or `fallback` when it is absent; a present one must be in range.
    float number(const std::string& key, float fallback) const;
    float number(const std::string& key, float fallback, float min, float max) const;
    int integer(const std::string& key, int fallback) const;
    int integer(const std::string& key, int fallback, int min, int max) const;
    bool boolean(const std::string& key, bool fallback) const;

    const std::string& file() const { return *file_; }
    const std::string& path() const { return path_; }
    // `fault` follows the field's path: "is missing", "must be a number".
    [[noreturn]] void fail(const std::string& fault) const;

private:
    ContentReader(std::shared_ptr<const std::string> file, std::string entry,
                  std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value, std::string path);
    ContentReader at(const nlohmann::json& value, std::string path) const;
    std::string where() const; // the path, or what stands for it at the top
    std::vector<float> numbers(std::size_t count, const char* shape, float min, float max) const;
    [[noreturn]] void outOfRange(const std::string& low, const std::string& high) const;

    std::shared_ptr<const std::string> file_;
    std::string entry_;
    std::shared_ptr<const nlohmann::json> document_; // keeps `value_` alive
    const nlohmann::json* value_;
    std::string path_;
};

} // namespace engine

#pragma once
// Reads the fields of an authored content file one at a time. A field that is missing or of the
// wrong kind stops the build with a ContentError naming the file and the field's path
// ("roads[2].points[0]"), so a bad file is found at start rather than as an odd world.
#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class ContentReader {
public:
    // The whole of `file` under the content folder.
    static ContentReader load(const std::string& file);
    // A reader over JSON already in hand, for tests and generated content.
    ContentReader(std::string file, nlohmann::json document);

    bool has(const std::string& key) const;
    ContentReader operator[](const std::string& key) const; // a required field of an object
    std::vector<ContentReader> items() const;               // the elements of an array

    float number() const;
    int integer() const;
    bool boolean() const;
    std::string text() const;
    glm::vec2 vec2() const;
    glm::vec3 vec3() const;
    engine::Color color() const; // "#RRGGBB"
    std::vector<glm::vec3> points() const;

    // An optional field, or `fallback` when it is absent.
    float number(const std::string& key, float fallback) const;
    int integer(const std::string& key, int fallback) const;
    bool boolean(const std::string& key, bool fallback) const;

    const std::string& file() const { return *file_; }
    const std::string& path() const { return path_; }
    [[noreturn]] void fail(const std::string& fault) const;

private:
    ContentReader(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> document,
                  const nlohmann::json& value, std::string path);
    std::vector<float> numbers(std::size_t count, const char* shape) const;

    std::shared_ptr<const std::string> file_;
    std::shared_ptr<const nlohmann::json> document_; // keeps `value_` alive
    const nlohmann::json* value_;
    std::string path_;
};

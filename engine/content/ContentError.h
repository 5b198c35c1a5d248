#pragma once
// A fault in an authored content file, which stops the game at start. Its text names the file as
// it lies in the content folder, the entry the fault is in where there is one (`bike "Scout 125"`,
// `region "CITY"`) and the field's path within it:
//   content/bikes.json: bike "Scout 125": tuning.mass: 9000 is out of range 50..2000
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    // `file` is relative to the content folder; `fault` says what is wrong, from the field's path on.
    ContentError(const std::string& file, const std::string& fault) : ContentError(file, "", fault) {}
    ContentError(const std::string& file, const std::string& entry, const std::string& fault);

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }

private:
    std::string file_;
    std::string entry_;
};

} // namespace engine

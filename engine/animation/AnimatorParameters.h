#pragma once
// The named floats and bools an animator's state machine reads; a name never set reads 0 or false.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AnimatorParameters {
public:
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(std::string_view name) const;
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
};

} // namespace engine

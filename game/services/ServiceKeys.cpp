/*
 * Reads both keys from the content file and checks their length and characters before handing them
 * out. get() keeps one loaded copy for all callers, while load() reads the file afresh on each
 * call.
 */
#include "game/services/ServiceKeys.h"

#include "engine/content/ContentReader.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kAppKeyLength = 8;
constexpr std::size_t kApiKeyLength = 32;

template <class Allowed>
std::string key(const engine::ContentReader& field, std::size_t length, Allowed allowed, const char* shape) {
    const std::string text = field.text();
    if (text.size() != length || !std::all_of(text.begin(), text.end(), allowed))
        field.fail(std::string("is not ") + shape);
    return text;
}

// The cast matters: isdigit() is undefined for a negative char, which a non-ASCII byte can be.
bool lowerHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }
bool upperOrDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z'); }

} // namespace

const ServiceKeys& ServiceKeys::get() {
    // Loaded by the first call; if load() throws, nothing is kept and the next call tries again.
    static const ServiceKeys keys = load();
    return keys;
}

ServiceKeys ServiceKeys::load(const std::string& file) {
    const engine::ContentReader content = engine::ContentReader::load(file);
    return {key(content["ads"]["appKey"], kAppKeyLength, lowerHex, "8 lower-case hexadecimal digits"),
            key(content["attribution"]["apiKey"], kApiKeyLength, upperOrDigit, "32 upper-case letters and digits")};
}

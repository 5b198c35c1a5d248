#pragma once
// Reads JSON text that the game did not necessarily write itself (a file edited by hand or damaged
// on the disk): a number beyond a double's range stops at the largest double instead of failing the
// whole text, nesting deeper than the caller allows fails the text, and objects keep their key order
// while being built in time linear in their size, however many keys they have.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::JsonText {

// What becomes of an array or object nested deeper than the caller allows.
enum class TooDeep {
    Fails,      // the whole text reads as nothing
    ReadsAsNull // that value alone reads as null, whatever it held
};

// Nothing when `text` is not one JSON value (or nests too deep, as `tooDeep` says).
// A key that repeats in an object is kept twice; lookups find its first value.
std::optional<nlohmann::ordered_json> parse(std::string_view text, std::size_t maxDepth, TooDeep tooDeep);

} // namespace engine::JsonText

#pragma once
// GL takes offsets into a bound buffer as pointers.
#include <cstddef>

namespace engine {

inline const void* bufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace engine

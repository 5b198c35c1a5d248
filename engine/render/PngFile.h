#pragma once
// Writes pictures as PNG files (screen captures); the image is saved opaque.
#include "engine/render/PixelImage.h"

#include <filesystem>

namespace engine {

class PngFile {
public:
    static bool write(const std::filesystem::path& file, const PixelImage& image);
};

} // namespace engine

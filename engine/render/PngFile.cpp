/*
 * Drops the alpha byte of each pixel and hands the packed RGB rows to stb, returning false for an
 * empty picture or a failed write.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool PngFile::write(const std::filesystem::path& file, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        rgb.insert(rgb.end(), {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    // Rows are tightly packed, hence the stride of three bytes per pixel.
    return stbi_write_png(file.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

} // namespace engine

// The image reader's one definition, for the tests of both executables that read back a PNG file.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

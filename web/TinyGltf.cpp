// The browser build links tinygltf and stb_image from their headers (the desktop build uses Debian's
// shared libraries): their implementations, compiled once.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <tiny_gltf.h>

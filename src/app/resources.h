#pragma once
// The built-in pictures (icon sheet, start picture, option pictures), embedded at build time
// from resources/.
#include <cstddef>

namespace veskaro {

struct EmbeddedResource {
  const unsigned char* data;  // nullptr when no picture of that name is built in
  std::size_t size;
};

// The bytes of the built-in picture with the given file name ("icons.bmp", "start.jpg", ...).
EmbeddedResource find_embedded_resource(const char* name);

}  // namespace veskaro

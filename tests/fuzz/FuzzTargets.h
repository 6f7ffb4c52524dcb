#pragma once
// The targets the replay test knows: the table is written by CMake from targets/*.cpp.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tn::fuzz {

struct Target {
  const char *name;  // the file's base name, and the name of its folder in corpus/
  int (*run)(const std::uint8_t *data, std::size_t size);
};
std::vector<Target> targets();

}  // namespace tn::fuzz

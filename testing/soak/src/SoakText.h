// The texts of the soak's load: 1 byte to 20 KB of ASCII, markup characters, CJK and emoji, and
// their hex form on the command lines.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace soak {

std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);
// A text of about `bytes` bytes (at least 1, whole UTF-8 characters).
std::string MakeText(std::mt19937_64& rng, size_t bytes);
// A size of the planned load: mostly short, some long, now and then up to 20 KB.
size_t PickSize(std::mt19937_64& rng);

}  // namespace soak

// Small text helpers of the service emulators.
#pragma once

#include <string>

namespace vt::test {

// text as a quoted JSON string.
std::string JsonText(const std::string& text);
// 32 lower-case hex digits of the MD5 of bytes.
std::string Md5Hex(const std::string& bytes);

}  // namespace vt::test

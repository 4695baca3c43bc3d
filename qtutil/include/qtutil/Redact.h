// Secrets taken out of parameter texts before they reach a log line: the values of "-ACNT" and
// "-TUNNEL", of every key naming a password, token, key, sign, code, ticket or session, and the
// meeting password (item 2 of "-MEET"). URL commands inside a text are decoded, redacted and
// encoded again, so the logged text keeps its shape. Texts are taken as bytes.
#pragma once

#include <string>
#include <string_view>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

inline constexpr const char* kRedactedValue = "***";

bool isSecretKey(std::string_view key);
// The value to log for key.
std::string redactValue(std::string_view key, std::string_view value);
// A body of "key=value" lines.
std::string redactBody(std::string_view body);
// A URL command ("protocol:" + Base64 body); a text that is none comes back unchanged.
std::string redactUrlCommand(std::string_view command);
// A launcher command line (blank-separated "key=value" tokens, or one URL command).
std::string redactCommandLine(std::string_view commandLine);

}  // namespace qtutil

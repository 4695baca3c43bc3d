// Secrets taken out of parameter texts before they reach a log line: the values of "-ACNT" and
// "-TUNNEL", of every key naming a password, token, key, sign, code, ticket or session, and the
// meeting password (item 2 of "-MEET"). URL commands inside a text are decoded, redacted and
// encoded again, so the logged text keeps its shape.
#pragma once

#include <string>
#include <string_view>

namespace launchet {

inline constexpr const char* kRedacted = "***";

bool IsSecretKey(std::string_view key);
// The value to log for key.
std::string RedactValue(std::string_view key, std::string_view value);
// A body of "key=value" lines.
std::string RedactBody(std::string_view body);
// A URL command ("protocol:" + Base64 body); a text that is none comes back unchanged.
std::string RedactUrlCommand(std::string_view command);
// A launcher command line (blank-separated "key=value" tokens, or one URL command).
std::string RedactCommandLine(std::string_view commandLine);

}  // namespace launchet

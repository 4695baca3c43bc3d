#include "qtutil/Redact.h"

#include "qtutil/Base64.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

// Byte-exact, unlike the QString forms of CmdLineCoding.h: a body that is no UTF-8 text, or holds
// a NUL, is still redacted and encoded back as it was.
std::string encodeRedactText(std::string_view text) {
    std::string out;
    encodeBase64Str(std::string(text), out);
    return out;
}

std::string decodeRedactText(std::string_view base64) {
    std::string out;
    if (!decodeBase64Str(std::string(base64), out))
        return std::string();
    return out;
}

bool decodeRedactCommand(std::string_view command, std::string& prefix, std::string& body) {
    size_t colon = command.find(':');
    if (colon == std::string_view::npos)
        return false;
    prefix = std::string(command.substr(0, colon + 1));
    body = decodeRedactText(command.substr(colon + 1));
    return !body.empty() && body[0] == '-';
}

// A "key=value" token is judged by its key first: its value may hold ':' and Base64 that would
// pass for a URL command. A URL command's '=' (Base64 padding) comes after its ':'.
std::string redactCommandToken(std::string_view token) {
    const size_t eq = token.find('=');
    const bool keyValue =
        eq != std::string_view::npos && token.substr(0, eq).find(':') == std::string_view::npos;
    std::string prefix, body;
    if (!keyValue && decodeRedactCommand(token, prefix, body))
        return prefix + encodeRedactText(redactBody(body));
    if (eq == std::string_view::npos)
        return std::string(token);
    return std::string(token.substr(0, eq + 1)) + redactValue(token.substr(0, eq), token.substr(eq + 1));
}

}  // namespace

bool isSecretKey(std::string_view key) {
    std::string name;
    for (char c : key)
        name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    while (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    if (name == "ACNT" || name == "TUNNEL")
        return true;
    for (const char* word :
         {"PWD", "PSWD", "PASS", "TOKEN", "SECRET", "KEY", "SIGN", "AUTH", "CODE", "TICKET", "SESSION"}) {
        if (name.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::string redactValue(std::string_view key, std::string_view value) {
    if (value.empty())
        return std::string();
    if (isSecretKey(key))
        return kRedactedValue;
    if (key == "-MEET") {
        // meeting id;password;brand
        size_t first = value.find(';');
        if (first == std::string_view::npos)
            return std::string(value);
        size_t second = value.find(';', first + 1);
        std::string_view password = second == std::string_view::npos
                                        ? value.substr(first + 1)
                                        : value.substr(first + 1, second - first - 1);
        if (password.empty())
            return std::string(value);
        std::string out(value.substr(0, first + 1));
        out += kRedactedValue;
        if (second != std::string_view::npos)
            out += value.substr(second);
        return out;
    }
    std::string prefix, body;
    if (decodeRedactCommand(value, prefix, body))
        return prefix + encodeRedactText(redactBody(body));
    return std::string(value);
}

std::string redactBody(std::string_view body) {
    std::string out;
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t end = body.find('\n', pos);
        std::string_view line =
            body.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        bool cr = !line.empty() && line.back() == '\r';
        if (cr)
            line.remove_suffix(1);
        size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            out += line.substr(0, eq + 1);
            out += redactValue(line.substr(0, eq), line.substr(eq + 1));
        } else {
            out += line;
        }
        if (cr)
            out += '\r';
        if (end == std::string_view::npos)
            break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

std::string redactUrlCommand(std::string_view command) {
    std::string prefix, body;
    if (!decodeRedactCommand(command, prefix, body))
        return std::string(command);
    return prefix + encodeRedactText(redactBody(body));
}

std::string redactCommandLine(std::string_view commandLine) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t end = commandLine.find(' ', pos);
        out += redactCommandToken(
            commandLine.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos)
            return out;
        out += ' ';
        pos = end + 1;
    }
}

}  // namespace qtutil

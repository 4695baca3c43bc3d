#include "core/Redact.h"

#include "core/Base64.h"

namespace launchet {

namespace {

bool DecodeSilently(std::string_view command, std::string& prefix, std::string& body) {
    size_t colon = command.find(':');
    if (colon == std::string_view::npos)
        return false;
    prefix = std::string(command.substr(0, colon + 1));
    body = DecodeText(command.substr(colon + 1));
    return !body.empty() && body[0] == '-';
}

// A "key=value" token is judged by its key first: its value may hold ':' and Base64 that would
// pass for a URL command. A URL command's '=' (Base64 padding) comes after its ':'.
std::string RedactToken(std::string_view token) {
    const size_t eq = token.find('=');
    const bool keyValue =
        eq != std::string_view::npos && token.substr(0, eq).find(':') == std::string_view::npos;
    std::string prefix, body;
    if (!keyValue && DecodeSilently(token, prefix, body))
        return prefix + EncodeText(RedactBody(body));
    if (eq == std::string_view::npos)
        return std::string(token);
    return std::string(token.substr(0, eq + 1)) + RedactValue(token.substr(0, eq), token.substr(eq + 1));
}

}  // namespace

bool IsSecretKey(std::string_view key) {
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

std::string RedactValue(std::string_view key, std::string_view value) {
    if (value.empty())
        return std::string();
    if (IsSecretKey(key))
        return kRedacted;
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
        out += kRedacted;
        if (second != std::string_view::npos)
            out += value.substr(second);
        return out;
    }
    std::string prefix, body;
    if (DecodeSilently(value, prefix, body))
        return prefix + EncodeText(RedactBody(body));
    return std::string(value);
}

std::string RedactBody(std::string_view body) {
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
            out += RedactValue(line.substr(0, eq), line.substr(eq + 1));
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

std::string RedactUrlCommand(std::string_view command) {
    std::string prefix, body;
    if (!DecodeSilently(command, prefix, body))
        return std::string(command);
    return prefix + EncodeText(RedactBody(body));
}

std::string RedactCommandLine(std::string_view commandLine) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t end = commandLine.find(' ', pos);
        out += RedactToken(
            commandLine.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos)
            return out;
        out += ' ';
        pos = end + 1;
    }
}

}  // namespace launchet

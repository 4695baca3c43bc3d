#include "win/CommandLine.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    return s;
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ' ';
        const std::string& a = args[i];
        if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string::npos) {
            out += a;
            continue;
        }
        out += '"';
        size_t backslashes = 0;
        for (char c : a) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"')
                out.append(backslashes * 2 + 1, '\\');
            else
                out.append(backslashes, '\\');
            backslashes = 0;
            out += c;
        }
        out.append(backslashes * 2, '\\');
        out += '"';
    }
    return out;
}

std::vector<std::string> CommandLineToArgv(std::string_view text) {
    std::vector<std::string> args;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        std::string arg;
        bool quoted = false;
        while (i < text.size() && (quoted || !IsBlank(text[i]))) {
            size_t backslashes = 0;
            while (i < text.size() && text[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    arg += '"';
                } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    arg += '"';  // "" inside quotes is a literal quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(backslashes, '\\');
                if (i < text.size() && (quoted || !IsBlank(text[i])))
                    arg += text[i++];
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

bool SplitCommandLine(std::string_view commandLine, std::string& program, std::string& parameters) {
    std::string_view rest;
    if (!commandLine.empty() && commandLine.front() == '"') {
        size_t close = commandLine.find('"', 1);
        if (close == std::string_view::npos)
            return false;
        program = std::string(commandLine.substr(1, close - 1));
        rest = commandLine.substr(close + 1);
    } else {
        size_t blank = commandLine.size() > 1 ? commandLine.find(' ', 1) : std::string_view::npos;
        program = std::string(commandLine.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : commandLine.substr(blank);
    }
    parameters = std::string(SkipBlanks(rest));
    return true;
}

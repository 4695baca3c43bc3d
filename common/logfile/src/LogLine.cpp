#include "LogFile/LogLine.h"

#include <cctype>
#include <vector>

namespace vtlog {

namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces whole-word occurrences of each template parameter by its argument.
std::string FillTemplateArguments(std::string name, std::string_view with) {
    std::vector<std::pair<std::string, std::string>> args;
    size_t pos = 0;
    while (pos < with.size()) {
        size_t end = with.find("; ", pos);
        std::string_view item =
            with.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        size_t eq = item.find(" = ");
        if (eq != std::string_view::npos)
            args.emplace_back(std::string(item.substr(0, eq)), std::string(item.substr(eq + 3)));
        if (end == std::string_view::npos)
            break;
        pos = end + 2;
    }
    for (const auto& [param, value] : args) {
        size_t at = 0;
        while ((at = name.find(param, at)) != std::string::npos) {
            bool startOk = at == 0 || !IsIdentChar(name[at - 1]);
            size_t after = at + param.size();
            bool endOk = after >= name.size() || !IsIdentChar(name[after]);
            if (startOk && endOk) {
                name.replace(at, param.size(), value);
                at += value.size();
            } else {
                at = after;
            }
        }
    }
    return name;
}

}  // namespace

std::string FunctionName(std::string_view pretty) {
    std::string_view with;
    size_t withAt = pretty.find(" [with ");
    if (withAt != std::string_view::npos) {
        with = pretty.substr(withAt + 7);
        if (!with.empty() && with.back() == ']')
            with.remove_suffix(1);
        pretty = pretty.substr(0, withAt);
    }
    // The parameter list starts at the first '(' outside template brackets ("operator()" aside, and
    // clang's scope names such as "(anonymous namespace)", which are part of the name).
    int depth = 0;
    size_t paren = std::string_view::npos;
    for (size_t i = 0; i < pretty.size(); ++i) {
        char c = pretty[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0) {
            if (i >= 8 && pretty.substr(i - 8, 8) == "operator" && i + 1 < pretty.size() &&
                pretty[i + 1] == ')') {
                ++i;
                continue;
            }
            size_t close = pretty.find(')', i);
            if (pretty.substr(i).starts_with("(anonymous ") && close != std::string_view::npos) {
                i = close;
                continue;
            }
            paren = i;
            break;
        }
    }
    std::string_view head = pretty.substr(0, paren);
    // The name is the last blank-separated word outside template brackets and scope names (the
    // return type goes).
    depth = 0;
    size_t start = 0;
    for (size_t i = head.size(); i-- > 0;) {
        char c = head[i];
        if (c == '>' || c == ')')
            ++depth;
        else if ((c == '<' || c == '(') && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    std::string name(head.substr(start));
    while (!name.empty() && (name.front() == '*' || name.front() == '&'))
        name.erase(0, 1);
    if (!with.empty())
        name = FillTemplateArguments(std::move(name), with);
    return name;
}

std::string_view GetFileNameOfPath(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string LevelledText(std::string_view function, std::string_view file, int line, int severity,
                         std::string_view message) {
    std::string text;
    std::string lineText = std::to_string(line);
    std::string_view word = LevelWord(severity);
    text.reserve(function.size() + file.size() + lineText.size() + word.size() + message.size() + 8);
    text.append(function).append("(").append(file).append(":").append(lineText).append(") - [");
    text.append(word).append("]").append(message);
    return text;
}

std::string TraceText(std::string_view function, std::string_view file, int line, std::string_view what) {
    std::string text = "[";
    text.append(function).append("](").append(file).append(":").append(std::to_string(line));
    text.append(") - [method]").append(what);
    return text;
}

void WriteLevelled(std::string_view function, std::string_view file, int line, int severity,
                   std::string_view message) {
    if (!IsLogLevelOn(severity))
        return;
    CLogFile::GetInstance()->WriteLine(LevelledText(function, file, line, severity, message));
}

}  // namespace vtlog

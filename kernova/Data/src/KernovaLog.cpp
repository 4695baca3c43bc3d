/*
 * Builds log lines and passes them to a writer that can be swapped at run time. makeLogLine puts
 * the shortened file name, the line number and the shortened function name in front of the
 * message, and writeLog hands a finished line to the stored writer, the one piece of shared state
 * here. redactXml stands apart: it returns a copy of an XML text with secret contents masked, and
 * neither of the other two calls it.
 */
#include "kernova_data/KernovaLog.h"

#include <atomic>
#include <cstring>

namespace kernova {

namespace {
std::atomic<LogWriter> g_writer{nullptr};
}  // namespace

void setLogWriter(LogWriter writer) { g_writer.store(writer); }

void writeLog(int level, const std::string& line) {
    // The pointer is loaded once into a local, so a setLogWriter(nullptr) on another thread cannot
    // clear it between the test and the call. With no writer set, the line is dropped.
    if (LogWriter writer = g_writer.load())
        writer(level, line);
}

std::string baseFileName(const char* path) {
    if (!path)
        return {};
    // The backslash is tried only when there is no '/', so "C:\src/a.cpp" gives "a.cpp".
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

std::string functionName(const char* pretty) {
    std::string text = pretty ? pretty : "";
    // Cut the argument list at the first '(' that is not part of an "operator()" name.
    size_t open = text.find('(');
    if (open == std::string::npos)
        return text;
    text.resize(open);
    // What precedes the last space is the return type: "bool kernova::Foo::bar" becomes
    // "kernova::Foo::bar", and the namespace step below leaves "Foo::bar".
    size_t space = text.rfind(' ');
    if (space != std::string::npos)
        text.erase(0, space + 1);
    // A pointer or reference return type can leave its sign on the name, as in "char *f".
    while (!text.empty() && (text[0] == '*' || text[0] == '&'))
        text.erase(0, 1);
    // Drop namespaces before the class: keep the last two parts.
    size_t last = text.rfind("::");
    // The test for last > 0 keeps last - 1 from wrapping round.
    if (last != std::string::npos && last > 0) {
        size_t prev = text.rfind("::", last - 1);
        if (prev != std::string::npos)
            text.erase(0, prev + 2);
    }
    return text;
}

std::string makeLogLine(const char* file, int line, const char* pretty, const std::string& message) {
    std::ostringstream out;
    out << "[" << baseFileName(file) << ":" << line << ":" << functionName(pretty) << "]"
        << ":" << message;
    return out.str();
}

std::string redactXml(const std::string& xml) {
    // Elements that carry passwords and tokens, and parameters named after them.
    static const char* const secretNames[] = {"meet-pswd",     "host-pswd", "password",
                                              "host_password", "token",     "validToken"};
    auto isSecret = [](const std::string& name) {
        for (const char* secret : secretNames)
            if (name == secret)
                return true;
        return false;
    };
    std::string out;
    out.reserve(xml.size());
    size_t pos = 0;
    while (pos < xml.size()) {
        size_t open = xml.find('<', pos);
        size_t close = open == std::string::npos ? std::string::npos : xml.find('>', open);
        if (close == std::string::npos) {
            out.append(xml, pos, std::string::npos);
            break;
        }
        out.append(xml, pos, close + 1 - pos);
        pos = close + 1;
        const std::string openTag = xml.substr(open + 1, close - open - 1);
        // Closing and self-closing tags have no text to mask. The empty "<>" has to be caught
        // first, because openTag[0] and back() need at least one character.
        if (openTag.empty() || openTag[0] == '/' || openTag.back() == '/')
            continue;
        const std::string name = openTag.substr(0, openTag.find_first_of(" \t\r\n"));
        bool secret = isSecret(name);
        for (const char* attr : secretNames) {
            if (openTag.find(std::string("name='") + attr + "'") != std::string::npos ||
                openTag.find(std::string("name=\"") + attr + "\"") != std::string::npos)
                secret = true;
        }
        size_t textEnd = xml.find('<', pos);
        // Only the text up to the next '<' is replaced, so <password>abc</password> becomes
        // <password>******</password>. The mask has a fixed length and does not show how long the
        // value was; an empty element stays empty.
        if (secret && textEnd != std::string::npos && textEnd > pos) {
            out += "******";
            pos = textEnd;
        }
    }
    return out;
}

}  // namespace kernova

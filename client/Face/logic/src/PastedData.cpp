#include "FaceLogic/PastedData.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "win/Text.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// The lines of a text when every non-empty one is a "file:" address; empty otherwise.
std::vector<std::string> FileUriLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty())
            continue;
        if (!StartsWithNoCase(line, "file:"))
            return {};
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string LocalPathOfFileUri(const std::string& uri) {
    std::string rest;
    if (StartsWithNoCase(uri, "file://localhost/"))
        rest = uri.substr(16);
    else if (StartsWithNoCase(uri, "file:///"))
        rest = uri.substr(7);
    else
        return std::string();
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '?' || rest[i] == '#')
            break;
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int hi = i + 2 < rest.size() ? HexDigitValue(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigitValue(rest[i + 2]) : -1;
        if (lo < 0)
            return std::string();
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0')
            return std::string();
        path += c;
        i += 2;
    }
    return path;
}

std::vector<std::string> RegularFilesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::u8path(path), ec))
            files.push_back(path);
    }
    return files;
}

stPasteDecision DecidePaste(const stPastedData& data) {
    stPasteDecision decision;
    if (data.ownBlock) {
        decision.kind = PasteKind::OwnBlock;
        return decision;
    }
    if (data.pictureCodes) {
        decision.kind = PasteKind::PictureCodes;
        return decision;
    }
    const bool listed = !data.urls.empty();
    std::vector<std::string> uris = listed ? data.urls : FileUriLines(data.text);
    std::vector<std::string> paths;
    for (const std::string& uri : uris)
        if (std::string path = LocalPathOfFileUri(uri); !path.empty())
            paths.push_back(std::move(path));
    const bool offeredFiles = listed && !paths.empty();
    decision.files = RegularFilesOf(paths);
    if (!decision.files.empty()) {
        decision.kind = PasteKind::Files;
        return decision;
    }
    if (offeredFiles) {
        decision.kind = PasteKind::Nothing;
        return decision;
    }
    // Office programs offer a picture of copied text beside the text: the text is what was meant.
    if (data.image && (!data.hasText || Trimmed(data.text).empty())) {
        decision.kind = PasteKind::Picture;
        return decision;
    }
    decision.kind = data.hasText || !data.urls.empty() ? PasteKind::Text : PasteKind::Nothing;
    return decision;
}

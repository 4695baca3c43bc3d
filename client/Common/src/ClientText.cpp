#include "Common/ClientText.h"

#include <algorithm>
#include <cctype>

std::string MakeReliableNoticeName(const std::string& name) { return "relnotice." + name; }

std::string StripAfterHash(const std::string& text) {
    size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0)
        return text;
    return text.substr(0, hash);
}

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '{' || c == '<')
            out += c;
        out += c;
    }
    return out;
}

std::string EscapeRtf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

bool ContainsFaceCode(const std::string& text, const std::function<bool(int)>& isKnownFace) {
    // /s["<id>"] and /c["<path>"], as the chat input writes them.
    size_t pos = 0;
    while ((pos = text.find('/', pos)) != std::string::npos) {
        if (pos + 1 >= text.size()) {
            return false;
        }
        char kind = text[pos + 1];
        if ((kind == 's' || kind == 'c') && text.compare(pos + 2, 2, "[\"") == 0) {
            size_t start = pos + 4;
            size_t end = text.find("\"]", start);
            if (end == std::string::npos)
                return false;
            std::string body = text.substr(start, end - start);
            if (kind == 'c' && !body.empty())
                return true;
            if (kind == 's' && !body.empty() && body.size() < 10 &&
                std::all_of(body.begin(), body.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                if (isKnownFace && isKnownFace(std::stoi(body)))
                    return true;
            }
        }
        ++pos;
    }
    return false;
}

std::string GetChannelId() { return "guanwang"; }

std::vector<std::string> AreaTextPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i <= text.size() && pieces.size() < 4; ++i) {
        if (i == text.size() || text[i] == '@' || text[i] == '/') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += text[i];
        }
    }
    return pieces;
}

std::string RoomDepartmentId(const std::string& roomJid, const std::string& domain) {
    const size_t p = roomJid.find("@conference." + domain);
    // two characters on each side of the id: a shorter local part holds none
    if (p == std::string::npos || p <= 4)
        return std::string();
    return roomJid.substr(2, p - 4);
}

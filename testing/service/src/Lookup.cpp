#include "Lookup.h"

#include <cctype>

#include "Crypto.h"

namespace vt::svc {
namespace {

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Server(const ServerAddr& a) {
    return "{\"ip\":" + JsonString(a.host) + ",\"port\":" + std::to_string(a.port) + "}";
}

// Reads a text left to right against the expected form.
struct Cursor {
    const std::string& s;
    size_t pos = 0;
    bool Lit(const std::string& lit) {
        if (s.compare(pos, lit.size(), lit) != 0)
            return false;
        pos += lit.size();
        return true;
    }
    bool Digits(std::string& out) {
        size_t start = pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
            ++pos;
        out = s.substr(start, pos - start);
        return !out.empty();
    }
    bool Number(std::string& out) {
        bool minus = pos < s.size() && s[pos] == '-';
        pos += minus;
        if (!Digits(out))
            return false;
        if (minus)
            out = "-" + out;
        return true;
    }
    bool AtEnd() const { return pos == s.size(); }
};

}  // namespace

LookupRequest ReadLookupRequest(const std::string& raw) {
    LookupRequest r;
    r.raw = raw;
    if (raw.empty() || raw.back() != '\n')
        return r;
    std::string body = raw.substr(0, raw.size() - 1);
    size_t brace = body.rfind('}');
    if (brace == std::string::npos)
        return r;
    r.json = body.substr(0, brace + 1);
    r.checksum = body.substr(brace + 1);
    r.checksumOk = r.checksum == Md5Hex(r.json);
    Cursor c{r.json};
    std::string stamp, area, v1, v2, v3, v4;
    if (c.Lit(R"({"sessionid":"Veltis_WINPC_)") && c.Digits(stamp) && stamp.size() == 14 &&
        c.Lit(R"(","action":"cgetServer","areanum":)") && c.Number(area) && c.Lit(R"(,"version":")") &&
        c.Digits(v1) && c.Lit(".") && c.Digits(v2) && c.Lit(".") && c.Digits(v3) && c.Lit(".") &&
        c.Digits(v4) && c.Lit(R"(","app":"Veltis"})") && c.AtEnd() && area.size() < 18) {
        r.formOk = true;
        r.sessionid = "Veltis_WINPC_" + stamp;
        r.areanum = std::stoll(area);
        r.version = v1 + "." + v2 + "." + v3 + "." + v4;
        r.app = "Veltis";
    }
    return r;
}

std::string LookupReplyJson(const std::string& sessionid, const std::vector<ServerAddr>& loginServers,
                            const std::optional<ServerAddr>& fileServer) {
    std::string json =
        "{\"action\":\"cgetServer\",\"sessionid\":" + JsonString(sessionid) + ",\"loginserver\":[";
    for (size_t i = 0; i < loginServers.size(); ++i)
        json += (i ? "," : "") + Server(loginServers[i]);
    json += "]";
    if (fileServer)
        json += ",\"fileserver\":" + Server(*fileServer);
    return json + "}";
}

std::optional<std::string> LookupDatagram(const LookupReply& reply, const std::string& json) {
    const std::string lf = reply.lineFeed ? "\n" : "";
    switch (reply.kind) {
    case LookupReply::Kind::Silent: return std::nullopt;
    case LookupReply::Kind::Raw: return reply.text;
    case LookupReply::Kind::Json: return reply.text + Md5Hex(reply.text) + lf;
    case LookupReply::Kind::BadChecksum: {
        std::string sum = Md5Hex(json);
        sum[0] = sum[0] == '0' ? '1' : '0';
        return json + sum + lf;
    }
    case LookupReply::Kind::UpperChecksum: {
        std::string sum = Md5Hex(json);
        for (char& c : sum)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return json + sum + lf;
    }
    case LookupReply::Kind::Oversize: {
        std::string head = json.substr(0, json.size() - 1) + ",\"pad\":\"";
        size_t fixed = head.size() + 2 + 32 + lf.size();
        std::string padded = head + std::string(reply.size > fixed ? reply.size - fixed : 0, 'x') + "\"}";
        return padded + Md5Hex(padded) + lf;
    }
    case LookupReply::Kind::Normal: break;
    }
    return json + Md5Hex(json) + lf;
}

}  // namespace vt::svc

#include "Handshake.h"

#include "Crypto.h"
#include "XmlText.h"

namespace vt::svc {

std::vector<std::string> SplitParams(const std::string& commaList) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        size_t comma = commaList.find(',', pos);
        out.push_back(commaList.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos)
            return out;
        pos = comma + 1;
    }
}

std::string ChallengeXml(const std::string& keyBody, const std::string& needParams,
                         const std::optional<std::string>& tType) {
    std::string inner = TextElement("s-pkey", keyBody) + TextElement("need-params", needParams);
    if (tType)
        inner += TextElement("t-type", *tType);
    return Element("token-challenge", {}, inner);
}

std::string ExpectedTokenPlain(const std::string& tType, const std::vector<std::string>& names,
                               const std::string& login, const std::string& password) {
    std::string params;
    for (const std::string& n : names) {
        if (n == "res")
            params += TextElement("res", "pc_win");
        else if (n == "tel" || n == "jid")
            params += TextElement(n, login);
        else if (n == "pwd" || n == "ver" || n == "code")
            params += TextElement(n, password);
    }
    return TextElement("t-type", tType) + Element("params", {}, params);
}

std::string TokenPlain(const std::string& token, const std::string& fullJid, const std::string& sequenceId) {
    return "<token>" + token + "</token><jid>" + fullJid + "</jid><sequence-id>" + sequenceId +
           "</sequence-id>";
}

std::optional<std::string> AuthSign(const std::vector<XmlChild>& children, const std::string& token) {
    auto find = [&](const char* name) -> const std::string* {
        for (const XmlChild& c : children)
            if (c.name == name)
                return &c.raw;
        return nullptr;
    };
    const std::string* device = find("device-token");
    const std::string* jid = find("jid");
    const std::string* seq = find("sequence-id");
    const std::string* version = find("version-info");
    if (!device || !jid || !seq || !version)
        return std::nullopt;
    return Md5Hex(*device + *jid + *seq + *version + "<token>" + token + "</token>");
}

std::string HandshakeError(const std::string& name, const std::string& code) {
    return Element(name, {{"type", "error"}}, Element("error", {{"code", code}}, ""));
}

}  // namespace vt::svc

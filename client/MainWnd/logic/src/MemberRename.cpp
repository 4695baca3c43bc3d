#include "MainWndLogic/MemberRename.h"

#include "Records/MemberRecords.h"

std::string MemberKeyJid(const stMemberSummary& member, const std::string& domain) {
    if (member.jid == "sec.z")
        return member.jid;
    const std::string bare = member.jid.substr(0, member.jid.find('/'));
    if (bare.find('@') == std::string::npos)
        return std::to_string(member.profileid) + "@" + domain;
    return bare;
}

std::optional<std::string> RenamedJumpText(const std::string& text, const std::string& name) {
    const size_t at = text.find(" : ");
    if (at == std::string::npos)
        return std::nullopt;
    return name + text.substr(at);
}

#include "OrgLogic/MemberCard.h"

#include "Common/Age.h"

std::vector<std::string> SplitRegion(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && parts.size() < 4)
            parts.push_back(part);
        part.clear();
    };
    for (char c : path) {
        if (c == '@' || c == '/')
            flush();
        else
            part += c;
    }
    flush();
    return parts;
}

std::string HometownText(const std::string& hometown) {
    std::string text;
    for (const std::string& part : SplitRegion(hometown))
        text += part + " ";
    return text;
}

stCardAddress CardAddress(const std::string& address) {
    stCardAddress out;
    const std::vector<std::string> parts = SplitRegion(address);
    if (parts.empty())
        return out;
    const std::string& first = parts[0];
    size_t areaParts = 3;
    if (first == "香港" || first == "澳门" || first == "台湾" || first == "钓鱼岛") {
        out.area = first;
        if (parts.size() > 1)
            out.address = parts[1];
        return out;
    }
    if (first == "北京市" || first == "上海市" || first == "天津市" || first == "重庆市")
        areaParts = 2;
    for (size_t i = 0; i < areaParts && i < parts.size(); ++i)
        out.area += parts[i] + " ";
    if (parts.size() > areaParts)
        out.address = parts[areaParts];
    return out;
}

std::string AgeText(const std::string& birthday) {
    return std::to_string(GetAgeFromBirthday(birthday)) + "岁";
}

std::string SexImage(int gender) {
    return gender == 1 ? "file='info/male.png' source='0,0,20,19'"
                       : "file='info/female.png' source='0,0,20,19'";
}

namespace {

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool IsParentOnly(const std::string& identity) { return Has(identity, "家长") && !Has(identity, "老师"); }

}  // namespace

OrgItemKind ItemKindOf(int orgType, const std::string& identity) {
    switch (orgType) {
    case OrgType::Company:
    case 6: return OrgItemKind::Company;
    case OrgType::School:
        if (Has(identity, "老师"))
            return OrgItemKind::Teacher;
        return Has(identity, "家长") ? OrgItemKind::Parent : OrgItemKind::Other;
    case OrgType::Family: return OrgItemKind::Family;
    default: return OrgItemKind::Other;
    }
}

std::string MaskTail(const std::string& text) {
    if (text.size() < 4)
        return "****";
    return text.substr(0, text.size() - 4) + "****";
}

std::string OfficeTelText(const stMemberOrg& membership, const std::string& ownProfileId,
                          const stMemberOrg* ownInOrg) {
    const bool mask = std::to_string(membership.profileid) != ownProfileId &&
                      IsParentOnly(membership.identityname) && ownInOrg &&
                      IsParentOnly(ownInOrg->identityname);
    return mask ? MaskTail(membership.telnumber) : membership.telnumber;
}

std::vector<std::shared_ptr<stMemberDept>> OrderedDeptLinks(
    const std::vector<std::shared_ptr<stMemberDept>>& links, int64_t orgId) {
    std::vector<std::shared_ptr<stMemberDept>> out;
    for (const auto& link : links) {
        if (!link || link->orgid != orgId)
            continue;
        if (link->deptType == DeptLinkType::Primary)
            out.insert(out.begin(), link);
        else
            out.push_back(link);
    }
    return out;
}

std::string ProfileIdOfDetail(const stDetailMembers& detail) {
    if (detail.member)
        return std::to_string(detail.member->profileid);
    if (!detail.memberOrgs.empty() && detail.memberOrgs.front())
        return std::to_string(detail.memberOrgs.front()->profileid);
    if (!detail.memberDepts.empty() && detail.memberDepts.front())
        return std::to_string(detail.memberDepts.front()->profileid);
    return std::string();
}

stAddFriendButton AddFriendButtonFor(const std::string& jid, const std::string& idText, bool contact,
                                     const std::string& domain, bool requested) {
    stAddFriendButton out;
    if (jid == "sec.z" || contact)
        return out;
    out.visible = true;
    out.userData = idText + "@" + domain;
    out.pending = requested;
    return out;
}

// Records of the contacts tests.
#pragma once

#include <memory>
#include <string>

#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "Services/ContactService.h"

inline std::shared_ptr<stFriendInfo> Friend(int64_t id, const std::string& name, int flag = 0,
                                            const std::string& pinyin = "") {
    auto f = std::make_shared<stFriendInfo>();
    f->profileid = id;
    f->jid = std::to_string(id) + "@z";
    f->name = name;
    f->phoneticize = pinyin;
    f->flag = flag;
    return f;
}

inline std::shared_ptr<stPhoneContactStruct> PhoneContact(const std::string& luid, const std::string& name,
                                                          const std::string& match = "", int flag = 0) {
    auto c = std::make_shared<stPhoneContactStruct>();
    c->luid = luid;
    c->name = name;
    c->detailInfo = "card-" + luid;
    c->primaryProfileID = match;
    c->flag = flag;
    return c;
}

inline std::shared_ptr<stMemberSummary> Member(int64_t id, const std::string& name,
                                               const std::string& mobile = "") {
    auto m = std::make_shared<stMemberSummary>();
    m->profileid = id;
    m->jid = std::to_string(id) + "@z";
    m->name = name;
    m->mobile = mobile;
    return m;
}

inline stContactCard PhoneCard(std::initializer_list<std::string> numbers) {
    stContactCard card;
    for (const std::string& n : numbers)
        card.entries[stContactCard::kPhone].emplace_back("", n);
    return card;
}

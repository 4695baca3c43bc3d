// The contact card of the phone contacts page: name, company, role and the entries by kind.
#pragma once

#include <gloox/taghandler.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CPhoneContactParser : public gloox::TagHandler {
public:
    enum { kOther = 0, kMobile = 1, kEmail = 2, kAddress = 3 };

    explicit CPhoneContactParser(const std::string& card);
    ~CPhoneContactParser() override = default;

    void handleTag(gloox::Tag* tag) override;

    std::string name, company, role;
    // kind -> (description, value) in card order
    std::map<int, std::vector<std::pair<std::string, std::string>>> entries;
};

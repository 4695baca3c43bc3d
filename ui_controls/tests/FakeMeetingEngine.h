// A meeting engine whose answers the test sets; counts the queries.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui_controls/MeetingEngine.h"

// The fields are read on each call, so a test can change an answer between two calls.
class FakeMemberManager : public ui_controls::IMemberManager {
public:
    short localTermId() const override { return termId; }
    std::string meetingOption(const std::string& key) const override {
        // Counted before the lookup, so a key that is not set counts too.
        ++optionQueries;
        auto it = options.find(key);
        return it == options.end() ? std::string() : it->second;
    }
    bool hasHostRight() const override { return host; }

    short termId = 7;
    std::map<std::string, std::string> options;
    bool host = false;
    // Mutable because the const meetingOption increments it.
    mutable int optionQueries = 0;
};

class FakeMeetingEngine : public ui_controls::MeetingEngine {
public:
    ui_controls::IMemberManager* memberManager() override { return members.get(); }
    bool isFreeSync() const override { return freeSync; }

    // Null until a test assigns it, so a new engine has no member manager. The engine owns it, and
    // pointers from memberManager() end with it.
    std::unique_ptr<FakeMemberManager> members;
    bool freeSync = false;
};

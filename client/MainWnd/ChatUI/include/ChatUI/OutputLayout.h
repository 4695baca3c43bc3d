// The message list of a chat page ("richeditOutputMsg"): a vertical layout that puts time items
// between messages far apart in time, keeping the time each shows, and refreshes the avatars of
// one user's messages (the page's history paging is the conversation model's). UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Common/IClientCore.h"
#include "Records/MessageStruct.h"
#include "dui/UIlib.h"

class COutputLayout : public DuiLib::CVerticalLayoutUI {
public:
    static constexpr char kTimeItemName[] = "__TimeItem";

    COutputLayout() = default;
    ~COutputLayout() override;
    const char* GetClass() const override;

    // Adds a time item before the message when it is two minutes or more away from the nearest
    // one (the first one with atTop, the last one otherwise) or when forced; true when one was added.
    bool AddTimeTip(const CMessageStruct& msg, bool atTop, bool force);
    // The time a time item of the list shows; none for any other control.
    std::optional<int64_t> TimeOf(const DuiLib::CControlUI* item) const;
    // The first of the list's own elements named stanzaId (a message's element carries its stanza
    // id as its name), without looking into the elements' parts; null for an empty id.
    DuiLib::CControlUI* FindMessage(const std::string& stanzaId) const;
    // The message element (a direct child of a message list) holding control, or null.
    static DuiLib::CControlUI* ElementHolding(DuiLib::CControlUI* control);
    // The user's messages (elements whose user data is request.ownerKey) show request.extra.
    void RefreshUserAvatar(const stAvatarRequest& request);
    // The avatars of the user's messages (elements whose user data is key) get the image attribute.
    void SetUserAvatarImage(const std::string& key, const std::string& image);

    // A time item that goes takes its time with it.
    bool Remove(DuiLib::CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

private:
    std::map<const DuiLib::CControlUI*, int64_t> m_timeTips;  // the time items' times
};

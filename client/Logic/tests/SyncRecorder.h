// A window that takes what the sync, notice, contact and assistant managers post, for their
// tests. Made the main window of a CoreTest by SyncTestBase.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "testing/CoreFixture.h"
#include "Records/MemberRecords.h"

namespace coretest {

struct SyncSeen {
    UINT msg = 0;
    WPARAM w = 0;  // only of messages without a payload
    LPARAM l = 0;
    std::vector<std::shared_ptr<stReliableNotice>> notices;
    std::vector<std::shared_ptr<stPhoneContactStruct>> phones;
    std::vector<std::shared_ptr<stFriendInfo>> friends;
    std::map<std::string, int> states;
    std::string text;  // notice id, error code
    std::string reader;
    std::shared_ptr<stMemberDetailInfo> member;
};

class SyncRecorder : public RecorderWnd<SyncSeen> {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        Seen s;
        s.msg = msg;
        s.w = w;
        s.l = l;
        switch (msg) {
        case MSG_RELNOTICE_SENT: Take<MSG_RELNOTICE_SENT>(w, s.notices); break;
        case MSG_RELNOTICE_RECEIVED: Take<MSG_RELNOTICE_RECEIVED>(w, s.notices); break;
        case MSG_RELNOTICE_HISTORY: Take<MSG_RELNOTICE_HISTORY>(w, s.notices); break;
        case MSG_PHONE_CONTACTS_RESULT: Take<MSG_PHONE_CONTACTS_RESULT>(w, s.phones); break;
        case MSG_FRIENDS_RESULT: Take<MSG_FRIENDS_RESULT>(w, s.friends); break;
        case MSG_RELNOTICE_READ:
            if (auto p = TakeMessagePayload<MSG_RELNOTICE_READ>(w)) {
                s.text = p->noticeId;
                s.reader = p->reader;
            }
            break;
        case MSG_RELNOTICE_RECEIVER_STATES:
            if (auto p = TakeMessagePayload<MSG_RELNOTICE_RECEIVER_STATES>(w)) {
                s.text = p->noticeId;
                s.states = p->states;
            }
            break;
        case MSG_CONTACT_RESULT:
            if (auto p = TakeMessagePayload<MSG_CONTACT_RESULT>(w))
                s.text = *p;
            break;
        case MSG_SECRETARY_CONFIG:
            if (auto p = TakeMessagePayload<MSG_SECRETARY_CONFIG>(w))
                s.member = std::move(p);
            break;
        default: break;
        }
        Record(std::move(s));
        return 0;
    }

private:
    template <UINT Msg, class List>
    static void Take(WPARAM w, List& into) {
        if (auto p = TakeMessagePayload<Msg>(w))
            into = *p;
    }
};

// A CoreTest whose main window is a SyncRecorder.
class SyncTestBase : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        notify->SetMainWnd(sync.hwnd);
        notify->AddWnd(sync.hwnd);
    }
    CDataMgr& Store() { return *CDataMgr::GetInstance(); }
    // The IQs or messages the client sent with a child (name, xmlns), in order.
    std::vector<std::shared_ptr<const gloox::Tag>> Sent(const std::string& child, const std::string& xmlns) {
        std::vector<std::shared_ptr<const gloox::Tag>> out;
        for (const vt::svc::Received& r : svc.AllReceived())
            if (r.tag && r.tag->findChild(child, "xmlns", xmlns))
                out.push_back(r.tag);
        return out;
    }

    SyncRecorder sync;
};

}  // namespace coretest

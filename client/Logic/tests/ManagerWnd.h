// A window that takes the payloads the room, service and configuration managers post, for the
// manager tests. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "Common/MsgPayloads.h"
#include "Records/RoomRecords.h"
#include "win/MessagePayload.h"

class ManagerWnd : public IWindowProc {
public:
    ManagerWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~ManagerWnd() override { DestroyWindowHandle(hwnd); }

    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        ++count[msg];
        lParams[msg] = l;
        switch (msg) {
        case MSG_ROOM_MEMBER_RESULT:
            if (auto p = TakeMessagePayload<MSG_ROOM_MEMBER_RESULT>(w))
                rooms = *p;
            break;
        case MSG_ROOM_PAGE_REFRESH:
            if (auto p = TakeMessagePayload<MSG_ROOM_PAGE_REFRESH>(w))
                members = *p;
            break;
        case MSG_ROOM_CHANGE:
        case MSG_ROOM_MENTION_ALL_COUNT:
        case MSG_SYSTEM_CONFIG_VALUES: {
            std::unique_ptr<std::string> p = msg == MSG_ROOM_CHANGE ? TakeMessagePayload<MSG_ROOM_CHANGE>(w)
                                             : msg == MSG_ROOM_MENTION_ALL_COUNT
                                                 ? TakeMessagePayload<MSG_ROOM_MENTION_ALL_COUNT>(w)
                                                 : TakeMessagePayload<MSG_SYSTEM_CONFIG_VALUES>(w);
            texts[msg] = p ? *p : std::string("(none)");
            break;
        }
        case MSG_ROOM_MEMBER_LIST_CHANGED:
        case MSG_ROOM_CONFIG_CHANGED: {
            auto p = msg == MSG_ROOM_CONFIG_CHANGED ? TakeMessagePayload<MSG_ROOM_CONFIG_CHANGED>(w)
                                                    : TakeMessagePayload<MSG_ROOM_MEMBER_LIST_CHANGED>(w);
            if (p)
                configs[msg] = *p;
            break;
        }
        case MSG_ROOM_OWNER_TRANSFERRED:
            if (auto p = TakeMessagePayload<MSG_ROOM_OWNER_TRANSFERRED>(w))
                texts[msg] = p->first + "|" + p->second;
            break;
        default: break;
        }
        return 0;
    }
    int Count(UINT msg) { return count[msg]; }

    QObject context;
    HWND hwnd = nullptr;
    std::map<UINT, int> count;
    std::map<UINT, LPARAM> lParams;
    std::map<UINT, std::string> texts;
    std::map<UINT, stMUCRoomConfig> configs;
    std::vector<std::shared_ptr<stMUCRoomInfo>> rooms;
    stMUCRoomMembers members;
};

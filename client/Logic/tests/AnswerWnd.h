// A window that takes the upgrade and call-back answers the core posts to it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Common/MsgPayloads.h"
#include "Records/UpgradeInfo.h"

namespace coretest {

// Turns each message it handles into an Answer and files it under its message number. The mutex
// guards byMessage, which tests read through Of().
class AnswerWnd : public IWindowProc {
public:
    struct Answer {
        UINT msg = 0;
        std::optional<stUpgradeInfo> upgrade;  // 0x9015 with a record
        // Stays -1 when the message came without a payload or is of a kind that has no code.
        int code = -1;                         // 0x9101, 0xA125
        std::string text;
    };

    AnswerWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~AnswerWnd() override { DestroyWindowHandle(hwnd); }

    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        Answer a;
        a.msg = msg;
        if (msg == MSG_UPGRADE_RESULT) {
            // An answer without a record is still filed, with upgrade left empty, so a test can
            // tell it from no answer at all.
            if (auto p = TakeMessagePayload<MSG_UPGRADE_RESULT>(w))
                a.upgrade = *p;
        } else if (msg == MSG_CALL_REQUEST_RESULT || msg == MSG_CALL_CANCEL_RESULT) {
            auto p = msg == MSG_CALL_REQUEST_RESULT ? TakeMessagePayload<MSG_CALL_REQUEST_RESULT>(w)
                                                    : TakeMessagePayload<MSG_CALL_CANCEL_RESULT>(w);
            if (p) {
                a.code = p->code;
                a.text = p->text;
            }
            // With code 5 in the payload, an lParam of 5 leaves 5 and an lParam of 4 turns it into
            // -2. Without a payload the comparison is against -1.
            if (static_cast<int>(l) != a.code)
                a.code = -2;  // lParam must repeat the code
        } else if (msg != MSG_UPGRADE_NOT_SENT) {
            // Other messages are dropped here; MSG_UPGRADE_NOT_SENT falls through and is filed
            // with its number alone.
            return 0;
        }
        std::lock_guard lock(mutex);
        byMessage[msg].push_back(std::move(a));
        return 0;
    }
    // In the order they came.
    std::vector<Answer> Of(UINT msg) {
        std::lock_guard lock(mutex);
        // Returns a copy, so the caller can go through it without the lock; a number not seen yet
        // gives an empty list.
        return byMessage[msg];
    }

    QObject context;
    HWND hwnd = nullptr;
    std::mutex mutex;
    std::map<UINT, std::vector<Answer>> byMessage;
};

}  // namespace coretest

// The dialogs and neighbours the member actions reach: modal message and input boxes, the text
// tip, the shell's actions and the other folders' windows. The members page implements it with the
// kit's boxes; tests answer and record. GUI thread; the boxes run modally.
#pragma once

#include <QString>

namespace confera_members {

// The message boxes' buttons, as the kit numbers them.
enum DialogButton { kButtonOk = 1, kButtonYes = 2, kButtonNo = 4, kButtonClose = 8, kButtonCancel = 16 };

class MemberActionDialogs {
public:
    virtual ~MemberActionDialogs() = default;

    // The button pressed, 0 when the box was closed without one.
    virtual int question(const QString& title, const QString& text, int buttons) = 0;
    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    // A warning whose one "Ok" presses itself after seconds.
    virtual void timedWarning(const QString& title, const QString& text, int seconds) = 0;
    // False when cancelled.
    virtual bool askPassword(const QString& title, const QString& label, QString& text) = 0;
    virtual bool askNickname(const QString& current, QString& text) = 0;
    virtual void showTextTip(const QString& text) = 0;
    virtual void endHelpBubble(int type) = 0;
    // Triggers the shell's member action of id for the member, reaching every receiver of it.
    virtual void triggerMemberAction(int id, short termId) = 0;
    virtual QString memberActionText(int id, short termId) = 0;
    virtual void showMemberStatus(short termId) = 0;
    virtual void openRollCall() = 0;
    virtual void openNotice() = 0;
    virtual void showApplyDemo(short applicant) = 0;
};

}  // namespace confera_members

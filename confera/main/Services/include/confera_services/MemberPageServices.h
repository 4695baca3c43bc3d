// What the members page and its member actions use of the meeting shell and of other window
// folders: engine texts, the shell's actions and member menu, the classroom dialogs, the member
// status window, server notices and the voice-problem watcher. The plug-in sets them once at start
// (module level); an unset entry does nothing (a text entry gives a plain fallback). GUI thread.
#pragma once

#include <functional>

#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;
class VoiceProblemPrompts;

struct MemberPageServices {
    static MemberPageServices& instance();

    // The user text of an engine result code.
    std::function<QString(int code)> errorText;
    // The display names of role bits joined by the separator.
    std::function<QString(int roles, const QString& separator)> rolesText;
    // The shell's member action of id for the member (-1 the local one), refreshed; null when none.
    std::function<QAction*(int id, short termId)> memberAction;
    // The shell's meeting action of id, refreshed; null when none.
    std::function<QAction*(int id)> meetAction;
    // Fills a member's right-click menu.
    std::function<void(QMenu* menu, short termId)> addMemberMenuActions;
    std::function<void(QWidget* parent, short termId)> showMemberStatus;
    std::function<void(QWidget* parent)> openRollCall;
    std::function<void(QWidget* parent)> openNotice;
    // Runs the check-in dialog of another member's roll call modally.
    std::function<void(QWidget* parent, short starter, int seconds)> runCheckIn;
    // Answers another member's roll call without asking (bridge terminals).
    std::function<void()> confirmRollCall;
    std::function<void(const QString& text)> showServerNoticeText;
    std::function<void(int code)> showServerNoticeCode;
    // The watcher, a child of parent (owned through it).
    std::function<VoiceProblemPrompts*(QObject* parent)> makeVoiceProblemPrompts;

    QString errorTextOf(int code) const;
    QString rolesTextOf(int roles, const QString& separator) const;
};

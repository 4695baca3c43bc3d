// What the members page and its member actions use of the meeting shell: role texts, the shell's
// actions, server notices and the voice-problem watcher (engine error texts, the
// classroom dialogs and the member status window have openers of their own). The plug-in sets them
// once at start (module level); an unset entry does nothing (a text entry gives a plain fallback).
// GUI thread.
#pragma once

#include <functional>

#include <QString>

class QAction;
class QObject;
class QWidget;
class VoiceProblemPrompts;

struct MemberPageServices {
    static MemberPageServices& instance();

    // The display names of role bits joined by the separator.
    std::function<QString(int roles, const QString& separator)> rolesText;
    // The shell's member action of id for the member (-1 the local one), refreshed; null when none.
    std::function<QAction*(int id, short termId)> memberAction;
    // The shell's meeting action of id, refreshed; null when none.
    std::function<QAction*(int id)> meetAction;
    std::function<void(const QString& text)> showServerNoticeText;
    std::function<void(int code)> showServerNoticeCode;
    // The watcher, a child of parent (owned through it).
    std::function<VoiceProblemPrompts*(QObject* parent)> makeVoiceProblemPrompts;

    QString rolesTextOf(int roles, const QString& separator) const;
};

// The members page's handling of the engine's member events: one row per shown member (a computer
// member and the telephone member bound to it share one row), the notice of each event handed to
// the main window (UIInterface::showSystemMessage), the role and audio updates of the list, the
// voice tips and the search placeholder. The page connects it to the engine and gives it its list
// and itself. GUI thread (the engine's signals arrive there).
#pragma once

#include <string>

#include <QObject>
#include <QString>

#include "plenova/PlenovaTypes.h"

namespace confera_members {

class MemberPageView;
class MemberRows;
class OpenMicWarning;

class MemberPageLogic : public QObject {
    Q_OBJECT
public:
    // How memberEventText treats an event: a fill or a visibility change (no notice), an entry,
    // a re-entry (no notice).
    enum EventKind { KindSilent = 0, KindEntry = 1, KindReEntry = 2 };

    MemberPageLogic(MemberRows& rows, MemberPageView& view, OpenMicWarning& warning,
                    QObject* parent = nullptr);

    // Connects the login, member and audio managers' signals to the slots below.
    void connectEngine();

    // Adds the member's row (or binds it to its partner's) and, for an entry, hands its notice on.
    void memberEventText(const MemberLocalData* record, EventKind kind);
    // Removes the member's row (a bound partner keeps or gets one). The engine may have dropped
    // the record already: then the record the leave carried stands in.
    void memberLeft(short termId, EventKind kind, const Plenova::Member* leaving = nullptr);
    // Members with an open or requesting microphone.
    static int openMicCount();
    // The search box's placeholder for a member count.
    static QString searchPlaceholder(int count);

    int voiceState() const { return m_voiceState; }

public slots:
    void slot_loginSuccess();
    void systemDroppedSlot();
    void vocStateSlot(int state);
    void loginStateChanged();
    void enteredSlot(short termId, bool reEntered);
    void leftSlot(short termId, const Plenova::Member& member, const std::string& reason);
    void slot_memberVisibleChanged(const MembersMap& members);
    void slot_memberVisibleChanged(short termId, bool visible);
    void actorTypeChangedSlot(short termId, char oldActor, char newActor);
    void memberActorChangedSlot(short operatorId, short fromId, short toId, char actor);
    void nicknameChangedSlot(short operatorId, short termId, const std::string& former);
    void audioStatusSlot(short operatorId, short termId, Plenova::ASTATUS oldStatus,
                         Plenova::ASTATUS newStatus, bool quiet);
    void allAudioCloseSlot(short operatorId);
    void roomStateChangeSlot(bool locked);
    void slot_notifyNetDetectResults(short termId, int level, bool wireless);
    void inputEnergyUpdateSlot(short termId, int energy, int level);
    void slot_updateAppStatus(const Plenova::ShortSeq& added, const Plenova::ShortSeq& removed);
    void slot_VoiceHowling(short termId, bool on);
    void slot_audioSetNotify(short operatorId);
    void rollCallStartSlot(short starter, int seconds);
    void memberCountChanged(int oldCount, int newCount);

private:
    void notice(const QString& text, short termId);
    bool checkBind(const MemberLocalData* record, const MemberLocalData** partner);
    void bindSuccess(const MemberLocalData* record, const MemberLocalData* partner, EventKind kind);
    void balanceLessNotice(const Plenova::Member& left);
    void refreshBoundRow(short termId);

    MemberRows& m_rows;
    MemberPageView& m_view;
    OpenMicWarning& m_warning;
    int m_voiceState = 10;
};

}  // namespace confera_members

// The list of meeting members on the members page: one row per member in a fixed order (the local
// member, hosts, presenters, assistants, members asking to speak or speaking, then the sort key),
// and per row the jobs of its audio, video and telephone buttons. Row widgets exist only for the
// rows in view. The members page feeds it from the engine's member events; the control bar reads
// its jobs. One list per process (current()). GUI thread only.
#pragma once

#include <QHash>
#include <QListWidgetItem>
#include <QPointer>
#include <QTimer>

#include "confera_members_logic/MemberListRules.h"
#include "ui_controls/QWidgetListWidget.h"

struct MemberLocalData;
class MemberListItemWidget;
namespace ui_controls {
class PopupInfoDat;
}

// One row: the member id, a copy of what the order compares, and the row's stored state, pushed
// into a row widget whenever one is bound.
class CListItem : public QListWidgetItem {
public:
    explicit CListItem(short id);
    bool operator<(const QListWidgetItem& other) const override;

    short id = 0;
    confera_members::MemberOrderFacts order;
    int roleIconJob = 0;
    int audioBtnJob = 0;
    bool audioBtnShown = false;
    int voiceLevel = 0;
    int audioIconJob = 0;
    int videoBtnJob = 0;
    bool videoBtnShown = false;
    int videoIconJob = 0;
    int phoneJob = 0;
    int phoneIconJob = 0;
};

class MemberList : public ui_controls::QWidgetListWidget {
    Q_OBJECT
public:
    enum BTN_JOBDEF {
        JOB_NONE = 0,
        JOB_PHONE_ASK = 1,
        JOB_PHONE_CANCEL_ASK = 2,
        JOB_PHONE_ALLOW = 3,
        JOB_PHONE_CLOSE = 4,
        JOB_PHONE_GRANT = 5,
        JOB_HANGUP_TO_PC = 6,
        JOB_HANGUP = 7,
        JOB_PC_ASK = 8,
        JOB_PC_CANCEL_ASK = 9,
        JOB_PC_OPEN = 10,
        JOB_PC_CLOSE = 11,
        JOB_PC_GRANT = 12,
        JOB_TO_PHONE = 13,
        JOB_CAMERA_OPEN = 14,
        JOB_CAMERA_CLOSE = 15,
        JOB_NO_ACTION = 16,
    };
    Q_ENUM(BTN_JOBDEF)

    // Row parts of a row widget.
    enum { PartIcon = 0, PartName = 1, PartPhone = 2, PartAudio = 3, PartVideo = 4, PartNet = 5 };

    static constexpr int kResortDelayMs = 1200;

    explicit MemberList(QWidget* parent = nullptr);
    ~MemberList() override;

    // The list of the process, null when none exists.
    static MemberList* current();

    void addMember(const MemberLocalData* record);
    // The removed item (already deleted: compare it, never use it), null without a row.
    QListWidgetItem* removeMember(short id);
    void clearMembers();
    CListItem* findItem(short id, bool followBound) const;
    MemberListItemWidget* selectMember(short id);
    QWidget* partWidgetOfMember(short id, int part) const;
    QWidget* partWidgetOfItem(QListWidgetItem* item, int part) const;
    short termIdOfItem(QListWidgetItem* item) const;
    short termIdByName(const QString& nickname) const;
    // The row widget of a member's row (following the binding); null while the row is out of view.
    MemberListItemWidget* widgetOfMember(short id) const;

    void updateName(short id);
    void updateRoleIcon(short id);
    void refreshVisibleRoleIcons();
    void updateAudioBtn(short id, bool delayedResort);
    void updateVideoBtn(short id);
    void updateCallBtn(short id);
    void setVoiceLevel(short id, int level);
    void setNetState(short id, int level, bool wireless);
    void refreshMember(short id);
    void refreshAllAudio();
    void refreshAllVideo();

    int audioIconJob(short id) const;
    int calcAudioBtnJob(short id) const;
    static QString jobDefText(int job);
    static QString btnJobTip(int job);

    bool isResortPending() const { return m_resortTimer.isActive(); }

signals:
    void s_countChanged(int oldCount, int newCount);
    void s_audioBtnStateChanged(short id);
    void s_videoBtnStateChanged(short id);
    void s_audioClicked(short id, MemberList::BTN_JOBDEF job);
    void s_videoClicked(short id);
    // kind 2 added, 1 removed, 0 cleared (empty name, id 0).
    void s_memberChanged(const QString& name, short id, int kind);
    void s_enter();
    void s_leave();

public slots:
    void myAudioBtnClicked();
    void myVideoBtnClicked();
    void slot_RowSelChanged(short id, bool selected);
    void slot_audioClicked(short id);
    void slot_videoClicked(short id);
    void slot_callBtnClicked(short id);
    void slot_updatePopInfo(ui_controls::PopupInfoDat& info);
    void askSpeakClicked();
    void resort(bool delayed);
    void resort();
    void slot_itemWidgetNeedCreate(QListWidgetItem* item);
    void slot_widgetItemChanged(QWidget* widget, QListWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupView();
    CListItem* itemOf(short id) const { return m_items.value(id, nullptr); }
    void refreshMemberState(short id);
    void refreshAudioView(CListItem* item);
    void refreshVideoView(CListItem* item);
    void refreshOrderFacts(CListItem* item) const;
    void pushState(MemberListItemWidget* widget, CListItem* item);
    void applyNetState(MemberListItemWidget* widget, short id, int level, bool wireless);
    // Refreshes every row's order copy and the order's context, then sorts.
    void sortNow();
    void endBatch();

    QHash<short, CListItem*> m_items;
    QHash<QString, short> m_names;
    QHash<short, QString> m_nameOf;
    QHash<short, MemberListItemWidget*> m_widgets;
    QTimer m_resortTimer;
    int m_rowHeight = 40;
    // Inside refreshAllAudio: one sort at its end instead of one per row.
    int m_batchDepth = 0;
    bool m_batchSortPending = false;
    bool m_deferredSortQueued = false;
};

Q_DECLARE_METATYPE(MemberList::BTN_JOBDEF)

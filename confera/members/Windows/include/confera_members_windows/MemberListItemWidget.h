// The widget of one member-list row: role picture, name with role, a flashing network hint, and the
// (hidden) audio, video and telephone columns the list keeps current. Hovering selects the row; a
// right click opens the member menu; resting beside the name opens the quick menu once per process.
// The list binds it to a member id and may re-bind it. GUI thread only.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

struct MemberLocalData;

namespace Ui {
class MemberListItemUI;
}

class MemberListItemWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoverMs = 500;
    static constexpr int kNetHintOnMs = 1500;
    static constexpr int kNetHintOffMs = 3000;
    static constexpr int kNameElideWidth = 200;

    explicit MemberListItemWidget(QWidget* parent = nullptr);
    ~MemberListItemWidget() override;

    short memberId() const { return m_memberId; }
    // Stores the id and hides the microphone column.
    void setMemberId(short id);
    bool isMe() const;
    // The name text of a member: nickname, " (", "Me, " for the local member, role word, ")".
    static QString displayName(short id);

    void updateName(const MemberLocalData* record);
    void setRoleIcon(const QString& path);
    void setAudioIcon(const QString& path);
    void setVideoIcon(const QString& path);
    void setAudioTip(const QString& text);
    void setVideoTip(const QString& text);
    void showAudioButton(bool show);
    void showVideoButton(bool show);
    // 0 icon, 1 name, 2 telephone, 3 audio, 4 video, 5 network hint; null otherwise.
    QWidget* partWidget(int index) const;
    QWidget* partContainer(int index) const;
    void setNetBad(bool bad, bool wireless);
    bool isNetBad() const { return m_netBad; }
    void flashPart(int index, bool on);

    // The 500 ms hover timer of the quick menu.
    QTimer* hoverTimer() { return &m_hoverTimer; }

signals:
    void s_selectChanged(short id, bool selected);
    void s_audioClicked(short id);
    void s_videoClicked(short id);
    void s_callClicked(short id);

public slots:
    void slot_audioClicked();
    void slot_videoClicked();
    void slot_callClicked();
    void slot_autoPopMenu();
    void slot_autopopMenuClosed();
    void slot_delayCloseAutoPopMenu();
    void slot_showRightKeyMenu(short id, QPoint globalPos);
    void slot_rightKeyMenuClosed();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pointerInNameArea() const;

    Ui::MemberListItemUI* m_ui;
    short m_memberId = 0;
    bool m_netBad = false;
    QTimer m_hoverTimer;
};

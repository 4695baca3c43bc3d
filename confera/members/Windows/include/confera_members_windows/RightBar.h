// The meeting room's side panel: a tab widget with the chat page ("Chat", tab 0) and the members
// page ("Members", tab 1), each in a small holder. The members tab shows the number of visible
// members from the first login on, refreshed at each login, entry and leave. One bar per process,
// placed by the main dialog through RightBarOpener. GUI thread only.
#pragma once

#include <QWidget>

#include "plenova/PlenovaTypes.h"

class QVBoxLayout;

namespace ui_controls {
class CTabWidget;
}

class RightBarItem : public QWidget {
    Q_OBJECT
public:
    enum ItemType { ChatItem = 0, MembersItem = 1 };

    RightBarItem(int type, QWidget* parent);
    int itemType() const { return m_type; }
    // The page the holder carries; null in the base.
    virtual QWidget* pageWidget() const { return nullptr; }

protected:
    void setPage(QWidget* page);

    QVBoxLayout* m_pageLayout = nullptr;

private:
    int m_type;
};

// Holds the members page (MembersPageOpener).
class MemberItem : public RightBarItem {
    Q_OBJECT
public:
    MemberItem(int type, QWidget* parent);
    QWidget* pageWidget() const override { return m_page; }

private:
    QWidget* m_page = nullptr;
};

// Holds the chat page; empty until the chat page can be made here.
class ImItem : public RightBarItem {
    Q_OBJECT
public:
    ImItem(int type, QWidget* parent);
    QWidget* pageWidget() const override { return m_page; }

private:
    QWidget* m_page = nullptr;
};

class RightBar : public QWidget {
    Q_OBJECT
public:
    // The one bar; the first call makes it, without parent.
    static RightBar* instance();
    explicit RightBar(QWidget* parent = nullptr);

    ui_controls::CTabWidget* tabWidget() const { return m_tabs; }
    ImItem* chatItem() const { return m_chatItem; }
    MemberItem* memberItem() const { return m_memberItem; }
    // "Members (n)" with n the engine's count of visible members.
    void updateMemberTitle();

public slots:
    void slot_loginSuccess();
    void slot_entered(short termId, bool flag);
    void slot_left(short termId, const Plenova::Member& member, const std::string& reason);

private:
    void initUi();

    ui_controls::CTabWidget* m_tabs = nullptr;
    ImItem* m_chatItem = nullptr;
    MemberItem* m_memberItem = nullptr;
};

// The engine's announcement manager (getNoticeMgrInstance): publishes and withdraws the meeting's one
// running announcement. Called on the engine's thread; its events are emitted there.
#pragma once

#include <string>

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

struct NoticeInfo {
    NoticeInfo() = default;
    explicit NoticeInfo(const std::string& noticeText) : text(noticeText) {}

    int kind = 0;      // 1 when a member publishes
    int fontSize = 0;  // 0 small, 1 medium, 2 big
    bool closable = false;
    int speed = 0;      // 0 still, 1 slow, 2 fast
    int playTimes = 0;  // 0: loops without end
    std::string text;   // UTF-8
};

}  // namespace Plenova

class PLENOVA_API CNoticeMgr : public QObject {
    Q_OBJECT
public:
    // Keeps the announcement as the current one and announces it with s_noticeReceived.
    virtual void startNotice(const Plenova::NoticeInfo& info);
    // Empties the current announcement's text and announces s_noticeStoped.
    virtual void stopNotice();
    // The current announcement; never null, its text empty when none runs.
    virtual const Plenova::NoticeInfo* getNotice();

    // Simulation, for tests and the demo script (engine's thread): another member's announcement.
    void playNotice(const Plenova::NoticeInfo& info);
    const Plenova::NoticeInfo& current() const { return m_current; }

signals:
    void s_noticeReceived();
    void s_noticeStoped();

private:
    Plenova::NoticeInfo m_current;
};

PLENOVA_API CNoticeMgr* getNoticeMgrInstance();

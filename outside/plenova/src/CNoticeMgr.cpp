/*
 * Keeps one current notice in m_current and signals when it starts or stops. startNotice and
 * stopNotice record the call, change m_current, then post their signal through PlenovaPost, while
 * playNotice stores the notice and emits at once.
 */
#include "plenova/CNoticeMgr.h"

#include "plenova/PlenovaControl.h"

CNoticeMgr* getNoticeMgrInstance() {
    static CNoticeMgr mgr;
    return &mgr;
}

void CNoticeMgr::startNotice(const Plenova::NoticeInfo& info) {
    PlenovaRecord("CNoticeMgr", "startNotice",
                  QStringLiteral("kind=%1;font=%2;closable=%3;speed=%4;times=%5;%6")
                      .arg(info.kind)
                      .arg(info.fontSize)
                      .arg(info.closable ? 1 : 0)
                      .arg(info.speed)
                      .arg(info.playTimes)
                      .arg(QString::fromStdString(info.text)));
    m_current = info;
    PlenovaPost([this] { emit s_noticeReceived(); });
}

void CNoticeMgr::stopNotice() {
    PlenovaRecord("CNoticeMgr", "stopNotice", QString());
    // Clears only the text, so getNotice still returns a non-null pointer after a stop.
    m_current.text.clear();
    PlenovaPost([this] { emit s_noticeStoped(); });
}

const Plenova::NoticeInfo* CNoticeMgr::getNotice() {
    PlenovaRecord("CNoticeMgr", "getNotice", QString());
    // Points at the member itself, so a later startNotice or playNotice changes what the caller
    // sees through it.
    return &m_current;
}

void CNoticeMgr::playNotice(const Plenova::NoticeInfo& info) {
    m_current = info;
    emit s_noticeReceived();
}

// The engine's broadcast switch. Called on the engine's thread; its events are emitted there. A
// start succeeds unless "CBroadCast::start" is scripted with an error code; stopping a broadcast
// that is not on is refused. Operation types of the answers: 0 start, 1 stop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include "plenova/PlenovaTypes.h"
#include "plenova/VideoMgr.h"
#include "plenova_export.h"

namespace Plenova {

struct BroadcastConfig {
    int value = 10;
    bool flag = true;
};

// The lucky draw of a meeting (LuckyDraw.cpp): the configuration, the local list (type 1) and the
// live list (type 2), and the draws. Texts are UTF-8.
struct LuckyDrawCfg {
    uint32_t listFlags = 0;  // 1 the local list, 2 the live list
    uint32_t cdTime = 0;     // end of the count-down, seconds since 1970 UTC
    bool autoDraw = false;
    std::string prizeName;
    int prizeCount = 0;
};

struct LuckyDrawMember {
    std::string name;
    std::string number;
    uint32_t joinTime = 0;
};
using LuckyDrawMembers = std::vector<LuckyDrawMember>;

// A picture of the live broadcast as the engine hands it to viewers.
struct LiveData {
    QByteArray data;
    QSize size;
};

struct LuckyResult {
    std::string prizeName;
    uint32_t drawTime = 0;
    LuckyDrawMembers winners;
};

}  // namespace Plenova

Q_DECLARE_METATYPE(Plenova::LuckyDrawCfg)
Q_DECLARE_METATYPE(Plenova::LuckyDrawMember)
Q_DECLARE_METATYPE(Plenova::LuckyDrawMembers)
Q_DECLARE_METATYPE(Plenova::LuckyResult)
Q_DECLARE_METATYPE(Plenova::LiveData)

class PLENOVA_API CBroadCast : public QObject {
    Q_OBJECT
public:
    // One record of the broadcast layout: what the engine composes where (output pixels). The
    // type codes: 0 a member camera, 1 the local screen share, 2 a named overlay picture, 3 the
    // played media.
    class PLENOVA_API BroadCastItem {
    public:
        virtual ~BroadCastItem();
        int type;
        QPoint pos;
        QSize size;

    protected:
        explicit BroadCastItem(int code) : type(code) {}
    };
    class PLENOVA_API BTVideoItem : public BroadCastItem {
    public:
        BTVideoItem() : BroadCastItem(0) {}
        Plenova::UsrCamID cam;
    };
    class PLENOVA_API BTScreenItem : public BroadCastItem {
    public:
        BTScreenItem() : BroadCastItem(1) {}
    };
    class PLENOVA_API BTPicItem : public BroadCastItem {
    public:
        BTPicItem() : BroadCastItem(2) {}
        QString name;
    };
    class PLENOVA_API BTMediaItem : public BroadCastItem {
    public:
        BTMediaItem() : BroadCastItem(3) {}
    };
    // The engine takes the records over.
    using BroadCastLayout = std::vector<std::unique_ptr<BroadCastItem>>;

    // The output resolution code (the live definition) and its size in pixels (0x0 for an
    // unknown code; the screen's resolution is 1920x1080 here).
    virtual int getResolution();
    virtual QSize getResolutionSize(int code);
    // Replaces the layout of the broadcast; journalled as "video <member>:<camera>", "screen",
    // "pic <name>" or "media", each followed by " <x>,<y> <w>x<h>", joined by ";".
    virtual void setBroadCastLayout(BroadCastLayout items);
    // The latest layout as journalled, and how many were handed over.
    QString lastLayout() const;
    int layoutCount() const;
    // The broadcast picture of a source id; false when there is none.
    virtual bool getLiveData(short id, Plenova::LiveData& out);
    // Simulation: a new broadcast picture of id, announced by s_broadCastData.
    void setLiveData(short id, const Plenova::LiveData& data);

    virtual void start(const Plenova::BroadcastConfig* config);
    virtual void stop();
    virtual bool isBroadcasting();
    // The meeting window's start and stop, with its user data (journalled as the plain ones).
    virtual void start(const QVariant& userData);
    virtual void stop(const QVariant& userData);
    // How long the running broadcast has been live, in ms; 0 while it is off.
    virtual int getLiveElapsed();
    // Asks for the playback video of the broadcast just stopped (journalled only).
    virtual void genPlaybackVideo(const QVariant& userData);
    // Simulation: a broadcast that has been live for ms already runs on from there.
    void setLiveElapsed(int ms);
    // The live definition code (8 360P, 10 480P, 12 720P, 13 1080P, 14 the screen's resolution;
    // 10 at first) and whether the broadcast is pushed as a stream (off at first): kept as set.
    virtual int getLiveDefinition();
    virtual void setLiveDefinition(int code);
    virtual bool isPushStream();
    virtual void setPushStream(bool push);

    // Lucky draw. Each answers through the signals below after the call; an error code scripted
    // for "CBroadCast::<operation>" is answered instead. A draw picks prizeCount different members
    // of the lists of the stored configuration (refused when there is none to pick).
    CBroadCast();
    virtual void setLuckyDrawCfg(const Plenova::LuckyDrawCfg& cfg);
    virtual void getLuckyDrawCfg();
    virtual void getLuckyDrawMembersNum();
    // Page counts from 1; one answer with at most pageSize members.
    virtual void getLuckyDrawMembers(int page, uint16_t pageSize, int listType);
    virtual void addLuckyDrawMembers(const Plenova::LuckyDrawMembers& members, int listType);
    virtual void clearLuckyDrawMembers(int listType);
    virtual void luckyDraw();
    // Simulation: viewers joining the live list (type 2) or a list set whole; sizes are announced.
    void setLuckyDrawMembers(int listType, const Plenova::LuckyDrawMembers& members);
    Plenova::LuckyDrawMembers luckyDrawMembers(int listType) const;
    // Simulation: a configuration another host stored; it is announced as a change.
    void playLuckyDrawCfg(const Plenova::LuckyDrawCfg& cfg);

signals:
    void s_broadCastData(short id);
    void s_speedStatic(const Plenova::VideoStreamStatic& stat);
    void s_modifyBroadCastRsp(int type);
    void s_modifyBroadCastEx(int type, PLENOVA_ERR_DEF code);
    void s_numberChanged(int number);
    // Every answer of a start and of a stop, with its code (PLENOVA_OK on success).
    void s_startBroadCastRsp(PLENOVA_ERR_DEF code);
    void s_stopBroadCastRsp(PLENOVA_ERR_DEF code);

    void s_setLuckyDrawCfgRsp(PLENOVA_ERR_DEF code);
    void s_addLuckyDrawMembersRsp(PLENOVA_ERR_DEF code);
    void s_clearLuckyDrawMembersRsp(PLENOVA_ERR_DEF code);
    void s_luckyDrawRsp(PLENOVA_ERR_DEF code);
    void s_luckyDrawCfgChanged(Plenova::LuckyDrawCfg cfg);
    void s_luckyDrawMembersNumChanged(int local, int live);
    void s_luckyDrawResult(Plenova::LuckyResult result);
    void s_getLuckyDrawMembersRslt(Plenova::LuckyDrawMembers members);

private:
    void announceLuckyDrawSizes();

    bool m_on = false;
    Plenova::LuckyDrawCfg m_luckyCfg;
    Plenova::LuckyDrawMembers m_luckyLocal;
    Plenova::LuckyDrawMembers m_luckyLive;
    unsigned m_luckyDraws = 0;
    int m_definition = 10;
    bool m_push = false;
    QString m_lastLayout;
    int m_layouts = 0;
    QHash<short, Plenova::LiveData> m_liveData;
    qint64 m_liveSince = 0;  // ms since 1970 when the running broadcast went live
};

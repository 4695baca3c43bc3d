// The engine's broadcast switch. Called on the engine's thread; its events are emitted there. A
// start succeeds unless "CBroadCast::start" is scripted with an error code; stopping a broadcast
// that is not on is refused. Operation types of the answers: 0 start, 1 stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QObject>

#include "plenova/PlenovaTypes.h"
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

class PLENOVA_API CBroadCast : public QObject {
    Q_OBJECT
public:
    virtual void start(const Plenova::BroadcastConfig* config);
    virtual void stop();
    virtual bool isBroadcasting();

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

signals:
    void s_modifyBroadCastRsp(int type);
    void s_modifyBroadCastEx(int type, PLENOVA_ERR_DEF code);
    void s_numberChanged(int number);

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
};

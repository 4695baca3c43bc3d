/*
 * Implements the lucky draw part of CBroadCast: a configuration in m_luckyCfg and two member
 * lists, m_luckyLive for list type 2 and m_luckyLocal for any other value. Requests are recorded
 * and answered by posted signals, and changes to the lists are followed by announceLuckyDrawSizes.
 * luckyDraw combines the lists chosen by the configuration, so configuration and members must be
 * in place before it is called. setLuckyDrawMembers, playLuckyDrawCfg and luckyDrawMembers reach
 * the same state without asking PlenovaAnswer.
 */
#include <algorithm>
#include <random>

#include <QDateTime>

#include "plenova/CBroadCast.h"
#include "plenova/PlenovaControl.h"

namespace {

QString luckyDrawMembersText(const Plenova::LuckyDrawMembers& members) {
    QStringList parts;
    for (const auto& m : members)
        parts << QString::fromStdString(m.name) + QLatin1Char('/') + QString::fromStdString(m.number);
    return parts.join(QLatin1Char(';'));
}

}  // namespace

CBroadCast::CBroadCast() {
    qRegisterMetaType<Plenova::LuckyDrawCfg>("Plenova::LuckyDrawCfg");
    qRegisterMetaType<Plenova::LuckyDrawMember>("Plenova::LuckyDrawMember");
    qRegisterMetaType<Plenova::LuckyDrawMembers>("Plenova::LuckyDrawMembers");
    qRegisterMetaType<Plenova::LuckyResult>("Plenova::LuckyResult");
    qRegisterMetaType<PLENOVA_ERR_DEF>("PLENOVA_ERR_DEF");
}

void CBroadCast::setLuckyDrawCfg(const Plenova::LuckyDrawCfg& cfg) {
    PlenovaRecord("CBroadCast", "setLuckyDrawCfg",
                  QStringLiteral("%1,%2,%3,%4,%5")
                      .arg(cfg.listFlags)
                      .arg(cfg.cdTime)
                      .arg(cfg.autoDraw ? 1 : 0)
                      .arg(QString::fromStdString(cfg.prizeName))
                      .arg(cfg.prizeCount));
    const auto code = PlenovaAnswer("CBroadCast::setLuckyDrawCfg", PLENOVA_OK);
    // A refused configuration leaves the old one in force, and only the response signal follows.
    if (code == PLENOVA_OK)
        m_luckyCfg = cfg;
    // Both signals go out from one posted call, which fixes their order: the response first, then
    // the new configuration.
    PlenovaPost([this, code, cfg] {
        emit s_setLuckyDrawCfgRsp(code);
        if (code == PLENOVA_OK)
            emit s_luckyDrawCfgChanged(cfg);
    });
}

void CBroadCast::getLuckyDrawCfg() {
    PlenovaRecord("CBroadCast", "getLuckyDrawCfg", QString());
    // Copied now, so the signal reports the configuration at the time of the request even if it
    // changes before delivery.
    const Plenova::LuckyDrawCfg cfg = m_luckyCfg;
    PlenovaPost([this, cfg] { emit s_luckyDrawCfgChanged(cfg); });
}

void CBroadCast::getLuckyDrawMembersNum() {
    PlenovaRecord("CBroadCast", "getLuckyDrawMembersNum", QString());
    announceLuckyDrawSizes();
}

void CBroadCast::getLuckyDrawMembers(int page, uint16_t pageSize, int listType) {
    PlenovaRecord("CBroadCast", "getLuckyDrawMembers",
                  QStringLiteral("%1,%2,%3").arg(page).arg(pageSize).arg(listType));
    const Plenova::LuckyDrawMembers& list = listType == 2 ? m_luckyLive : m_luckyLocal;
    Plenova::LuckyDrawMembers slice;
    // Pages count from 1. With 25 members and a page size of 10, page 2 covers indexes 10 to 19,
    // page 3 covers 20 to 24, and page 4 is empty. A page below 1 or a size of 0 also gives an
    // empty slice; the test keeps page - 1 from going negative before the cast to size_t.
    if (page >= 1 && pageSize > 0) {
        const size_t first = size_t(page - 1) * pageSize;
        for (size_t i = first; i < list.size() && i < first + pageSize; ++i)
            slice.push_back(list[i]);
    }
    PlenovaPost([this, slice] { emit s_getLuckyDrawMembersRslt(slice); });
}

void CBroadCast::addLuckyDrawMembers(const Plenova::LuckyDrawMembers& members, int listType) {
    PlenovaRecord("CBroadCast", "addLuckyDrawMembers",
                  QStringLiteral("%1,%2").arg(listType).arg(luckyDrawMembersText(members)));
    const auto code = PlenovaAnswer("CBroadCast::addLuckyDrawMembers", PLENOVA_OK);
    if (code == PLENOVA_OK) {
        auto& list = listType == 2 ? m_luckyLive : m_luckyLocal;
        // Appends without looking for duplicates, so a member added twice is listed twice and has
        // two chances in a draw.
        list.insert(list.end(), members.begin(), members.end());
    }
    PlenovaPost([this, code] { emit s_addLuckyDrawMembersRsp(code); });
    if (code == PLENOVA_OK)
        announceLuckyDrawSizes();
}

void CBroadCast::clearLuckyDrawMembers(int listType) {
    PlenovaRecord("CBroadCast", "clearLuckyDrawMembers", QString::number(listType));
    const auto code = PlenovaAnswer("CBroadCast::clearLuckyDrawMembers", PLENOVA_OK);
    if (code == PLENOVA_OK)
        (listType == 2 ? m_luckyLive : m_luckyLocal).clear();
    PlenovaPost([this, code] { emit s_clearLuckyDrawMembersRsp(code); });
    if (code == PLENOVA_OK)
        announceLuckyDrawSizes();
}

void CBroadCast::luckyDraw() {
    PlenovaRecord("CBroadCast", "luckyDraw", QString());
    Plenova::LuckyDrawMembers pool;
    // Bit 1 selects the local list and bit 2 the live one, so 3 joins both and 0 leaves the pool
    // empty. Someone on both lists enters the pool twice.
    if (m_luckyCfg.listFlags & 1)
        pool.insert(pool.end(), m_luckyLocal.begin(), m_luckyLocal.end());
    if (m_luckyCfg.listFlags & 2)
        pool.insert(pool.end(), m_luckyLive.begin(), m_luckyLive.end());
    auto code = PlenovaAnswer("CBroadCast::luckyDraw", PLENOVA_OK);
    // Refuses a draw with nobody to pick or nothing to give. The prizeCount test also matters
    // further down, where a negative count cast to size_t would become a huge number.
    if (code == PLENOVA_OK && (pool.empty() || m_luckyCfg.prizeCount <= 0))
        code = PLENOVA_ERR_REFUSED;
    Plenova::LuckyResult result;
    if (code == PLENOVA_OK) {
        // The same draws in every run, different from draw to draw.
        std::mt19937 random(++m_luckyDraws);
        std::shuffle(pool.begin(), pool.end(), random);
        // The first entries of the shuffled pool win. With 5 in the pool and 3 prizes, 3 remain;
        // with 2 in the pool, both win and one prize is left over.
        pool.resize(std::min(pool.size(), size_t(m_luckyCfg.prizeCount)));
        result.prizeName = m_luckyCfg.prizeName;
        result.drawTime = uint32_t(QDateTime::currentSecsSinceEpoch());
        result.winners = pool;
    }
    // On failure the result is still empty, so only the response code is emitted.
    PlenovaPost([this, code, result] {
        emit s_luckyDrawRsp(code);
        if (code == PLENOVA_OK)
            emit s_luckyDrawResult(result);
    });
}

// Replaces the whole list, where addLuckyDrawMembers appends, and announces the new sizes without
// a response signal.
void CBroadCast::setLuckyDrawMembers(int listType, const Plenova::LuckyDrawMembers& members) {
    PlenovaRecord("CBroadCast", "setLuckyDrawMembers",
                  QStringLiteral("%1,%2").arg(listType).arg(members.size()));
    (listType == 2 ? m_luckyLive : m_luckyLocal) = members;
    announceLuckyDrawSizes();
}

void CBroadCast::playLuckyDrawCfg(const Plenova::LuckyDrawCfg& cfg) {
    m_luckyCfg = cfg;
    PlenovaPost([this, cfg] { emit s_luckyDrawCfgChanged(cfg); });
}

// Returns a copy, so the caller can change it without touching the lists.
Plenova::LuckyDrawMembers CBroadCast::luckyDrawMembers(int listType) const {
    return listType == 2 ? m_luckyLive : m_luckyLocal;
}

void CBroadCast::announceLuckyDrawSizes() {
    // The sizes are read before posting, so each announcement carries the counts at its own
    // change. Two quick additions of one member to an empty local list report 1 and then 2, not 2
    // twice.
    const int local = int(m_luckyLocal.size());
    const int live = int(m_luckyLive.size());
    PlenovaPost([this, local, live] { emit s_luckyDrawMembersNumChanged(local, live); });
}

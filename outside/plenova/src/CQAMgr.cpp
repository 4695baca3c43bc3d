/*
 * Holds the questions in m_questions by id and moves each one's deal.state as it is handled: 0 to
 * 1 by a lock, 2 by a reply, 3 by publishing, 4 by deleteQuestion. lockQues, replyQues, modifyQues
 * and publicQues work alike: they record the call, take a code from PlenovaAnswer, look up the id,
 * then post either a fail signal or the change's notify signal. askQuestion, putQuestion,
 * deleteQuestion and clearQuestions change the same map without going through PlenovaAnswer.
 */
#include "plenova/CQAMgr.h"

#include <QDateTime>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void QaRecord(const char* op, const QString& args = QString()) { PlenovaRecord("CQAMgr", op, args); }

QString QaDealText(const Plenova::QuesDeal& deal) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(deal.state)
        .arg(QString::fromStdString(deal.answer))
        .arg(deal.termId)
        .arg(deal.time);
}

}  // namespace

CQAMgr::CQAMgr() {
    // Qt can carry these types through queued signal connections only once they are registered, so
    // this happens before the manager can emit anything.
    qRegisterMetaType<Plenova::QuesDeal>("Plenova::QuesDeal");
    qRegisterMetaType<Plenova::QuesAsk>("Plenova::QuesAsk");
    qRegisterMetaType<Plenova::QuesTypeList>("Plenova::QuesTypeList");
    qRegisterMetaType<PLENOVA_ERR_DEF>("PLENOVA_ERR_DEF");
}

void CQAMgr::lockQues(int id, bool lock) {
    QaRecord("lockQues", QStringLiteral("%1,%2").arg(id).arg(lock));
    auto code = PlenovaAnswer("CQAMgr::lockQues", PLENOVA_OK);
    const short me = getMemberInstance()->myTermId();
    auto it = m_questions.find(id);
    // An error from PlenovaAnswer is kept as it is; only an OK becomes PLENOVA_ERR_UNKNOWN when
    // the id is missing.
    if (code == PLENOVA_OK && it == m_questions.end())
        code = PLENOVA_ERR_UNKNOWN;
    if (code == PLENOVA_OK) {
        Plenova::QuesDeal& deal = it->second.deal;
        // A free question goes from 0 to 1 and takes the caller's termId. Locking one already in
        // state 1 changes nothing and still ends in s_lockQuesNotify, whose deal names the present
        // holder. Locking in state 2, 3 or 4 is refused.
        if (lock && deal.state == 0) {
            deal.state = 1;
            deal.termId = me;
        } else if (lock && deal.state != 1) {
            code = PLENOVA_ERR_REFUSED;
        } else if (!lock && deal.state == 1 && deal.termId == me) {
            deal.state = 0;
            deal.termId = 0;
        }
    }
    if (code != PLENOVA_OK) {
        PlenovaPost([this, id, lock, code] { emit s_lockQuesFail(id, lock, code); });
        return;
    }
    // The iterator is valid here, since a missing id has left through the fail branch. The deal is
    // copied so that the signal carries the state as of this call, even if the entry changes
    // before it is emitted.
    const Plenova::QuesDeal deal = it->second.deal;
    PlenovaPost([this, id, deal] { emit s_lockQuesNotify(id, deal); });
}

void CQAMgr::replyQues(int id, const Plenova::QuesDeal& deal) {
    QaRecord("replyQues", QStringLiteral("%1,%2").arg(id).arg(QaDealText(deal)));
    auto code = PlenovaAnswer("CQAMgr::replyQues", PLENOVA_OK);
    auto it = m_questions.find(id);
    if (code == PLENOVA_OK && it == m_questions.end())
        code = PLENOVA_ERR_UNKNOWN;
    if (code != PLENOVA_OK) {
        PlenovaPost([this, id, code] { emit s_replyQuesFail(id, code); });
        return;
    }
    it->second.deal = deal;
    // Overrides whatever state the caller put in the deal, so a reply always leaves the question
    // in state 2.
    it->second.deal.state = 2;
    PlenovaPost([this, id] { emit s_replyQuesNotify(id); });
}

void CQAMgr::modifyQues(int id, const Plenova::QuesDeal& deal) {
    QaRecord("modifyQues", QStringLiteral("%1,%2").arg(id).arg(QaDealText(deal)));
    auto code = PlenovaAnswer("CQAMgr::modifyQues", PLENOVA_OK);
    auto it = m_questions.find(id);
    if (code == PLENOVA_OK && it == m_questions.end())
        code = PLENOVA_ERR_UNKNOWN;
    if (code != PLENOVA_OK) {
        PlenovaPost([this, id, code] { emit s_modifyQuesFail(id, code); });
        return;
    }
    // The old state must be read before the deal is overwritten. A question in state 3 stays there
    // after an edit, and one in any other state ends in 2, so editing a locked question (1) gives
    // 2.
    const int state = it->second.deal.state;
    it->second.deal = deal;
    it->second.deal.state = state == 3 ? 3 : 2;
    PlenovaPost([this, id] { emit s_modifyQuesNotify(id); });
}

void CQAMgr::publicQues(int id, bool publish) {
    QaRecord("publicQues", QStringLiteral("%1,%2").arg(id).arg(publish));
    auto code = PlenovaAnswer("CQAMgr::publicQues", PLENOVA_OK);
    auto it = m_questions.find(id);
    if (code == PLENOVA_OK && it == m_questions.end())
        code = PLENOVA_ERR_UNKNOWN;
    if (code != PLENOVA_OK) {
        PlenovaPost([this, id, publish, code] { emit s_publicQuesFail(id, publish, code); });
        return;
    }
    it->second.deal.state = publish ? 3 : 2;
    PlenovaPost([this, id, publish] { emit s_publicQuesNotify(id, publish); });
}

void CQAMgr::delAllQues() {
    QaRecord("delAllQues");
    // Leaves m_lastId alone, so ids handed out later still count on from the highest one seen.
    m_questions.clear();
    PlenovaPost([this] { emit s_delAllQuesNotify(); });
}

void CQAMgr::modifyQuesType(int id, const std::string& typeKey) {
    QaRecord("modifyQuesType", QStringLiteral("%1,%2").arg(id).arg(QString::fromStdString(typeKey)));
    auto it = m_questions.find(id);
    // An unknown id is ignored, and no signal is posted in either case.
    if (it != m_questions.end())
        it->second.typeKey = typeKey;
}

Plenova::QuesInfoMap CQAMgr::getAllQues() { return m_questions; }

Plenova::QuesTypeList CQAMgr::getQuesTypes() { return m_types; }

// Returns a pointer into m_questions, or null for an unknown id. delAllQues and clearQuestions
// destroy the entry it points to, so don't hold it across them.
const Plenova::QuesInfo* CQAMgr::getQues(int id) {
    auto it = m_questions.find(id);
    return it == m_questions.end() ? nullptr : &it->second;
}

Plenova::QuesInfoMap CQAMgr::getQuesByState(int state) {
    Plenova::QuesInfoMap found;
    for (const auto& [id, info] : m_questions) {
        if (info.deal.state == state)
            found.emplace(id, info);
    }
    return found;
}

QString CQAMgr::getTimeText(int time) {
    // Takes seconds since the epoch and formats them in local time, so the text depends on the
    // machine's time zone.
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString CQAMgr::getQuesTypeName(const QString& typeKey) {
    const std::string key = typeKey.toStdString();
    for (const Plenova::QuesType& type : m_types) {
        if (type.key == key)
            return QString::fromStdString(type.name);
    }
    // An unknown key gives a null QString, which also tests as empty.
    return QString();
}

bool CQAMgr::isQAVisible() { return PlenovaAnswer("CQAMgr::isQAVisible", m_visible); }

void CQAMgr::setQAVisible(bool visible) {
    QaRecord("setQAVisible", QString::number(visible));
    m_visible = visible;
    PlenovaPost([this, visible] { emit s_QAVisibleChanged(visible); });
}

int CQAMgr::askQuestion(Plenova::QuesInfo info) {
    // Id 0 asks for the next free number: after putQuestion has stored id 7 as the highest, the
    // new question gets 8. Any other id is used as given and replaces an entry that already has
    // it.
    if (info.id == 0)
        info.id = m_lastId + 1;
    putQuestion(info);
    const int id = info.id;
    PlenovaPost([this, id] { emit s_askQuesNotify(id); });
    return id;
}

void CQAMgr::putQuestion(const Plenova::QuesInfo& info) {
    m_questions[info.id] = info;
    // m_lastId only ever rises, so storing id 3 after id 7 leaves it at 7.
    if (info.id > m_lastId)
        m_lastId = info.id;
}

void CQAMgr::deleteQuestion(int id) {
    auto it = m_questions.find(id);
    if (it == m_questions.end())
        return;
    // The entry stays in the map, marked 4, so getQues and getAllQues still return it; only the
    // two clearing methods remove entries.
    it->second.deal.state = 4;
    PlenovaPost([this, id] { emit s_delQuesNotify(id); });
}

// Unlike delAllQues, resets visibility too and posts no signal.
void CQAMgr::clearQuestions() {
    m_questions.clear();
    m_visible = false;
}

// The engine's question manager: the audience's questions with their answers, states and types,
// the answering lock, publishing, removing them all, and whether questions are open to the
// audience. Called on the engine's thread; every request is answered by a signal queued there
// after the call. A request fails with its ...Fail signal when "CQAMgr::<operation>" is scripted
// with an error code. Tests put questions in with askQuestion and remove one with deleteQuestion.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

// States: 0 not answered, 1 one member holds the answering lock, 2 answered, 3 published,
// 4 deleted.
struct QuesDeal {
    int state = 0;
    std::string answer;  // UTF-8
    short termId = 0;    // who holds the lock or answered
    int time = 0;        // server time of the answer
    int value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

struct QuesInfo {
    int id = 0;
    std::string typeKey;  // UTF-8; may be empty or unknown
    int time = 0;         // ask time
    int value = 0;
    std::string question;  // UTF-8
    std::string asker;     // UTF-8
    QuesDeal deal;
};

struct QuesType {
    std::string key;   // UTF-8
    std::string name;  // UTF-8
    int flag = 0;      // 0: offered to the presenter
};

typedef std::vector<QuesType> QuesTypeList;
// Keyed by question id, so iteration runs in the order of arrival.
typedef std::map<int, QuesInfo> QuesInfoMap;

struct QuesAsk {
    std::string typeKey;
    std::string question;
};

}  // namespace Plenova

class PLENOVA_API CQAMgr : public QObject {
    Q_OBJECT
public:
    CQAMgr();

    // Taking the lock of a question not being answered gives it to the caller; for one being
    // answered the notice names the holder; an answered one fails with PLENOVA_ERR_REFUSED.
    virtual void lockQues(int id, bool lock);
    virtual void replyQues(int id, const Plenova::QuesDeal& deal);
    virtual void modifyQues(int id, const Plenova::QuesDeal& deal);
    virtual void publicQues(int id, bool publish);
    virtual void delAllQues();
    virtual void modifyQuesType(int id, const std::string& typeKey);
    virtual Plenova::QuesInfoMap getAllQues();
    virtual Plenova::QuesTypeList getQuesTypes();
    // Null when the id is unknown; valid until the next change of the question table.
    virtual const Plenova::QuesInfo* getQues(int id);
    virtual Plenova::QuesInfoMap getQuesByState(int state);
    // Local time "yyyy-MM-dd hh:mm:ss" of seconds since the epoch.
    virtual QString getTimeText(int time);
    // The display name of a type, empty for an unknown key.
    virtual QString getQuesTypeName(const QString& typeKey);
    virtual bool isQAVisible();
    virtual void setQAVisible(bool visible);

    // Simulation, for tests and the meeting script (engine's thread, not journalled). A question
    // with id 0 gets the next id; the arrival is announced with s_askQuesNotify.
    int askQuestion(Plenova::QuesInfo info);
    // The question turns to state 4 and s_delQuesNotify follows.
    void deleteQuestion(int id);
    void setQuesTypes(const Plenova::QuesTypeList& types) { m_types = types; }
    // Puts a question in as it is, without a notice (a meeting joined with questions).
    void putQuestion(const Plenova::QuesInfo& info);
    void clearQuestions();

signals:
    void s_askQuesNotify(int id);
    void s_askQuesFail(Plenova::QuesAsk ask);
    void s_lockQuesNotify(int id, Plenova::QuesDeal deal);
    void s_lockQuesFail(int id, bool lock, PLENOVA_ERR_DEF code);
    void s_replyQuesNotify(int id);
    void s_replyQuesFail(int id, PLENOVA_ERR_DEF code);
    void s_modifyQuesNotify(int id);
    void s_modifyQuesFail(int id, PLENOVA_ERR_DEF code);
    void s_delQuesNotify(int id);
    void s_delAllQuesNotify();
    void s_delQuesFail(int id, PLENOVA_ERR_DEF code);
    void s_publicQuesNotify(int id, bool publish);
    void s_publicQuesFail(int id, bool publish, PLENOVA_ERR_DEF code);
    void s_modifyQuesTypeFail(int id, PLENOVA_ERR_DEF code);
    void s_quesTypeChangeNotify(int id, std::string typeKey);
    void s_quesTypesChanged(Plenova::QuesTypeList all, Plenova::QuesTypeList added,
                            Plenova::QuesTypeList removed);
    void s_receiveQuesList(bool ok);
    void s_receiveTypeList(bool ok);
    void s_QAVisibleChanged(bool visible);

private:
    Plenova::QuesInfoMap m_questions;
    Plenova::QuesTypeList m_types;
    int m_lastId = 0;
    bool m_visible = false;
};

Q_DECLARE_METATYPE(Plenova::QuesDeal)
Q_DECLARE_METATYPE(Plenova::QuesInfo)
Q_DECLARE_METATYPE(Plenova::QuesAsk)
Q_DECLARE_METATYPE(Plenova::QuesTypeList)

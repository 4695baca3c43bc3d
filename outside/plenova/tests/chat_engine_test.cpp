// The chat manager and the chat's file transfers of the engine stand-in.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

class StandinChatEngine : public ::testing::Test {
protected:
    void SetUp() override {
        engine.start();
        // An object can be moved only from the thread it lives in, so the test's thread hands the
        // anchor over. From then on, calls queued to the anchor run on the engine's thread.
        anchor.moveToThread(&engine);
        // This goes through the anchor because runOnEngineThread works only after init. The call
        // blocks, so the connections below meet an engine that is already initialised.
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->init(Plenova::SDKInitDat(), nullptr); },
            Qt::BlockingQueuedConnection);
        CIMMgr* chat = getIMMgrInstance();
        // The anchor is the receiver in these connections, so the handlers run on its thread,
        // whichever thread emits. The list therefore needs no lock.
        QObject::connect(chat, &CIMMgr::s_receiveMsg, &anchor, [this](const Plenova::OutIMMsgInfo& m) {
            events << QStringLiteral("msg %1 from %2 %3 flags %4 %5")
                          .arg(m.sn)
                          .arg(m.fromTermId)
                          .arg(QString::fromStdString(m.fromNickname))
                          .arg(m.flags)
                          .arg(QString::fromStdString(m.msgInfo.content));
        });
        QObject::connect(chat, &CIMMgr::s_sendMsgFail, &anchor,
                         [this](const QString&, const Plenova::InIMMsgInfo& info, PLENOVA_ERR_DEF code,
                                const QVariant& cookie) {
                             events << QStringLiteral("fail %1 %2 %3")
                                           .arg(int(code))
                                           .arg(QString::fromStdString(info.content), cookie.toString());
                         });
        // A page is recorded by its message numbers alone. An empty page gives "page " with the
        // trailing blank, which the tests compare literally.
        QObject::connect(chat, &CIMMgr::s_receiveLastMsg, &anchor, [this](const Plenova::outMsgList& page) {
            QStringList sns;
            for (const Plenova::OutIMMsgInfo& m : page)
                sns << QString::number(m.sn);
            events << "page " + sns.join(' ');
        });
        QObject::connect(chat, &CIMMgr::s_notifyDeleteIMMsg, &anchor,
                         [this](int sn) { events << QStringLiteral("deleted %1").arg(sn); });
        QObject::connect(chat, &CIMMgr::s_deleteMsgFail, &anchor, [this](int sn, PLENOVA_ERR_DEF code) {
            events << QStringLiteral("delete failed %1 %2").arg(sn).arg(int(code));
        });
        QObject::connect(chat, &CIMMgr::s_notifyClearIMMsg, &anchor,
                         [this](short id) { events << QStringLiteral("cleared by %1").arg(id); });
        QObject::connect(
            chat, &CIMMgr::s_setIMForbidRslt, &anchor, [this](short id, bool on, PLENOVA_ERR_DEF code) {
                // The bool is formatted as a number, so forbidding member 7 with success reads
                // "forbid result 7 1 0".
                events << QStringLiteral("forbid result %1 %2 %3").arg(id).arg(on).arg(int(code));
            });
        QObject::connect(chat, &CIMMgr::s_notifyIMForbidStatus, &anchor, [this](short op, short id, bool on) {
            events << QStringLiteral("forbid status %1 %2 %3").arg(op).arg(id).arg(on);
        });
        QObject::connect(chat, &CIMMgr::s_ForbidListInit, &anchor, [this] { events << "forbid list"; });
        QObject::connect(chat, &CIMMgr::s_AddSysMsg2IM, &anchor,
                         [this](const QString& t) { events << "sys " + t; });
        // The cast for the tests: 3 is the host and the local member at the start, 4 and 7 are
        // ordinary members. The names matter, because echoes carry the sender's name.
        onEngine([] {
            for (short id : {3, 4, 7}) {
                MemberLocalData data;
                data.member.termID = id;
                data.member.name = "member" + std::to_string(id);
                getMemberInstance()->addMember(data, id == 3 ? CMemberMgr::kHost : 0);
            }
            getMemberInstance()->setMyself(Plenova::Contact(), 3);
        });
    }
    void TearDown() override {
        // The managers outlive the fixture, while the handlers hold its pointer. They are cut off
        // first, so nothing emitted by the clean-up below is recorded either.
        QObject::disconnect(getIMMgrInstance(), nullptr, &anchor, nullptr);
        // This must precede uninit, after which runOnEngineThread returns false and the assertion
        // in onEngine would fail.
        onEngine([] {
            getIMMgrInstance()->resetChat();
            getMemberInstance()->clearMembers();
        });
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->uninit(); }, Qt::BlockingQueuedConnection);
        // Scripted answers and recorded calls are global. Dropping them last also removes calls
        // recorded during the shutdown.
        PlenovaControl::instance().reset();
        // A QThread must have finished before it is destroyed, so the loop is ended and then
        // waited for.
        engine.quit();
        engine.wait();
    }
    // Runs fn on the engine's thread after every event queued before it.
    void onEngine(std::function<void()> fn) { ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(fn)); }
    static Plenova::InIMMsgInfo Text(const char* content) {
        Plenova::InIMMsgInfo info;
        info.content = content;
        return info;
    }
    // Taken on the engine's thread after everything queued so far.
    QStringList Events() {
        // Filled through a reference from the other thread. onEngine returns after the lambda has
        // run, so the copy is complete and the list is not read while a handler writes it.
        QStringList copy;
        onEngine([&] { copy = events; });
        return copy;
    }

    QThread engine;
    // Lives on the engine's thread, both as the context of the handlers and as the target of the
    // calls that cannot go through the control: init and uninit.
    QObject anchor;
    QStringList events;  // engine's thread
};

}  // namespace

TEST_F(StandinChatEngine, SendsAreAnsweredInTheirOrderByEchoesOrFailures) {
    struct SendCase {
        short sender;
        // 0 stands for no scripted answer; another value is the error code the send fails with.
        int scriptedCode;
        bool forbidden;
        const char* content;
        const char* expected;
    };
    // Only accepted messages take a number: five sends with two failures give 1, 2 and 3. The
    // fourth fails with 5 although nothing is scripted, because its sender is forbidden to chat.
    // The blank at the end of the failure lines is followed by the empty cookie.
    const SendCase cases[] = {
        {3, 0, false, "first", "msg 1 from 3 member3 flags 1 first"},
        {3, 12, false, "second", "fail 12 second "},
        {4, 0, false, "third", "msg 2 from 4 member4 flags 1 third"},
        {4, 0, true, "fourth", "fail 5 fourth "},
        {7, 0, false, "fifth", "msg 3 from 7 member7 flags 1 fifth"},
    };
    QStringList expected;
    for (const SendCase& c : cases) {
        // An empty QVariant withdraws the scripted answer. Without it the 12 of the second case
        // would also fail the third.
        PlenovaControl::instance().setAnswer("CIMMgr::sendMsg",
                                             c.scriptedCode ? QVariant(c.scriptedCode) : QVariant());
        // The sender and its ban are set in the same call as the send, ahead of it, because
        // sendMsg goes by the member that is local at that moment.
        onEngine([&] {
            getMemberInstance()->setMyself(Plenova::Contact(), c.sender);
            getIMMgrInstance()->setForbidChat(c.sender, c.forbidden);
            getIMMgrInstance()->sendMsg(Text(c.content), QVariant());
        });
        expected << QString::fromLatin1(c.expected);
    }
    // Compared once after all the sends, so the order between echoes and failures is checked too.
    EXPECT_EQ(Events(), expected);
    // The sender is the member that was local at the send, also when the echo comes later.
    events.clear();
    // The answer is fixed at the send as well. The code 9 is set between the two sends and still
    // stands at the release, yet "held" is echoed with number 4 and only "held too" fails.
    onEngine([] {
        getIMMgrInstance()->holdSends(true);
        getMemberInstance()->setMyself(Plenova::Contact(), 3);
        getIMMgrInstance()->sendMsg(Text("held"), QVariant("cookie"));
        PlenovaControl::instance().setAnswer("CIMMgr::sendMsg", 9);
        getIMMgrInstance()->sendMsg(Text("held too"), QVariant("cookie"));
        getMemberInstance()->setMyself(Plenova::Contact(), 4);
    });
    // While sends are held, failures are kept back just like echoes.
    EXPECT_TRUE(Events().isEmpty());
    onEngine([] { getIMMgrInstance()->releaseSends(); });
    EXPECT_EQ(Events(), (QStringList{"msg 4 from 3 member3 flags 1 held", "fail 9 held too cookie"}));
}

TEST_F(StandinChatEngine, OrdinaryMembersWaitForApprovalWhileTheOptionAsksForIt) {
    // With 20 among the options, the message of ordinary member 4 comes with flags 0, while the
    // host's comes with flags 1 at once. Both take a number when sent, so the waiting one is 1 and
    // the host's is 2.
    onEngine([] {
        getMemberInstance()->setConferenceOptions({20});
        getMemberInstance()->setMyself(Plenova::Contact(), 4);
        getIMMgrInstance()->sendMsg(Text("waits"), QVariant());
        getMemberInstance()->setMyself(Plenova::Contact(), 3);
        getIMMgrInstance()->sendMsg(Text("host's"), QVariant());
    });
    // Approval plays the same message again under its old number, now with flags 1.
    onEngine([] { getIMMgrInstance()->passMsg(1); });
    onEngine([] { getIMMgrInstance()->passMsg(99); });  // unknown: nothing
    EXPECT_EQ(Events(),
              (QStringList{"msg 1 from 4 member4 flags 0 waits", "msg 2 from 3 member3 flags 1 host's",
                           "msg 1 from 4 member4 flags 1 waits"}));
    // Calls are recorded with their arguments. findCall returns an empty text when no recorded
    // call matches.
    EXPECT_FALSE(PlenovaControl::instance().findCall("CMemberMgr::setConferenceOptions(20)").isEmpty());
}

TEST_F(StandinChatEngine, HistoryComesInPagesNewestFirst) {
    // The messages are added without a number. The pages below show that they were numbered 1 to
    // 120 in the order of adding.
    onEngine([] {
        for (int i = 0; i < 120; ++i) {
            Plenova::OutIMMsgInfo m;
            m.fromTermId = 4;
            getIMMgrInstance()->addHistory(m);
        }
    });
    struct PageCase {
        int beforeSn;
        int count;
        int newest;
        int size;
    };
    // A page holds the numbers strictly below beforeSn, and 0 means from the newest. Before 71
    // come 70 down to 21, a full page; before 21 only 20 messages are left; before 1 there are
    // none, but the empty page is still answered. A number past the end, 200, acts like 0.
    const PageCase pages[] = {
        {0, 50, 120, 50}, {71, 50, 70, 50}, {21, 50, 20, 20}, {1, 50, 0, 0}, {200, 3, 120, 3}};
    for (const PageCase& p : pages) {
        SCOPED_TRACE(p.beforeSn);
        events.clear();
        onEngine([&] { getIMMgrInstance()->getLastMsg(p.beforeSn, p.count); });
        QStringList sns;
        // Counts down size numbers from newest: 120 with size 3 gives 120, 119, 118. Size 0 leaves
        // the list empty.
        for (int sn = p.newest; sn > p.newest - p.size; --sn)
            sns << QString::number(sn);
        EXPECT_EQ(Events(), QStringList{"page " + sns.join(' ')});
    }
    // Played messages join the history after the earlier ones.
    events.clear();
    // The played message has no number set and gets 121, the next after the history. The page
    // asked for in the same call already contains it.
    onEngine([] {
        Plenova::OutIMMsgInfo m;
        m.fromTermId = 7;
        m.fromNickname = "member7";
        m.flags = 1;
        m.msgInfo.content = "live";
        getIMMgrInstance()->playMessage(m);
        getIMMgrInstance()->getLastMsg(0, 2);
    });
    EXPECT_EQ(Events(), (QStringList{"msg 121 from 7 member7 flags 1 live", "page 121 120"}));
}

TEST_F(StandinChatEngine, ModerationRequestsAreAnsweredByNoticesOrFailures) {
    // These become messages 1 to 3, so the deletions of 2 and 1 in the table name existing
    // messages.
    onEngine([] {
        for (int i = 0; i < 3; ++i)
            getIMMgrInstance()->addHistory(Plenova::OutIMMsgInfo());
    });
    struct ModerationCase {
        const char* name;
        const char* scriptedOperation;
        int scriptedCode;
        std::function<void()> request;
        QStringList expected;
    };
    // The cases run in this order and build on each other: "delete twice" fails with 5 because the
    // case before it removed message 2. An accepted forbid gives a result and then a status naming
    // the local member 3; a refused one gives the result alone. A refused clear gives no event at
    // all.
    const ModerationCase cases[] = {
        {"delete", nullptr, 0, [] { getIMMgrInstance()->deleteMsg(2); }, {"deleted 2"}},
        {"delete twice", nullptr, 0, [] { getIMMgrInstance()->deleteMsg(2); }, {"delete failed 2 5"}},
        {"delete refused",
         "CIMMgr::deleteMsg",
         14,
         [] { getIMMgrInstance()->deleteMsg(1); },
         {"delete failed 1 14"}},
        {"forbid",
         nullptr,
         0,
         [] { getIMMgrInstance()->setIMForbid(7, true); },
         {"forbid result 7 1 0", "forbid status 3 7 1"}},
        {"forbid refused",
         "CIMMgr::setIMForbid",
         12,
         [] { getIMMgrInstance()->setIMForbid(4, true); },
         {"forbid result 4 1 12"}},
        {"clear refused", "CIMMgr::clearAllMsg", 4, [] { getIMMgrInstance()->clearAllMsg(); }, {}},
        {"clear", nullptr, 0, [] { getIMMgrInstance()->clearAllMsg(); }, {"cleared by 3"}},
        {"peer's forbid",
         nullptr,
         0,
         [] { getIMMgrInstance()->playForbidStatus(4, 3, true); },
         {"forbid status 4 3 1"}},
        {"peer's allow",
         nullptr,
         0,
         [] { getIMMgrInstance()->playForbidStatus(4, 3, false); },
         {"forbid status 4 3 0"}},
        {"peer's delete", nullptr, 0, [] { getIMMgrInstance()->playDelete(9); }, {"deleted 9"}},
        {"peer's clear", nullptr, 0, [] { getIMMgrInstance()->playClear(4); }, {"cleared by 4"}},
        {"system text",
         nullptr,
         0,
         [] { getIMMgrInstance()->playSysMsg("Chat is recorded"); },
         {"sys Chat is recorded"}},
        {"forbidden list",
         nullptr,
         0,
         [] {
             // The played list replaces the earlier state: member 7, forbidden further up in the
             // table, is absent from the list read at the end.
             getIMMgrInstance()->playForbidList({4, 9});
         },
         {"forbid list"}},
    };
    for (const ModerationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the scripted refusal of the previous case, which "clear" needs right after "clear
        // refused". The engine's thread stays known, so onEngine still works.
        PlenovaControl::instance().reset();
        if (c.scriptedOperation)
            PlenovaControl::instance().setAnswer(c.scriptedOperation, c.scriptedCode);
        events.clear();
        onEngine(c.request);
        EXPECT_EQ(Events(), c.expected);
    }
    // The history was cleared; the forbidden list is the one played last.
    events.clear();
    std::set<short> forbidden;
    // Starts as true, so the expectation of false holds only if the call below has really
    // answered.
    bool ownForbidden = true;
    onEngine([&] {
        getIMMgrInstance()->getLastMsg(0, 50);
        getIMMgrInstance()->getForbidList(forbidden);
        ownForbidden = getIMMgrInstance()->isIMForbidden(3);
    });
    EXPECT_EQ(Events(), QStringList{"page "});
    EXPECT_EQ(forbidden, (std::set<short>{4, 9}));
    EXPECT_FALSE(ownForbidden);
}

TEST_F(StandinChatEngine, UploadedPicturesComeBackToTheDownloadingPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The colour and the size of 12 by 8 tell this picture from the 96 by 64 one that a download
    // of an unknown name produces.
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("mine.png")));
    struct FinishCatcher : QObject {
        QStringList finished;
        int type = 0;
        // The number of the finish event is known only at run time, so it is compared before the
        // cast; other events go to the base class. Until type is set it is 0, which matches no
        // finish event.
        bool event(QEvent* e) override {
            if (e->type() != type)
                return QObject::event(e);
            auto* done = static_cast<QFileFinishEvent*>(e);
            finished << done->fileName() + " " + done->text;
            return true;
        }
    } catcher;
    QThread* testThread = QThread::currentThread();
    // Posted events are delivered on the thread their receiver lives in, so finished is touched on
    // the engine's thread only.
    catcher.moveToThread(&engine);
    onEngine([&] {
        CFileTransfer* files = getFileTransferInstance();
        // Taken before the first transfer, so no finish event can slip by unrecognised.
        catcher.type = files->fileFinishEventType();
        files->uploadFile(&catcher, "chat/mine.png", dir.filePath("mine.png"), 0);
        files->uploadFile(&catcher, "chat/none.png", dir.filePath("none.png"), 0);
        files->downloadFile(&catcher, "chat/mine.png", dir.filePath("back.png"), 0);
        files->downloadFile(&catcher, "chat/other.png", dir.filePath("other.png"), 0);
    });
    QStringList finished;
    // Finish events are posted and may need several turns of the engine's loop. The bound of 20
    // turns makes a missing event fail the comparison below instead of hanging the test.
    for (int turn = 0; turn < 20 && finished.size() < 2; ++turn)
        onEngine([&] { finished = catcher.finished; });
    // Only the downloads post an event. The good upload is silent, and the one whose local file is
    // missing shows up as a recorded uploadFailed call.
    EXPECT_EQ(finished, (QStringList{"chat/mine.png " + dir.filePath("back.png"),
                                     "chat/other.png " + dir.filePath("other.png")}));
    EXPECT_EQ(QImage(dir.filePath("back.png")).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(QImage(dir.filePath("other.png")).size(), QSize(96, 64));
    EXPECT_FALSE(PlenovaControl::instance().findCall("CFileTransfer::uploadFailed").isEmpty());
    // The catcher is destroyed on the test's thread while the engine still runs, so it is moved
    // back first, from the thread it lives in now.
    onEngine([&] { catcher.moveToThread(testThread); });
}

TEST_F(StandinChatEngine, VirtualMembersSwitchUnderBothNamesAndOptionsAreAnnounced) {
    int announced = 0;
    // The handler refers to a local variable and TearDown disconnects the chat manager only, so
    // this connection is cut at the end of the test.
    QObject::connect(getMemberInstance(), &CMemberMgr::s_confOptionsChanged, &anchor, [&] { ++announced; });
    // Both start with the opposite of the expected value, so they pass only when the getters have
    // been read.
    bool before = true;
    bool after = false;
    onEngine([&] {
        CMemberMgr* members = getMemberInstance();
        before = members->getShowVirtualMember();
        members->setShowVirtualMember(!before);
        after = members->isShowVirtualMember();
        members->setConferenceOptions({9, 20});
    });
    // An empty call lets everything queued before it run, so the count is final. Setting two
    // options at once is announced once.
    onEngine([] {});
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(announced, 1);
    QObject::disconnect(getMemberInstance(), &CMemberMgr::s_confOptionsChanged, &anchor, nullptr);
}

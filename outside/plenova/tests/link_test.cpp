// The link between the stand-ins of two clients in one meeting, over the loopback relay: this
// process's stand-in is Bob's; the other side is a plain connection to the relay speaking as
// Alice's stand-in.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "EngineThread.h"
#include "plenova/MeetingScript.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/LineRelay.h"
#include "testing/Wait.h"

namespace {

using LinkedEngine = plenova_test::EngineThread;

// Another stand-in as the relay sees it: lines of JSON in and out.
class Peer {
public:
    // Runs on the test's thread with blocking socket calls, so no event loop is needed there. An
    // EXPECT is used because gtest's ASSERT macros cannot return from a constructor.
    Peer(int port, QString account) : m_account(std::move(account)) {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        EXPECT_TRUE(m_socket.waitForConnected(10000));
    }
    // The sender and the meeting are filled in only if the event lacks them. Tests set them by
    // hand to speak as an unknown account or for another meeting.
    void send(QJsonObject event) {
        if (!event.contains("from"))
            event["from"] = m_account;
        if (!event.contains("meeting"))
            event["meeting"] = 5;
        // The protocol is one JSON object per line. The compact form contains no line breaks, so
        // the added one marks the end of the message.
        m_socket.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
        // Without an event loop on this thread nothing else would push the buffered bytes out at
        // this point.
        m_socket.flush();
    }
    // The next line whose "op" is op (any with an empty op; others, and those told to another
    // member, skipped); empty after the time limit.
    QJsonObject next(const QString& op = QString()) {
        // At most 300 waits of 100 ms, so about 30 seconds; arriving data ends a wait early.
        for (int turn = 0; turn < 300; ++turn) {
            // True only for a whole line, so a message that has arrived in part stays in the
            // buffer until the rest comes.
            while (m_socket.canReadLine()) {
                const QJsonObject event = QJsonDocument::fromJson(m_socket.readLine()).object();
                const QString to = event.value("to").toString();
                // Lines that do not match are consumed and lost. Successive calls must therefore
                // ask in the order of arrival: after next("share"), a "role" that came before the
                // share can no longer be found.
                if ((to.isEmpty() || to == m_account) && (op.isEmpty() || event.value("op").toString() == op))
                    return event;
            }
            m_socket.waitForReadyRead(100);
        }
        return {};
    }

private:
    QString m_account;
    QTcpSocket m_socket;
};

class PlenovaLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("meeting.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The link speaks of members by account, such as 1001@z, and each side maps accounts to
        // its own terminal numbers. The script lists Bob as member 3, but once he logs in here he
        // is the local member, terminal 1. Alice stays 2 and Carol 4.
        file.write(
            "meeting 5 S\nself 1 host,camera Me\nmember 2 camera,jid=1001@z/pc_win Alice\n"
            "member 3 camera,jid=1002@z/pc_win Bob\nmember 4 jid=1003@z/pc_win Carol\n");
        // Closing writes the buffered text out, so the engine finds the whole script when it opens
        // the file.
        file.close();
        std::string error;
        // Port 0 lets the system choose a free port, so the relay has to run before its port can
        // go into the environment.
        ASSERT_TRUE(m_relay.Start(0, &error)) << error;
        // Both variables are set before init and login run, so the engine finds them at either
        // point.
        qputenv(kPlenovaScriptVariable, path.toUtf8());
        qputenv("PLENOVA_LINK", QByteArray("127.0.0.1:") + QByteArray::number(m_relay.port()));
        PlenovaControl::instance().reset();
        // Handlers connected with this receiver run on the engine's thread, the one m_seen is used
        // on.
        m_receiver.moveToThread(m_engine.thread());
        PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
        m_engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
        ASSERT_EQ(result, PLENOVA_OK);
    }
    void TearDown() override {
        // m_engine is destroyed after m_seen and m_receiver, and its destructor still runs uninit.
        // These handlers are therefore cut off here, on the thread they run on.
        m_engine.run([this] {
            getLoginMgrInstance()->logout();
            QObject::disconnect(getMemberInstance(), nullptr, &m_receiver, nullptr);
            QObject::disconnect(getScreenShareInstance(), nullptr, &m_receiver, nullptr);
            QObject::disconnect(getMediaMgrInstance(), nullptr, &m_receiver, nullptr);
            QObject::disconnect(getWhiteBoardMgrInstance(), nullptr, &m_receiver, nullptr);
            QObject::disconnect(getVideoMgrInstance(), nullptr, &m_receiver, nullptr);
            getMemberInstance()->clearMembers();
        });
        // The environment belongs to the whole process; left set, it would link later tests to a
        // relay that is gone.
        qunsetenv("PLENOVA_LINK");
        qunsetenv(kPlenovaScriptVariable);
        PlenovaControl::instance().reset();
    }
    // Bob's login: the local member is terminal 1, Alice terminal 2.
    void LogInAsBob() {
        // The login carries the full id with its client part, while the messages on the link use
        // only 1002@z.
        m_engine.run([] { getLoginMgrInstance()->login("token", {{"_jid", "1002@z/pc_win"}}); });
    }
    // Waits for the engine's thread to have recorded what.
    bool Saw(const QString& what) {
        // Each poll looks at the list on the engine's thread, so it does not race with the
        // handlers. Older notes count as well: before waiting for the same text again, a test has
        // to clear the list.
        return vt::test::WaitUntil([&] { return m_engine.ask<bool>([&] { return m_seen.contains(what); }); });
    }
    void Record(const QString& what) { m_seen << what; }  // engine's thread

    QTemporaryDir m_dir;
    vt::test::LineRelay m_relay;
    // Declared after the relay and so destroyed before it: uninit, run by this member's
    // destructor, still finds the relay there.
    LinkedEngine m_engine;
    QObject m_receiver;
    QStringList m_seen;
};

TEST_F(PlenovaLinkTest, AnotherMembersRolesShareMediaAndBoardsArePlayedAsThatMembersEvents) {
    Peer alice(m_relay.port(), "1001@z");
    // All handlers are connected in one blocking call before the login, so nothing that comes over
    // the link is missed.
    m_engine.run([this] {
        QObject::connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, &m_receiver,
                         [this](short term, char, char now) {
                             // The role is a char; without the conversion it would be formatted as
                             // a character and not as a number.
                             Record(QStringLiteral("actor %1 %2").arg(term).arg(int(now)));
                         });
        QObject::connect(getMemberInstance(), &CMemberMgr::s_applyDemoReject, &m_receiver,
                         [this](short op, short) { Record(QStringLiteral("refused by %1").arg(op)); });
        QObject::connect(getLoginMgrInstance(), &CLoginMgr::s_beenKickout, &m_receiver,
                         [this](short op, std::string) { Record(QStringLiteral("removed by %1").arg(op)); });
        QObject::connect(getScreenShareInstance(), &VScreenShare::s_notifyStartScreenShare, &m_receiver,
                         [this](Plenova::ScreenShareInfo info) {
                             Record(QStringLiteral("share by %1,%2").arg(info.v1).arg(info.v2));
                         });
        QObject::connect(
            getScreenShareInstance(), &VScreenShare::s_notifyFameData, &m_receiver,
            [this](short term, QRect, QSize) { Record(QStringLiteral("frame of %1").arg(term)); });
        QObject::connect(getScreenShareInstance(), &VScreenShare::s_callFailed, &m_receiver,
                         [this](VScreenShare::SC_CMD_DEF command, PLENOVA_ERR_DEF) {
                             // The signal reports failures of other commands too; only a refused
                             // start is noted.
                             if (command == VScreenShare::SC_CMD_START)
                                 Record("start refused");
                         });
        QObject::connect(getScreenShareInstance(), &VScreenShare::s_notifyStopScreenShare, &m_receiver,
                         [this](short term) { Record(QStringLiteral("share stopped by %1").arg(term)); });
        QObject::connect(getMediaMgrInstance(), &MediaMgr::s_mediaStart, &m_receiver,
                         [this](short term) { Record(QStringLiteral("media of %1").arg(term)); });
        QObject::connect(getMediaMgrInstance(), &MediaMgr::s_mediaPause, &m_receiver,
                         [this](short term, bool on) {
                             Record(QStringLiteral("media of %1 paused %2").arg(term).arg(on));
                         });
        QObject::connect(getMediaMgrInstance(), &MediaMgr::s_mediaStop, &m_receiver,
                         [this](short term, MediaMgr::STOP_REASON) {
                             Record(QStringLiteral("media of %1 stopped").arg(term));
                         });
        QObject::connect(getMediaMgrInstance(), &MediaMgr::s_memberMediaData, &m_receiver,
                         [this](short term, int) { Record(QStringLiteral("media data of %1").arg(term)); });
        QObject::connect(getWhiteBoardMgrInstance(), &WhiteBoardMgr::s_create, &m_receiver,
                         [this](Plenova::WhiteBoardDescribe board, short term) {
                             Record(QStringLiteral("board %1:%2 %3 by %4")
                                        .arg(board.id.id1)
                                        .arg(board.id.id2)
                                        .arg(QString::fromStdString(board.name))
                                        .arg(term));
                         });
        QObject::connect(getWhiteBoardMgrInstance(), &WhiteBoardMgr::s_importPage, &m_receiver,
                         [this](Plenova::TabID tab, Plenova::PageDataSeq pages, short term) {
                             // The first page's text is read only if there is a page, since
                             // indexing an empty sequence is undefined.
                             Record(QStringLiteral("pages of %1:%2 %3 %4 by %5")
                                        .arg(tab.id1)
                                        .arg(tab.id2)
                                        .arg(pages.size())
                                        .arg(QString::fromStdString(pages.empty() ? "" : pages[0].text))
                                        .arg(term));
                         });
        QObject::connect(
            getWhiteBoardMgrInstance(), &WhiteBoardMgr::s_setCurrentPage, &m_receiver,
            [this](Plenova::TabID tab, int page, int, int, short term) {
                Record(
                    QStringLiteral("page %1 of %2:%3 by %4").arg(page).arg(tab.id1).arg(tab.id2).arg(term));
            });
    });
    LogInAsBob();
    // The login announces itself with the account and the script's meeting number. Waiting for
    // this line also makes sure that Bob's side is on the relay before Alice speaks.
    const QJsonObject hello = alice.next("hello");
    EXPECT_EQ(hello.value("from").toString(), "1002@z");
    EXPECT_EQ(hello.value("meeting").toInt(), 5);
    // linked, the script's host role waits for the login to give it
    EXPECT_FALSE(m_engine.ask<bool>([] { return getMemberInstance()->isHost(); }));

    // Roles travel as numbers: 2 is the host's and 1 is the one isDemo asks about. Alice's account
    // becomes terminal 2 here, hence "actor 2 2".
    alice.send({{"op", "role"}, {"member", "1001@z"}, {"role", 2}});
    ASSERT_TRUE(Saw("actor 2 2"));
    EXPECT_EQ(m_engine.ask<short>([] { return getMemberInstance()->getMemberIDByActor(2); }), 2);
    // an application goes to the host's stand-in, whose grant and refusal come back
    m_engine.run([] { getMemberInstance()->applyBecomeDemo(); });
    EXPECT_EQ(alice.next("apply").value("from").toString(), "1002@z");
    // The account is Bob's own, so the change is played for terminal 1 and he now holds the role
    // himself.
    alice.send({{"op", "role"}, {"member", "1002@z"}, {"role", 1}});
    ASSERT_TRUE(Saw("actor 1 1"));
    EXPECT_TRUE(m_engine.ask<bool>([] { return getMemberInstance()->isDemo(); }));
    // The terminal in the event is the refusing side's, taken from the sender of the message, not
    // from the member named in it.
    alice.send({{"op", "reject"}, {"member", "1002@z"}});
    ASSERT_TRUE(Saw("refused by 2"));
    // the host removes the local member: its login hears it; a removal here reaches the others
    alice.send({{"op", "kick"}, {"member", "1002@z"}});
    ASSERT_TRUE(Saw("removed by 2"));
    // Carol is looked up by account, and 0 would mean that no such member is here. On the link the
    // removal names her account again, not the local number 4.
    const short carol = m_engine.ask<short>([] { return getMemberInstance()->termOfJidQuietly("1003@z"); });
    ASSERT_NE(carol, 0);
    m_engine.run([carol] { getMemberInstance()->kickout(carol); });
    EXPECT_EQ(alice.next("kick").value("member").toString(), "1003@z");

    alice.send({{"op", "share"}, {"on", true}});
    ASSERT_TRUE(Saw("share by 2,0"));  // the sharer's terminal first
    EXPECT_TRUE(Saw("frame of 2"));
    EXPECT_EQ(m_engine.ask<short>([] { return getScreenShareInstance()->GetSharer(); }), 2);
    // The picture comes back through the reference arguments, so both the result and the filled
    // bytes are checked.
    EXPECT_TRUE(m_engine.ask<bool>([] {
        QByteArray bytes;
        QSize size;
        QPoint offset;
        return getScreenShareInstance()->getDecodeImg(bytes, size, offset, 0) && !bytes.isEmpty();
    }));
    // the own start is refused while another member shares
    m_engine.run([] { getScreenShareInstance()->Start(); });
    EXPECT_TRUE(Saw("start refused"));
    alice.send({{"op", "share"}, {"on", false}});
    ASSERT_TRUE(Saw("share stopped by 2"));
    EXPECT_FALSE(m_engine.ask<bool>([] { return getScreenShareInstance()->IsStarted() != 0; }));

    // The states are 0 for playing, 1 for paused and 2 for stopped. As with the share, the media
    // data arises here without being sent.
    alice.send({{"op", "media"}, {"state", 0}, {"file", "clip.avi"}});
    ASSERT_TRUE(Saw("media of 2"));
    EXPECT_TRUE(Saw("media data of 2"));
    const Plenova::MediaInfo info =
        m_engine.ask<Plenova::MediaInfo>([] { return getMediaMgrInstance()->getMediaInfo(); });
    EXPECT_EQ(info.termId, 2);
    EXPECT_EQ(info.state, 0);
    EXPECT_EQ(info.file, "clip.avi");
    alice.send({{"op", "media"}, {"state", 1}, {"file", "clip.avi"}});
    ASSERT_TRUE(Saw("media of 2 paused 1"));
    alice.send({{"op", "media"}, {"state", 2}});
    ASSERT_TRUE(Saw("media of 2 stopped"));
    EXPECT_EQ(m_engine.ask<int>([] { return getMediaMgrInstance()->getMediaInfo().state; }), 2);

    // board ids name their creator's account: Alice's tab 7 is terminal 2's here
    const QJsonObject tab{{"by", "1001@z"}, {"n", 7}};
    alice.send(
        {{"op", "wbCreate"},
         {"board", QJsonObject{{"id", tab}, {"name", "report.docx"}, {"v", QJsonArray{800, 600, 1, 0, 3}}}}});
    ASSERT_TRUE(Saw("board 2:7 report.docx by 2"));
    // The note holds the number of pages and the text of the first: two pages starting with
    // report-1.dat.
    alice.send({{"op", "wbImport"},
                {"tab", tab},
                {"pages", QJsonArray{QJsonObject{{"index", 0}, {"text", "report-1.dat"}},
                                     QJsonObject{{"index", 1}, {"text", "report-2.dat"}}}}});
    ASSERT_TRUE(Saw("pages of 2:7 2 report-1.dat by 2"));
    alice.send({{"op", "wbPage"}, {"tab", tab}, {"page", 1}});
    ASSERT_TRUE(Saw("page 1 of 2:7 by 2"));

    // nobody here, another meeting: nothing is played
    alice.send({{"op", "share"}, {"on", true}, {"from", "9999@z"}});
    alice.send({{"op", "share"}, {"on", true}, {"meeting", 6}});
    // The list still holds "media of 2" from above, which would satisfy the wait at once. The
    // clear may run before or after the two shares arrive, so the final check asks for the sharing
    // state and does not rely on the notes.
    m_engine.run([this] { m_seen.clear(); });
    // Lines from one connection arrive in order, so once this one has been played, both shares
    // before it have been dealt with.
    alice.send({{"op", "media"}, {"state", 0}, {"file", "x.avi"}});  // a mark after both
    ASSERT_TRUE(Saw("media of 2"));
    EXPECT_EQ(m_engine.ask<int>([] { return getScreenShareInstance()->IsStarted(); }), 0);
}

TEST_F(PlenovaLinkTest, TheLocalMembersActsReachTheOthersAndANewcomerHearsWhatRuns) {
    Peer alice(m_relay.port(), "1001@z");
    LogInAsBob();
    // Waits until Bob's side is linked, and takes the hello out of the way of the lines asked for
    // next.
    ASSERT_FALSE(alice.next("hello").isEmpty());
    m_engine.run([] { getScreenShareInstance()->Start(); });
    const QJsonObject share = alice.next("share");
    EXPECT_EQ(share.value("from").toString(), "1002@z");
    EXPECT_TRUE(share.value("on").toBool());
    // The local terminal 1 goes out as Bob's account with role 1, the reverse of the mapping for
    // incoming roles.
    m_engine.run([] { getMemberInstance()->setDemoActorSync(1); });
    const QJsonObject role = alice.next("role");
    EXPECT_EQ(role.value("member").toString(), "1002@z");
    EXPECT_EQ(role.value("role").toInt(), 1);

    // Carol's stand-in links later: what runs is told to her alone, in its order
    Peer carol(m_relay.port(), "1003@z");
    carol.send({{"op", "hello"}});
    // Asking for the share and then the role also checks their order: had the role come first,
    // this call would have consumed it and the next one would find nothing.
    const QJsonObject told = carol.next("share");
    EXPECT_EQ(told.value("to").toString(), "1003@z");
    EXPECT_TRUE(told.value("on").toBool());
    EXPECT_EQ(carol.next("role").value("member").toString(), "1002@z");

    // made host here, the local side hears another member's application
    bool applied = false;
    m_engine.run([&] {
        QObject::connect(getMemberInstance(), &CMemberMgr::s_applyDemo, &m_receiver,
                         [&applied](short term) { applied = term == 2; });
        getMemberInstance()->setHostActorSync(1, "");
    });
    // The lines told to Carol in between are skipped by next, so the role Alice sees now is the
    // new one, 2 for the host.
    EXPECT_EQ(alice.next("role").value("role").toInt(), 2);
    alice.send({{"op", "apply"}});
    ASSERT_TRUE(vt::test::WaitUntil([&] { return m_engine.ask<bool>([&] { return applied; }); }));

    m_engine.run([] { getScreenShareInstance()->Stop(); });
    // The fallback of true makes a missing line or field fail, so only an explicit false passes.
    EXPECT_FALSE(alice.next("share").value("on").toBool(true));
    // a stopped share is no longer told
    Peer dan(m_relay.port(), "1003@z");
    dan.send({{"op", "hello"}});
    // With no op given, the first line for this account counts, whatever it is. A share still
    // being told would come ahead of the role and be caught.
    EXPECT_EQ(dan.next().value("op").toString(), "role");
}

// The main video is the meeting's: another member's choice is played as the engine's change here,
// the local choice reaches the others and a newcomer; unknown members, senders and other meetings
// change nothing.
TEST_F(PlenovaLinkTest, TheChosenMainVideoReachesEveryStandIn) {
    Peer alice(m_relay.port(), "1001@z");
    m_engine.run([this] {
        QObject::connect(getVideoMgrInstance(), &VideoMgr::s_mainVideoChanged, &m_receiver,
                         [this](Plenova::UsrCamID cam) {
                             Record(QStringLiteral("main %1:%2").arg(cam.termID).arg(cam.camID));
                         });
    });
    LogInAsBob();
    ASSERT_FALSE(alice.next("hello").isEmpty());
    // The message names only the member and the mode; here it becomes terminal 2 with camera 1.
    alice.send({{"op", "mainVideo"}, {"member", "1001@z"}, {"mode", 0}});
    ASSERT_TRUE(Saw("main 2:1"));
    EXPECT_EQ(m_engine.ask<short>([] { return getVideoMgrInstance()->getMainVideoTermID(); }), 2);
    EXPECT_EQ(m_engine.ask<int>([] { return getVideoMgrInstance()->getMainVideoStatus(); }), 1);

    m_engine.run([this] { m_seen.clear(); });
    // Three messages to be ignored, each for one reason: an unknown member, an unknown sender,
    // another meeting. The first would have to name a member here and the other two would read
    // "main 4:1" if they were played.
    alice.send({{"op", "mainVideo"}, {"member", "9999@z"}, {"mode", 0}});
    alice.send({{"op", "mainVideo"}, {"member", "1003@z"}, {"mode", 0}, {"from", "9999@z"}});
    alice.send({{"op", "mainVideo"}, {"member", "1003@z"}, {"mode", 0}, {"meeting", 6}});
    alice.send({{"op", "mainVideo"}, {"member", "1002@z"}, {"mode", 1}});  // a mark after the three
    ASSERT_TRUE(Saw("main 1:1"));
    // The whole list is compared, not just searched, so a note from one of the ignored messages
    // would fail here.
    EXPECT_EQ(m_engine.ask<QStringList>([this] { return m_seen; }), QStringList{"main 1:1"});
    EXPECT_EQ(m_engine.ask<int>([] { return getVideoMgrInstance()->getMainVideoMode(); }), 1);
    // what was played here is not told again
    m_engine.run([] { getVideoMgrInstance()->setMainVideo(Plenova::WINDOW_NORMAL, 4); });
    // This is the first such line Alice gets. Had the choices played here been sent back, a line
    // naming 1001@z or 1002@z would have come first.
    const QJsonObject chosen = alice.next("mainVideo");
    EXPECT_EQ(chosen.value("from").toString(), "1002@z");
    EXPECT_EQ(chosen.value("member").toString(), "1003@z");
    EXPECT_EQ(chosen.value("mode").toInt(), 0);

    Peer carol(m_relay.port(), "1003@z");
    carol.send({{"op", "hello"}});
    // The newcomer is told the choice in force, Carol's video, in a line addressed to her alone.
    const QJsonObject told = carol.next("mainVideo");
    EXPECT_EQ(told.value("to").toString(), "1003@z");
    EXPECT_EQ(told.value("member").toString(), "1003@z");
}

// The host's video wall reaches the other stand-ins as that member's wall, a camera of a member not
// in the meeting with terminal 0; the local host's own wall is told to the others and to a newcomer.
TEST_F(PlenovaLinkTest, TheHostsVideoWallReachesEveryStandIn) {
    Peer alice(m_relay.port(), "1001@z");
    m_engine.run([this] {
        QObject::connect(getVideoMgrInstance(), &VideoMgr::s_updateVideWallVideos, &m_receiver,
                         [this](std::vector<Plenova::UsrCamID> cams, short by) {
                             QStringList shown;
                             for (const Plenova::UsrCamID& cam : cams)
                                 shown << QStringLiteral("%1:%2").arg(cam.termID).arg(cam.camID);
                             Record(QStringLiteral("wall %1 %2").arg(by).arg(shown.join(',')));
                         });
    });
    LogInAsBob();
    ASSERT_FALSE(alice.next("hello").isEmpty());
    // Removes notes made up to the login, so the wall waited for below is the one Alice sends.
    m_engine.run([this] { m_seen.clear(); });
    // The order of the cameras is kept. Alice becomes 2:1 and Bob, who is local, 1:1; the unknown
    // account keeps its place as 0:0, its camera number 2 being dropped too.
    const QJsonArray wall{QJsonObject{{"member", "1001@z"}, {"cam", 1}},
                          QJsonObject{{"member", "1002@z"}, {"cam", 1}},
                          QJsonObject{{"member", "9999@z"}, {"cam", 2}}};
    alice.send({{"op", "videoWall"}, {"cams", wall}});
    ASSERT_TRUE(Saw("wall 2 2:1,1:1,0:0"));

    // Terminals are turned back into accounts on the way out: 1 becomes 1002@z and 4 with camera 2
    // becomes 1003@z.
    m_engine.run([] { getVideoMgrInstance()->updateVideoWall({{1, 1}, {4, 2}}); });
    const QJsonObject told = alice.next("videoWall");
    EXPECT_EQ(told.value("from").toString(), "1002@z");
    const QJsonArray cams = told.value("cams").toArray();
    // Stops the test if the count is wrong, since the checks after it index the second entry.
    ASSERT_EQ(cams.size(), 2);
    EXPECT_EQ(cams[1].toObject().value("member").toString(), "1003@z");
    EXPECT_EQ(cams[1].toObject().value("cam").toInt(), 2);

    Peer carol(m_relay.port(), "1003@z");
    carol.send({{"op", "hello"}});
    // A newcomer's hello is answered with the running wall, addressed to that account.
    EXPECT_EQ(carol.next("videoWall").value("to").toString(), "1003@z");
}

}  // namespace

// The meeting script the stand-in plays: what it accepts, and the meeting a login then shows.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "EngineThread.h"
#include "plenova/CMemberMgr.h"
#include "plenova/MeetingScript.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/Wait.h"

namespace {

// A script with a bit of each common entry, shared by the parse test, the login test and the
// missing-media case. The doubled spaces in the subject and the notice are deliberate: both are
// expected back with a single space. Three of the four people have a camera and member 4 has no
// flags at all, which the login test relies on when it lists opened cameras as 1, 2, 3.
const char kScriptTestText[] =
    "# a meeting the user hosts\n"
    "meeting 81234567 Weekly  design review\n"
    "self 1 host,camera Dana Host\n"
    "\n"
    "member 2 camera Alice\n"
    "member 3 presenter,camera Bob B\n"
    "member 4 - Carol\n"
    "notice Lunch  at <b>noon</b>\n"
    "chat 3 passed Slides are up\n"
    "chat 4 waiting Can I ask?\n"
    "chat forbid 4\n"
    "options 9\n"
    "url https://m.example/r/81234567\n";
// Kept apart from the text above because these lines name files that have to exist when an engine
// starts. A test that appends them must also create both files beside its script. The media name
// holds a space, so the name runs to the end of the line and does not stop at the first blank.
const char kScriptTestFiles[] =
    "media clips/first clip.avi\n"
    "picture slide.png\n";

using ScriptEngineThread = plenova_test::EngineThread;

}  // namespace

// Checks the parser alone, with no engine or environment variable involved. The local member is
// kept in self and not in members, so here members[0] is term id 2 and members[1] is term id 3.
TEST(PlenovaMeetingScriptTest, ReadsTheMeetingItsMembersRolesAndCameras) {
    PlenovaMeetingScript script;
    QString error;
    ASSERT_TRUE(PlenovaMeetingScript::parse(kScriptTestText, &script, &error)) << error.toStdString();
    EXPECT_EQ(script.meetingId, 81234567);
    EXPECT_EQ(script.subject, "Weekly design review");
    EXPECT_EQ(script.self.termId, 1);
    EXPECT_EQ(script.self.actor, CMemberMgr::kHost);
    EXPECT_TRUE(script.self.camera);
    EXPECT_EQ(script.self.name, "Dana Host");
    // Asserted and not merely expected, because the lines below index into the vector and would
    // read past its end if it were shorter.
    ASSERT_EQ(script.members.size(), 3u);
    EXPECT_EQ(script.members[1].termId, 3);
    EXPECT_EQ(script.members[1].actor, CMemberMgr::kPresenter);
    EXPECT_EQ(script.members[1].name, "Bob B");
    EXPECT_FALSE(script.members[2].camera);
    // The flag field "-" stands for no flags: no camera and role 0.
    EXPECT_EQ(script.members[2].actor, 0);
    // Markup in the notice passes through untouched; only the run of blanks is reduced.
    EXPECT_EQ(script.notice, "Lunch at <b>noon</b>");
}

// The demo's meeting (scripts/run.sh meeting): the user hosts, three members with their cameras on,
// then an assistant, an attendee asking to speak and one whose voice comes by a bound telephone.
TEST(PlenovaMeetingScriptTest, TheDemoMeetingIsHostedWithThreeCameras) {
    QFile file(QStringLiteral(PLENOVA_DEMO_SCRIPT));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << PLENOVA_DEMO_SCRIPT;
    PlenovaMeetingScript script;
    QString error;
    // The demo file goes through the same parser as the inline texts, so a change to the script's
    // syntax that the demo does not follow shows up here with the parser's line number.
    ASSERT_TRUE(PlenovaMeetingScript::parse(file.readAll(), &script, &error)) << error.toStdString();
    EXPECT_GT(script.meetingId, 0);
    EXPECT_FALSE(script.subject.empty());
    EXPECT_EQ(script.self.actor, CMemberMgr::kHost);
    // The checks below go by position in the file: places 0 to 2 are plain members with cameras, 3
    // the assistant, 4 the one asking, 5 the one bound to the telephone. Reordering the member
    // lines of the demo breaks them.
    ASSERT_EQ(script.members.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        const PlenovaScriptMember& member = script.members[i];
        EXPECT_TRUE(member.camera) << member.name;
        EXPECT_EQ(member.actor, 0) << member.name;
        // a meeting core knows them by their JIDs
        EXPECT_NE(member.jid.find('@'), std::string::npos) << member.name;
    }
    EXPECT_EQ(script.members[3].actor, CMemberMgr::kAssistant);
    EXPECT_TRUE(script.members[4].asking);
    ASSERT_EQ(script.phones.size(), 1u);
    // The binding is by term id and not by position, so it is compared with the sixth member's own
    // id.
    EXPECT_EQ(script.phones[0].boundId, script.members[5].termId);
    EXPECT_FALSE(script.notice.empty());
    // Chat history with a picture token, a special message and an unpassed row; a forbidden member.
    auto has = [&](auto test) { return std::any_of(script.chat.begin(), script.chat.end(), test); };
    // Looks for two control bytes, 1 followed by 2, which the parser makes from the escapes \1 and
    // \2 in the script.
    EXPECT_TRUE(
        has([](const PlenovaScriptChat& m) { return m.content.find("\x01\x02") != std::string::npos; }));
    // Unlike the picture token, this is ordinary printable text of six characters, with no escape
    // in it.
    EXPECT_TRUE(
        has([](const PlenovaScriptChat& m) { return m.content.find("0x10x5") != std::string::npos; }));
    EXPECT_TRUE(has([](const PlenovaScriptChat& m) { return !m.passed; }));
    EXPECT_EQ(script.chatForbidden.size(), 1u);
    // Everybody may chat (9), apart from the forbidden member.
    EXPECT_EQ(script.options, (std::vector<int>{9}));
    // The share link of the control bar's QR dialog; no broadcast runs yet.
    EXPECT_EQ(script.url.rfind("https://", 0), 0u) << script.url;
    // -1 is what the record holds when the script has no broadcast line.
    EXPECT_EQ(script.liveMinutes, -1);
    // A media file and a picture for the live layout, beside the script.
    ASSERT_EQ(script.mediaFiles.size(), 1u);
    ASSERT_EQ(script.pictures.size(), 1u);
    // File names in a script are relative to the script's folder, so they are resolved against it;
    // the working folder of the test run does not matter.
    const QDir demo = QFileInfo(QStringLiteral(PLENOVA_DEMO_SCRIPT)).absoluteDir();
    EXPECT_TRUE(QFileInfo(demo.filePath(QString::fromStdString(script.mediaFiles[0]))).isFile());
    // Loading the picture asks more than existence: QImage stays null for a file it cannot decode,
    // so an empty or damaged picture fails here too.
    EXPECT_FALSE(QImage(demo.filePath(QString::fromStdString(script.pictures[0]))).isNull());
}

TEST(PlenovaMeetingScriptTest, ReadsTelephonesAndRequestsToSpeak) {
    PlenovaMeetingScript script;
    QString error;
    // A phone line reads as own term id, bound member, number. In "phone 3 2 +86 138 0013 8000"
    // the id is 3, the bound member is 2 and everything after that is the number, blanks included.
    ASSERT_TRUE(
        PlenovaMeetingScript::parse("meeting 5 S\nself 1 host A\nmember 2 asking,camera B\n"
                                    "phone 3 2 +86 138 0013 8000\nphone 4 - 555\n",
                                    &script, &error))
        << error.toStdString();
    EXPECT_TRUE(script.members[0].asking);
    EXPECT_TRUE(script.members[0].camera);
    ASSERT_EQ(script.phones.size(), 2u);
    EXPECT_EQ(script.phones[0].termId, 3);
    EXPECT_EQ(script.phones[0].boundId, 2);
    EXPECT_EQ(script.phones[0].number, "+86 138 0013 8000");
    // "-" in the second field gives 0, which cannot be mistaken for a member since term ids start
    // at 1.
    EXPECT_EQ(script.phones[1].boundId, 0);
}

TEST(PlenovaMeetingScriptTest, ReadsQuestionsWithTheirStatesAndAnswers) {
    PlenovaMeetingScript script;
    QString error;
    // A question line reads as state, asker, text. The asker is a single word and the rest is the
    // text, optionally followed by a bar and an answer.
    ASSERT_TRUE(
        PlenovaMeetingScript::parse("meeting 5 S\nself 1 host A\nquestion 0 Ann Why  so?\n"
                                    "question 3 Bob How | Like | this\n",
                                    &script, &error))
        << error.toStdString();
    ASSERT_EQ(script.questions.size(), 2u);
    EXPECT_EQ(script.questions[0].state, 0);
    EXPECT_EQ(script.questions[0].asker, "Ann");
    EXPECT_EQ(script.questions[0].question, "Why so?");
    // Without a bar the whole rest is the question and the answer stays empty.
    EXPECT_EQ(script.questions[0].answer, "");
    EXPECT_EQ(script.questions[1].state, 3);
    EXPECT_EQ(script.questions[1].question, "How");
    // Only the first bar separates: "How | Like | this" gives the question "How" and the answer
    // "Like | this", so an answer may hold bars of its own.
    EXPECT_EQ(script.questions[1].answer, "Like | this");
}

TEST(PlenovaMeetingScriptTest, ReadsChatHistoryWithPictureTokensAndForbiddenMembers) {
    PlenovaMeetingScript script;
    QString error;
    // The doubled backslashes belong to C++; the script itself contains \1 and \2 as a backslash
    // and a digit. The message from term id 1 shows that the local member may be a sender as well.
    ASSERT_TRUE(
        PlenovaMeetingScript::parse("meeting 5 S\nself 1 host A\nmember 2 - B\n"
                                    "chat 2 passed Hello&nbsp;all\nchat 1 waiting See \\1\\2chat/p.png\\1\n"
                                    "chat forbid 2\n",
                                    &script, &error))
        << error.toStdString();
    // Three chat lines make two messages, because "chat forbid" fills its own list and adds no row
    // to the history.
    ASSERT_EQ(script.chat.size(), 2u);
    EXPECT_EQ(script.chat[0].termId, 2);
    EXPECT_TRUE(script.chat[0].passed);
    // The entity is kept as written; the parser does not turn it into a blank.
    EXPECT_EQ(script.chat[0].content, "Hello&nbsp;all");
    EXPECT_FALSE(script.chat[1].passed);
    // The literal is split on purpose. A hex escape takes in every hex digit that follows, so
    // "\x02chat" in one piece would swallow the "c" and yield another character.
    EXPECT_EQ(script.chat[1].content,
              "See \x01\x02"
              "chat/p.png\x01");
    EXPECT_EQ(script.chatForbidden, std::vector<short>{2});
}

TEST(PlenovaMeetingScriptTest, ReadsTheShareLinkAndARunningBroadcast) {
    PlenovaMeetingScript script;
    QString error;
    ASSERT_TRUE(PlenovaMeetingScript::parse(
        "meeting 5 S\nself 1 host A\nurl https://m.example/r/5?k=1\nbroadcast 65\n", &script, &error))
        << error.toStdString();
    // The query part of the link survives whole, with its question mark and equals sign.
    EXPECT_EQ(script.url, "https://m.example/r/5?k=1");
    EXPECT_EQ(script.liveMinutes, 65);
    // Parses into the same record a second time. The link and the 65 minutes of the first script
    // must not remain, so a successful parse replaces the whole record and does not merge into it.
    ASSERT_TRUE(PlenovaMeetingScript::parse("meeting 5 S\nself 1 host A\n", &script, &error));
    EXPECT_EQ(script.url, "");
    EXPECT_EQ(script.liveMinutes, -1);
}

TEST(PlenovaMeetingScriptTest, AMembersJidFlagNamesIt) {
    PlenovaMeetingScript script;
    QString error;
    // The jid is given among the comma-separated flags and may contain "@" and "/". The running
    // and record lines are accepted without an error, whereas an unknown word such as "room" is
    // refused in the table of the next test.
    ASSERT_TRUE(
        PlenovaMeetingScript::parse("meeting 5 S\nself 1 host Me\nmember 2 camera,jid=2002@z/pc_win A B\n"
                                    "member 3 - C\nrunning 13800000001\nrecord x y z w\n",
                                    &script, &error))
        << error.toStdString();
    ASSERT_EQ(script.members.size(), 2u);
    EXPECT_EQ(script.members[0].jid, "2002@z/pc_win");
    EXPECT_TRUE(script.members[0].camera);
    EXPECT_EQ(script.members[0].name, "A B");
    // A member without the flag gets an empty jid, and the parse still succeeds.
    EXPECT_EQ(script.members[1].jid, "");
    // The flag without a value is an error and is not read as having no jid.
    EXPECT_FALSE(
        PlenovaMeetingScript::parse("meeting 5 S\nself 1 host Me\nmember 2 jid= A\n", &script, &error));
}

TEST(PlenovaMeetingScriptTest, RefusesWhatIsNoScriptNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"self 1 host A\n", "line 2: no meeting line"},
        {"meeting 5 S\n", "line 2: no self line"},
        {"meeting 0 S\nself 1 - A\n", "line 1: a meeting needs a positive id"},
        {"meeting x S\n", "line 1: a meeting needs a positive id"},
        {"meeting 5 S\nmeeting 6 T\n", "line 2: a second meeting"},
        {"meeting 5 S\nself 1 - A\nself 2 - B\n", "line 3: a second self"},
        {"meeting 5 S\nself 40000 - A\n", "line 2: a term id from 1 to 32767 is needed"},
        {"meeting 5 S\nself 1 - A\nmember 1 - B\n", "line 3: term id 1 is taken"},
        {"meeting 5 S\nself 1 host,video A\n",
         "line 2: flags are - or host, presenter, assistant, camera, asking"},
        {"meeting 5 S\nself 1 - A\nphone 1 - 5\n",
         "line 3: a telephone needs a free term id from 1 to 32767"},
        {"meeting 5 S\nself 1 - A\nphone 2 9 5\n", "line 3: a telephone is bound to an earlier member or -"},
        {"meeting 5 S\nself 1 - A\nphone 2 1\n", "line 3: a telephone needs a number"},
        {"meeting 5 S\nself 1 host A\nmember 2 host B\n", "line 3: the host or the presenter is given twice"},
        {"meeting 5 S\nself 1 camera\n", "line 2: a member needs a name"},
        {"meeting 5 S\nroom 1\n", "line 2: unknown entry \"room\""},
        {"meeting 5 S\nquestion 5 Ann Why?\n", "line 2: a question state is 0 to 4"},
        {"meeting 5 S\nquestion x Ann Why?\n", "line 2: a question state is 0 to 4"},
        {"meeting 5 S\nquestion 0 Ann\n", "line 2: a question needs an asker and a text"},
        {"meeting 5 S\nself 1 - A\nnotice  \n", "line 3: an announcement needs a text"},
        {"meeting 5 S\nself 1 - A\ndevice mouse M\n",
         "line 3: a device is mic, speaker or camera with a name"},
        {"meeting 5 S\nself 1 - A\ndevice camera\n",
         "line 3: a device is mic, speaker or camera with a name"},
        {"meeting 5 S\nself 1 - A\nchat 3 passed Hi\n",
         "line 3: a chat line names an earlier self or member"},
        {"meeting 5 S\nself 1 - A\nchat forbid x\n", "line 3: a chat line names an earlier self or member"},
        {"meeting 5 S\nself 1 - A\nchat 1 sent Hi\n",
         "line 3: a chat message is passed or waiting, with a text"},
        {"meeting 5 S\nself 1 - A\nchat 1 passed\n",
         "line 3: a chat message is passed or waiting, with a text"},
        {"meeting 5 S\nself 1 - A\nurl\n", "line 3: a url line needs a text"},
        {"meeting 5 S\nself 1 - A\nhotline\n", "line 3: a hotline line needs a text"},
        {"meeting 5 S\nself 1 - A\noptions\n", "line 3: an options line needs an option"},
        {"meeting 5 S\nself 1 - A\noptions 9 x\n", "line 3: an option is a number from 0 to 255"},
        {"meeting 5 S\nself 1 - A\noptions 256\n", "line 3: an option is a number from 0 to 255"},
        {"meeting 5 S\nself 1 - A\nbroadcast -1\n", "line 3: one broadcast line with its minutes live"},
        {"meeting 5 S\nself 1 - A\nbroadcast 5 6\n", "line 3: one broadcast line with its minutes live"},
        {"meeting 5 S\nself 1 - A\nbroadcast 5\nbroadcast 6\n",
         "line 4: one broadcast line with its minutes live"},
        {"meeting 5 S\nself 1 - A\nmedia  \n", "line 3: a media line needs a file"},
        {"meeting 5 S\nself 1 - A\npicture\n", "line 3: a picture line needs a file"},
    };
    // A fresh record and error for each row keep one case from hiding the outcome of another.
    for (const auto& c : cases) {
        PlenovaMeetingScript script;
        // 99 occurs as an id in none of the rows, so finding it afterwards proves that a refused
        // script wrote nothing into the record, even when its meeting line was good and the fault
        // came later.
        script.meetingId = 99;
        QString error;
        EXPECT_FALSE(PlenovaMeetingScript::parse(c.text, &script, &error)) << c.text;
        EXPECT_EQ(error.toStdString(), c.error) << c.text;
        EXPECT_EQ(script.meetingId, 99) << "a refused script leaves the record alone";
    }
}

// Runs the whole way from the environment variable to the managers: the engine reads the script at
// init, login shows the local member first, and the others then enter one by one on the engine's
// thread.
TEST(PlenovaMeetingScriptTest, ALoginPlaysTheScriptNamedByTheEnvironment) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("meeting.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kScriptTestText);
    file.write(kScriptTestFiles);  // read from the script's folder, not the working folder
    // Closing flushes the text to disk; the engine opens the file by its path and would otherwise
    // possibly find it empty or cut short.
    file.close();
    // The subfolder has to be there first, since opening a file for writing does not create
    // folders.
    ASSERT_TRUE(QDir(dir.path()).mkpath("clips"));
    // Empty files will do, as the engine's start asks that they are there and this test never
    // plays them.
    for (const char* name : {"clips/first clip.avi", "slide.png"}) {
        QFile media(dir.filePath(name));
        ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    }
    // Set before init, because that is when the script is read: a bad one already makes init fail.
    qputenv(kPlenovaScriptVariable, path.toUtf8());

    PlenovaControl& control = PlenovaControl::instance();
    // The control is one instance for the whole process, so whatever an earlier test left is
    // dropped before the engine starts.
    control.reset();
    QObject receiver;  // outlives the engine's thread it lives on
    ScriptEngineThread engine;
    // Slots connected with this object as context run on its thread. Living on the engine's
    // thread, it has them write the captured variables there, where the engine.run blocks also
    // read them.
    receiver.moveToThread(engine.thread());
    // Starts as a failure, so the assertion below cannot pass unless the call really stored its
    // result.
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    ASSERT_EQ(result, PLENOVA_OK);

    // What the local member's windows see at the login's success: the meeting and themselves.
    bool hostAtSuccess = false;
    int membersAtSuccess = 0;
    QList<short> entered;
    QList<short> camerasOpened;
    // Connecting comes before login within the same block, so no signal of the login can be
    // missed.
    engine.run([&] {
        // The state is captured inside the slot, as windows would see it at that moment. Asking
        // after the wait would show the full meeting and hide a wrong order.
        QObject::connect(getLoginMgrInstance(), &CLoginMgr::s_loginSuccess, &receiver, [&] {
            hostAtSuccess = getMemberInstance()->isHost();
            membersAtSuccess = getMemberInstance()->getAllMembers(false).size();
        });
        QObject::connect(getMemberInstance(), &CMemberMgr::s_entered, &receiver,
                         [&](short termId, bool) { entered << termId; });
        QObject::connect(getMemberInstance(), &CMemberMgr::s_videoStatus, &receiver,
                         [&](short, short termId, Plenova::VSTATUS, Plenova::VSTATUS now) {
                             if (now == Plenova::V_OPENED)
                                 camerasOpened << termId;
                         });
        // The parameters are empty, so no account is named and the local member is the script's
        // self, host role included. The test after this one covers a login that names an account.
        getLoginMgrInstance()->login("token", {});
    });
    int membersNow = 0;
    // The members arrive after the login returns, so the count is polled. Each poll asks on the
    // engine's thread; 4 is self plus the three member lines.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        engine.run([&] { membersNow = getMemberInstance()->getAllMembers(false).size(); });
        return membersNow == 4;
    }));
    EXPECT_TRUE(hostAtSuccess);
    // Only the local member is listed at success; the other three enter afterwards.
    EXPECT_EQ(membersAtSuccess, 1);
    engine.run([&] {
        // The local member is announced as entered as well, and the order is that of the script.
        EXPECT_EQ(entered, QList<short>({1, 2, 3, 4}));
        // Member 4 has no camera flag and so is absent; the host's own camera counts like the
        // others.
        EXPECT_EQ(camerasOpened, QList<short>({1, 2, 3}));
        CMemberMgr* members = getMemberInstance();
        EXPECT_EQ(members->getMyTermId(), 1);
        EXPECT_EQ(members->getMeetInfo("subject"), "Weekly design review");
        EXPECT_EQ(members->getMeetInfo("url"), "https://m.example/r/81234567");
        EXPECT_EQ(members->getNicknameById(3), "Bob B");
        // Looks the other way round, from a role to the term id that holds it: the presenter is
        // member 3.
        EXPECT_EQ(members->getMemberIDByActor(CMemberMgr::kPresenter), 3);
        EXPECT_EQ(members->getVideoStatus(4), Plenova::V_CLOSED);
        // The records carry the statuses in their own numbering: closed microphones, cameras
        // opened or closed.
        EXPECT_EQ(members->getMemberAudioStatus(4), 2);
        // In this numbering 3 is an opened camera, as for member 3, and 2 a closed one, as for
        // member 4.
        EXPECT_EQ(members->getMemberVideoStatus(3), 3);
        EXPECT_EQ(members->getMemberVideoStatus(4), 2);
        EXPECT_EQ(members->getMemberInfo(short(1))->member.termType, 1);
        // The role is available in two ways, in the record and through the lookup by id, and both
        // have to agree.
        EXPECT_EQ(members->getMemberInfo(short(1))->member.roleBits, members->getMemberActorByID(1));
        EXPECT_EQ(getLoginMgrInstance()->getMeetingID(), 81234567);
        EXPECT_EQ(getLoginMgrInstance()->getState(), 2);
        EXPECT_EQ(getNoticeMgrInstance()->getNotice()->text, "Lunch at <b>noon</b>");
        EXPECT_EQ(getNoticeMgrInstance()->getNotice()->playTimes, 0);
        // The chat history the chat page pages through, and the member forbidden to chat.
        const QList<Plenova::OutIMMsgInfo> history = getIMMgrInstance()->history();
        // Asserted because the rows are indexed below. The forbid line adds no row, leaving the
        // two messages.
        ASSERT_EQ(history.size(), 2);
        EXPECT_EQ(history[0].fromNickname, "Bob B");
        // The script gives only the sender's term id; the nickname and the role in the row come
        // from member 3.
        EXPECT_EQ(history[0].actor, CMemberMgr::kPresenter);
        // 1 marks a passed message and 0, as in the second row, one that is still waiting.
        EXPECT_EQ(history[0].flags, 1);
        EXPECT_EQ(history[1].msgInfo.content, "Can I ask?");
        EXPECT_EQ(history[1].flags, 0);
        // Send times must rise strictly in script order, so that sorting by time keeps the
        // messages in place.
        EXPECT_LT(history[0].msgInfo.sendTime, history[1].msgInfo.sendTime);
        EXPECT_TRUE(getIMMgrInstance()->isIMForbidden(4));
        EXPECT_EQ(members->getConferenceOptions(), std::set<BYTE>({9}));
        getIMMgrInstance()->resetChat();
        // The slots hold references to locals of this test while the managers live on.
        // Disconnecting before the members are cleared keeps any signal this raises from reaching
        // them.
        QObject::disconnect(getLoginMgrInstance(), nullptr, &receiver, nullptr);
        QObject::disconnect(getMemberInstance(), nullptr, &receiver, nullptr);
        members->clearMembers();
    });
    // The folder is deleted with this test. A variable still naming a file in it would make the
    // init of a later test fail.
    qunsetenv(kPlenovaScriptVariable);
    control.reset();
}

// A meeting core's login names its account ("_jid"): the local member is that account, the
// script's line of the same account does not enter a second time (a client sees the others), and
// the script's host role comes when the core asks for it, announced as a change.
TEST(PlenovaMeetingScriptTest, TheLoginsAccountIsTheLocalMemberAndItsOwnLineStaysOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("meeting.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "meeting 5 S\nself 1 host Me\nmember 2 camera,jid=1001@z/pc_win Alice\n"
        "member 3 camera,jid=1002@z/pc_win Bob\nmember 4 camera Ann\n");
    file.close();
    qputenv(kPlenovaScriptVariable, path.toUtf8());
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    QObject receiver;
    ScriptEngineThread engine;
    receiver.moveToThread(engine.thread());
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    ASSERT_EQ(result, PLENOVA_OK);
    QList<short> camerasOpened;
    QStringList actorChanges;
    engine.run([&] {
        QObject::connect(getMemberInstance(), &CMemberMgr::s_videoStatus, &receiver,
                         [&](short, short termId, Plenova::VSTATUS, Plenova::VSTATUS now) {
                             if (now == Plenova::V_OPENED)
                                 camerasOpened << termId;
                         });
        // The account is handed over as a login parameter and is compared with the jid of the
        // member lines.
        getLoginMgrInstance()->login("token", {{"_jid", "1002@z/pc_win"}});
    });
    // Two opened cameras mark the script as played: those of Alice and Ann. Bob's line is skipped
    // and the self line has no camera flag.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        bool played = false;
        engine.run([&] { played = camerasOpened.size() == 2; });
        return played;
    }));
    engine.run([&] {
        CMemberMgr* members = getMemberInstance();
        // Self, Alice and Ann; a fourth would be Bob entering beside himself.
        EXPECT_EQ(members->getAllMembers(false).size(), 3);
        // The local member keeps term id 1 from the self line but takes its account from the
        // login.
        EXPECT_EQ(members->getMemberInfo(short(1))->member.props.at("_jid"), "1002@z/pc_win");
        // The skipped line's term id stays unused, and the lookup gives a null pointer for it.
        EXPECT_EQ(members->getMemberInfo(short(3)), nullptr);
        EXPECT_EQ(camerasOpened, QList<short>({2, 4}));
        // the script's host role waits for the core's request, whose change is then announced
        EXPECT_FALSE(members->isHost());
        // Connected only now, so the list holds nothing but the change made by the request below.
        QObject::connect(
            members, &CMemberMgr::s_actorTypeChanged, &receiver, [&](short termId, char before, char after) {
                // The roles are chars; without the conversion to int they would be put into the
                // text as characters and not as numbers.
                actorChanges << QStringLiteral("%1:%2>%3").arg(termId).arg(int(before)).arg(int(after));
            });
        members->setHostActorSync(1, "");
    });
    // The change is announced later and not within the call, so the test waits before it looks at
    // the role.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        bool changed = false;
        engine.run([&] { changed = !actorChanges.isEmpty(); });
        return changed;
    }));
    engine.run([&] {
        // Term id 1 goes from role 0 to role 2, and it is announced just once.
        EXPECT_EQ(actorChanges, QStringList({QStringLiteral("1:0>2")}));
        EXPECT_TRUE(getMemberInstance()->isHost());
        QObject::disconnect(getMemberInstance(), nullptr, &receiver, nullptr);
        getMemberInstance()->clearMembers();
    });
    qunsetenv(kPlenovaScriptVariable);
    control.reset();
}

// A wall the local member laid out ends with its meeting: the next login announces the script's.
TEST(PlenovaMeetingScriptTest, TheNextLoginAnnouncesTheScriptsWallAfterTheLocalOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("meeting.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Here the host is another member, Ann, so the script's wall is announced by term id 2 and can
    // be told from one the local member lays out as term id 1.
    file.write("meeting 5 S\nself 1 camera Me\nmember 2 host,camera Ann\n");
    file.close();
    qputenv(kPlenovaScriptVariable, path.toUtf8());
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    QObject receiver;
    ScriptEngineThread engine;
    receiver.moveToThread(engine.thread());
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    ASSERT_EQ(result, PLENOVA_OK);
    QStringList walls;
    engine.run([&] {
        // Each announcement is noted as who laid the wall out, a colon, and the term ids shown, as
        // in "2:1,2" for Ann's wall with both members. The strings make order and content
        // comparable in one check.
        QObject::connect(getVideoMgrInstance(), &VideoMgr::s_updateVideWallVideos, &receiver,
                         [&](std::vector<Plenova::UsrCamID> cams, short by) {
                             QStringList shown;
                             for (const Plenova::UsrCamID& cam : cams)
                                 shown << QString::number(cam.termID);
                             walls << QStringLiteral("%1:%2").arg(by).arg(shown.join(','));
                         });
        getLoginMgrInstance()->logout();  // whatever meeting an earlier case left
        // No member line carries a jid, so Ann enters whatever account is named here.
        getLoginMgrInstance()->login("token", {{"_jid", "1001@z/pc_win"}});
    });
    // The number counts all announcements since the connection was made, not those since the last
    // wait. It must match exactly, so surplus announcements show up as a wait that fails.
    auto wallsSeen = [&](int n) {
        return vt::test::WaitUntil([&] {
            bool seen = false;
            engine.run([&] { seen = walls.size() == n; });
            return seen;
        });
    };
    ASSERT_TRUE(wallsSeen(1));
    engine.run([&] {
        // The local member replaces the script's wall with one that shows only itself, which is
        // noted as "1:1".
        getVideoMgrInstance()->updateVideoWall({{1, 1}});
        // Logging out comes before the second login, as the local wall is to end with its meeting
        // and must not carry over.
        getLoginMgrInstance()->logout();
        getMemberInstance()->clearMembers();
        getLoginMgrInstance()->login("token", {{"_jid", "1001@z/pc_win"}});
    });
    // Three in all: the script's wall, the local one, and the script's again after the second
    // login.
    ASSERT_TRUE(wallsSeen(3));
    engine.run([&] {
        EXPECT_EQ(walls, QStringList({"2:1,2", "1:1", "2:1,2"}));
        QObject::disconnect(getVideoMgrInstance(), nullptr, &receiver, nullptr);
        getLoginMgrInstance()->logout();
        getMemberInstance()->clearMembers();
    });
    qunsetenv(kPlenovaScriptVariable);
    control.reset();
}

// Entering a live of the management demo (testing/demo/manager.txt) starts the meeting plug-in
// with that live's id; the demo meeting plays each of them under its id and subject.
TEST(PlenovaMeetingScriptTest, EachLiveOfTheManagementDemoPlaysAsItself) {
    // Text mode turns line endings into plain newlines, so a carriage return cannot end up at the
    // end of a subject.
    QFile lives(QStringLiteral(MANAGER_DEMO_SCRIPT));
    ASSERT_TRUE(lives.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Live {
        int id;
        std::string subject;
    };
    std::vector<Live> table;
    // Takes the id after "live" and the text behind the last bar, since the first ".*" is greedy.
    // A line "live 12 a|b|Name" would give 12 and "Name"; other lines do not match and are
    // skipped.
    const QRegularExpression liveLine(QStringLiteral("^live (\\d+) .*\\|(.*)$"));
    for (const QByteArray& line : lives.readAll().split('\n')) {
        const QRegularExpressionMatch m = liveLine.match(QString::fromUtf8(line));
        if (m.hasMatch())
            table.push_back({m.captured(1).toInt(), m.captured(2).toStdString()});
    }
    // Guards the loop below: if the pattern no longer fitted the file, the table would be empty
    // and the loop would pass without checking anything.
    ASSERT_EQ(table.size(), 5u);
    qputenv(kPlenovaScriptVariable, PLENOVA_DEMO_SCRIPT);
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    QObject receiver;
    ScriptEngineThread engine;
    receiver.moveToThread(engine.thread());
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    ASSERT_EQ(result, PLENOVA_OK);
    // Counts successes over the whole test. loginWith remembers the count before its call and
    // waits for it to grow, so an earlier login's success is not taken for the new one.
    int logins = 0;
    engine.run([&] {
        QObject::connect(getLoginMgrInstance(), &CLoginMgr::s_loginSuccess, &receiver, [&] { ++logins; });
    });
    // The command the launcher hands the plug-in: the URL protocol and the Base64 of its lines.
    const auto loginWith = [&](const QString& lines) {
        // The lines are encoded as UTF-8 before Base64, which lets a subject with non-Latin
        // characters, as in the last login below, come through unharmed.
        const QString command =
            QStringLiteral("nblv.tavlo:") + QString::fromLatin1(lines.toUtf8().toBase64());
        const int before = logins;
        engine.run([&] { getLoginMgrInstance()->login(command, {}); });
        return vt::test::WaitUntil([&] {
            int now = 0;
            engine.run([&] { now = logins; });
            return now > before;
        });
    };
    // Counted up before use: rounds 1 to 5 enter with the role numbers 1, 8, 1, 8, 1. Neighbouring
    // lives thus differ in role, and a role left over from the previous login would be noticed.
    int round = 0;
    for (const Live& live : table) {
        // The lives are entered as host and as assistant in turn.
        const int role = ++round % 2 ? 1 : 8;
        // The lives are entered one after another on the same engine without a logout between
        // them, so each login has to replace the meeting before it.
        ASSERT_TRUE(loginWith(QStringLiteral("-MEETTYPE=MAIN\n-MEET=%1\n-ROLE=%2").arg(live.id).arg(role)))
            << live.id;
        engine.run([&] {
            EXPECT_EQ(getLoginMgrInstance()->getMeetingID(), live.id);
            EXPECT_EQ(getMemberInstance()->getMeetInfo("subject"), QString::fromStdString(live.subject))
                << live.id;
            // The id is also kept as text among the meeting's details, where it must follow the
            // live and not the script's own meeting line.
            EXPECT_EQ(getMemberInstance()->getMeetInfo("meetid"), QString::number(live.id));
            // The local member has the role it entered in.
            const char actor = getMemberInstance()->getMemberActorByID(getMemberInstance()->myTermId());
            // The role is a set of bits, so each is masked out. Both are checked in each round:
            // the one entered with must be set and the other clear.
            EXPECT_EQ(bool(actor & CMemberMgr::kHost), role == 1) << live.id << " role " << role;
            EXPECT_EQ(bool(actor & CMemberMgr::kAssistant), role == 8) << live.id << " role " << role;
        });
    }
    // A live the management engine made (not in the script) plays under its own id and subject.
    ASSERT_TRUE(loginWith(QStringLiteral("-MEETTYPE=MAIN\n-MEET=81234599\n-ROLE=0\n-SUBJECT=Test 周会")));
    // The id is not one of the table's, so the subject can only come from the login command.
    engine.run([&] {
        EXPECT_EQ(getLoginMgrInstance()->getMeetingID(), 81234599);
        EXPECT_EQ(getMemberInstance()->getMeetInfo("subject"), QStringLiteral("Test 周会"));
    });
    engine.run([&] {
        getIMMgrInstance()->resetChat();
        QObject::disconnect(getLoginMgrInstance(), nullptr, &receiver, nullptr);
        getMemberInstance()->clearMembers();
    });
    qunsetenv(kPlenovaScriptVariable);
    control.reset();
}

// Device lines replace the engine's own devices of their kind, in order; kinds without lines keep
// the engine's.
TEST(PlenovaMeetingScriptTest, DeviceLinesListTheLocalDevices) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("devices.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The microphone line stands between the two camera lines on purpose: the kinds are sorted
    // into separate lists, each in the order of its lines.
    file.write(
        "meeting 5 S\nself 1 - A\ndevice camera Front  camera\ndevice mic Desk mic\n"
        "device camera Document camera\n");
    file.close();
    PlenovaMeetingScript script;
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The error pointer may be null when the caller does not want the message; here the parse
    // succeeds.
    ASSERT_TRUE(PlenovaMeetingScript::parse(again.readAll(), &script, nullptr));
    EXPECT_EQ(script.cameras, (std::vector<std::string>{"Front camera", "Document camera"}));
    EXPECT_EQ(script.mics, (std::vector<std::string>{"Desk mic"}));
    // An empty list means that the script names no device of this kind, and the engine then offers
    // its own speakers, as checked further down.
    EXPECT_TRUE(script.speakers.empty());

    // The second half goes through the engine with the same file, which was closed after writing
    // and is complete on disk.
    qputenv(kPlenovaScriptVariable, path.toUtf8());
    PlenovaControl::instance().reset();
    {
        // The inner block ends the engine's thread before the variable is removed and the control
        // is reset.
        ScriptEngineThread engine;
        PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
        engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
        ASSERT_EQ(result, PLENOVA_OK);
        engine.run([] {
            QStringList mics;
            QStringList speakers;
            getAudioMgrInstance()->getDeviceName(mics, speakers);
            EXPECT_EQ(mics, QStringList{"Desk mic"});
            // No speaker line was given, so these two names are the engine's own.
            EXPECT_EQ(speakers, QStringList({"Speakers", "Headphones"}));
            VideoMgr* video = getVideoMgrInstance();
            // The ids are numbered from 0 in the order of the camera lines, so "cam-1" is the
            // document camera.
            EXPECT_EQ(video->getDevSIds(), QStringList({"cam-0", "cam-1"}));
            EXPECT_EQ(video->getDevNameBySId("cam-1"), "Document camera");
            // With two cameras "cam-2" is one past the end; an unknown id yields an empty name.
            EXPECT_EQ(video->getDevNameBySId("cam-2"), "");
        });
    }
    qunsetenv(kPlenovaScriptVariable);
    PlenovaControl::instance().reset();
}

// Covers three ways to fail: a path with no file, a script the parser refuses, and a well-formed
// script naming a file that is not there. Init must report an error in each case and must not
// start without the script.
TEST(PlenovaMeetingScriptTest, AnUnreadableOrBrokenScriptFailsTheEngineStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath("broken.txt");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("meeting 5 S\nself 1 wizard A\n");
    file.close();
    const QString noMedia = dir.filePath("no-media.txt");
    QFile withMissingFile(noMedia);
    ASSERT_TRUE(withMissingFile.open(QIODevice::WriteOnly));
    withMissingFile.write(kScriptTestText);
    // The text before it is accepted elsewhere in these tests, so the missing media file is the
    // only reason for the failure.
    withMissingFile.write("media gone.avi\n");
    withMissingFile.close();
    for (const QString& path : {dir.filePath("missing.txt"), broken, noMedia}) {
        qputenv(kPlenovaScriptVariable, path.toUtf8());
        // Each path gets an engine thread of its own, so a failed start does not influence the
        // next one.
        ScriptEngineThread engine;
        // Starts as success, the reverse of the other tests, because here a failure is expected
        // and has to come from the call itself.
        PLENOVA_ERR_DEF result = PLENOVA_OK;
        engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
        EXPECT_EQ(result, PLENOVA_ERR_UNKNOWN) << path.toStdString();
        // The failure must also leave the engine marked as not started, and not merely return an
        // error code.
        EXPECT_FALSE(getPlenova()->isInited());
    }
    qunsetenv(kPlenovaScriptVariable);
    PlenovaControl::instance().reset();
}

TEST(PlenovaMeetingScriptTest, TheRecorderStopsARunningRecordingOnly) {
    QObject receiver;  // outlives the engine's thread it lives on
    ScriptEngineThread engine;
    receiver.moveToThread(engine.thread());
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    // No script is named here; the engine starts without one and the recorder needs no login.
    engine.run([&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); });
    ASSERT_EQ(result, PLENOVA_OK);
    CMeetRecord* recorder = GetMeetRecordInstance();
    QList<bool> announced;
    engine.run([&] {
        QObject::connect(recorder, &CMeetRecord::s_recordStateChanged, &receiver,
                         [&](bool on) { announced << on; });
        EXPECT_FALSE(recorder->isRecording());
        // Nothing is being recorded yet, so this stop must not announce anything. If it did, the
        // list below would begin with an extra false.
        recorder->stopRecord();
        recorder->setRecording(true);
        // The state changes at once within the call, while the announcement reaches the slot
        // later.
        EXPECT_TRUE(recorder->isRecording());
        recorder->stopRecord();
        EXPECT_FALSE(recorder->isRecording());
    });
    engine.run([] {});  // the queued announcement has run
    // Three calls but two entries: the start and the stop that really ended a recording.
    EXPECT_EQ(announced, QList<bool>({true, false}));
    // The slot writes to the local list, so the connection is taken down while that list still
    // exists.
    engine.run([&] { QObject::disconnect(recorder, nullptr, &receiver, nullptr); });
    PlenovaControl::instance().reset();
}

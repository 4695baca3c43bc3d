/*
 * Turns a line-based meeting script into a PlenovaMeetingScript and plays it into the engine's
 * managers. PlenovaLoadScript reads the file named by an environment variable, has parse check it,
 * and keeps the result in one global that PlenovaLoadedScript hands out. On entering,
 * PlenovaPlayScriptedMeeting clears the old state and sets up the meeting, the local member, the
 * questions and the chat. PlenovaPlayScriptedMembers then adds the other members, telephones,
 * notice, lucky draw and network values; it only adds, so it has to come second. Without a loaded
 * script both return at once.
 */
#include "plenova/MeetingScript.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include "PlenovaLink.h"
#include "ScriptPlayer.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

QString ScriptLineError(int line, const QString& what) {
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// The words after the first n: the free text at the end of an entry.
QByteArray ScriptRest(const QByteArray& line, int n) {
    QByteArray rest = line.trimmed();
    // For "self 5 host Ann Lee" and n = 3 the loop drops "self", "5" and "host" and leaves "Ann
    // Lee". With too few words the rest becomes empty and stays so, which callers test as a
    // lacking text.
    for (int i = 0; i < n; ++i) {
        const int space = rest.indexOf(' ');
        rest = space < 0 ? QByteArray() : rest.mid(space + 1).trimmed();
    }
    return rest;
}

// Reads a comma-separated list such as "host,camera", or "-" for no flags. Flags are set as they
// are met, so after false the member is half filled and the caller must drop it. A jid needs at
// least one character after "jid=" and, as the line is split at spaces and commas, can contain
// neither.
bool ScriptFlags(const QByteArray& text, PlenovaScriptMember* member) {
    if (text == "-")
        return true;
    for (const QByteArray& flag : text.split(',')) {
        if (flag == "host")
            member->actor |= CMemberMgr::kHost;
        else if (flag == "presenter")
            member->actor |= CMemberMgr::kPresenter;
        else if (flag == "assistant")
            member->actor |= CMemberMgr::kAssistant;
        else if (flag == "camera")
            member->camera = true;
        else if (flag == "asking")
            member->asking = true;
        else if (flag.startsWith("jid=") && flag.size() > 4)
            member->jid = flag.mid(4).toStdString();
        else
            return false;
    }
    return true;
}

}  // namespace

// Works on a local script and moves it to *out only at the end, so a failed parse leaves *out
// untouched. The first bad line ends it, and error may be null.
bool PlenovaMeetingScript::parse(const QByteArray& text, PlenovaMeetingScript* out, QString* error) {
    PlenovaMeetingScript script;
    bool haveMeeting = false;
    bool haveSelf = false;
    // Self, members and telephones share one set of ids, so an id is given once in the whole
    // script. Telephone and chat lines look ids up here, which is why they must follow the lines
    // they name.
    QSet<short> termIds;
    // Bits of the single-holder roles already given out.
    char rolesTaken = 0;
    const QList<QByteArray> lines = text.split('\n');
    // Returns false so that a check can report and leave in one statement.
    auto fail = [error](int line, const QString& what) {
        if (error)
            *error = ScriptLineError(line, what);
        return false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // Runs of white space, a trailing carriage return included, shrink to single spaces. The
        // split below therefore yields no empty words, but free texts lose their double spaces
        // too.
        const QByteArray line = lines[i].simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.split(' ');
        const QByteArray& kind = words[0];
        if (kind == "meeting") {
            bool ok = false;
            const int id = words.size() > 1 ? words[1].toInt(&ok) : 0;
            // ok starts as false, so a line without an id fails here just as one with a malformed
            // number does.
            if (!ok || id <= 0)
                return fail(number, QStringLiteral("a meeting needs a positive id"));
            if (haveMeeting)
                return fail(number, QStringLiteral("a second meeting"));
            haveMeeting = true;
            script.meetingId = id;
            script.subject = ScriptRest(line, 2).toStdString();
        } else if (kind == "also") {
            bool ok = false;
            const int id = words.size() > 1 ? words[1].toInt(&ok) : 0;
            if (!ok || id <= 0)
                return fail(number, QStringLiteral("a meeting needs a positive id"));
            script.otherMeetings.push_back({id, ScriptRest(line, 2).toStdString()});
        } else if (kind == "self" || kind == "member") {
            PlenovaScriptMember member;
            bool ok = false;
            const int id = words.size() > 1 ? words[1].toInt(&ok) : 0;
            // Checked before the cast: 32767 is the largest value a short holds.
            if (!ok || id <= 0 || id > 32767)
                return fail(number, QStringLiteral("a term id from 1 to 32767 is needed"));
            member.termId = static_cast<short>(id);
            if (termIds.contains(member.termId))
                return fail(number, QStringLiteral("term id %1 is taken").arg(id));
            if (words.size() < 3 || !ScriptFlags(words[2], &member))
                return fail(number,
                            QStringLiteral("flags are - or host, presenter, assistant, camera, asking"));
            // Host and presenter have one holder each.
            const char single = member.actor & (CMemberMgr::kHost | CMemberMgr::kPresenter);
            if (single & rolesTaken)
                return fail(number, QStringLiteral("the host or the presenter is given twice"));
            member.name = ScriptRest(line, 3).toStdString();
            if (member.name.empty())
                return fail(number, QStringLiteral("a member needs a name"));
            if (kind == "self") {
                if (haveSelf)
                    return fail(number, QStringLiteral("a second self"));
                haveSelf = true;
                script.self = member;
            } else {
                script.members.push_back(member);
            }
            // Recorded only after all checks of the line have passed.
            rolesTaken |= single;
            termIds.insert(member.termId);
        } else if (kind == "network") {
            bool ok = false;
            const int state = words.size() > 1 ? words[1].toInt(&ok) : 0;
            // A state of 0 marks that no network line has been read. That is why 0 is not accepted
            // as a value, and why a second line is noticed.
            if (!ok || state <= 0 || script.netState != 0)
                return fail(number, QStringLiteral("one network line with a positive state value"));
            script.netState = state;
            for (int w = 2; w < words.size(); ++w) {
                const int delay = words[w].toInt(&ok);
                if (!ok)
                    return fail(number, QStringLiteral("a probe delay is a number of ms"));
                script.probeDelays.push_back(delay);
            }
        } else if (kind == "notice") {
            // A later notice line replaces the earlier one.
            script.notice = ScriptRest(line, 1).toStdString();
            if (script.notice.empty())
                return fail(number, QStringLiteral("an announcement needs a text"));
        } else if (kind == "question") {
            PlenovaScriptQuestion question;
            bool ok = false;
            question.state = words.size() > 1 ? words[1].toInt(&ok) : -1;
            if (!ok || question.state < 0 || question.state > 4)
                return fail(number, QStringLiteral("a question state is 0 to 4"));
            // The asker is a single word and the first " | " parts question from answer: "question
            // 1 Ann When? | Soon" gives asker "Ann", question "When?" and answer "Soon". Without a
            // bar the whole rest is the question and the answer is empty.
            const QByteArray rest = ScriptRest(line, 3);
            if (words.size() < 4 || rest.isEmpty())
                return fail(number, QStringLiteral("a question needs an asker and a text"));
            question.asker = words[2].toStdString();
            const int bar = rest.indexOf(" | ");
            question.question = (bar < 0 ? rest : rest.left(bar)).trimmed().toStdString();
            question.answer = bar < 0 ? std::string() : rest.mid(bar + 3).trimmed().toStdString();
            script.questions.push_back(std::move(question));
        } else if (kind == "luckydraw") {
            PlenovaMeetingScript::LuckyDrawEntry entry;
            // No ok flag is needed: text that is not a number gives 0, which the next check
            // refuses.
            entry.listType = words.size() > 1 ? words[1].toInt() : 0;
            if (entry.listType != 1 && entry.listType != 2)
                return fail(number, QStringLiteral("a lucky-draw list is 1 (local) or 2 (live)"));
            // Kept as text, so leading zeros survive.
            entry.number = words.size() > 2 ? words[2].toStdString() : std::string();
            entry.name = ScriptRest(line, 3).toStdString();
            if (entry.number.empty() || entry.name.empty())
                return fail(number, QStringLiteral("a lucky-draw entry needs a number and a name"));
            script.luckyDraw.push_back(entry);
        } else if (kind == "luckycfg") {
            bool listsOk = false;
            bool countOk = false;
            const int lists = words.size() > 1 ? words[1].toInt(&listsOk) : 0;
            const int count = words.size() > 2 ? words[2].toInt(&countOk) : 0;
            const std::string prize = ScriptRest(line, 3).toStdString();
            // lists doubles as the mark of an earlier luckycfg line; since valid values start at
            // 1, 0 can mean none.
            if (!listsOk || lists < 1 || lists > 3 || !countOk || count < 1 || prize.empty() ||
                script.luckySetting.lists != 0)
                return fail(number, QStringLiteral("one luckycfg line: lists 1 to 3, a count, a prize"));
            script.luckySetting = {lists, count, prize};
        } else if (kind == "device") {
            const QByteArray type = words.size() > 1 ? words[1] : QByteArray();
            const std::string name = ScriptRest(line, 2).toStdString();
            // Picks the list the name goes to; an unknown type gives a null pointer and is refused
            // below.
            std::vector<std::string>* devices = type == "mic"       ? &script.mics
                                                : type == "speaker" ? &script.speakers
                                                : type == "camera"  ? &script.cameras
                                                                    : nullptr;
            if (!devices || name.empty())
                return fail(number, QStringLiteral("a device is mic, speaker or camera with a name"));
            devices->push_back(name);
        } else if (kind == "frames") {
            bool ok = false;
            const int rate = words.size() == 2 ? words[1].toInt(&ok) : 0;
            if (!ok || rate < 1 || rate > 60 || script.frameRate != 0)
                return fail(number, QStringLiteral("one frames line with 1 to 60 frames a second"));
            script.frameRate = rate;
        } else if (kind == "phone") {
            PlenovaScriptPhone phone;
            bool ok = false;
            const int id = words.size() > 1 ? words[1].toInt(&ok) : 0;
            // The range test stands before the lookup, so the id is known to fit a short when it
            // is cast.
            if (!ok || id <= 0 || id > 32767 || termIds.contains(static_cast<short>(id)))
                return fail(number, QStringLiteral("a telephone needs a free term id from 1 to 32767"));
            phone.termId = static_cast<short>(id);
            // "-" means bound to nobody and is stored as 0, which no member can have because ids
            // start at 1.
            const int bound = words.size() > 2 && words[2] != "-" ? words[2].toInt(&ok) : 0;
            if (words.size() < 3 ||
                (words[2] != "-" && (!ok || !termIds.contains(static_cast<short>(bound)))))
                return fail(number, QStringLiteral("a telephone is bound to an earlier member or -"));
            phone.boundId = static_cast<short>(bound);
            phone.number = ScriptRest(line, 3).toStdString();
            if (phone.number.empty())
                return fail(number, QStringLiteral("a telephone needs a number"));
            script.phones.push_back(phone);
            termIds.insert(phone.termId);
        } else if (kind == "chat") {
            bool ok = false;
            const bool forbid = words.size() > 1 && words[1] == "forbid";
            // With "forbid" the id moves one word on: "chat forbid 7" against "chat 7 passed
            // Hello".
            const int id = words.size() > (forbid ? 2 : 1) ? words[forbid ? 2 : 1].toInt(&ok) : 0;
            if (!ok || !termIds.contains(static_cast<short>(id)))
                return fail(number, QStringLiteral("a chat line names an earlier self or member"));
            if (forbid) {
                script.chatForbidden.push_back(static_cast<short>(id));
                continue;
            }
            PlenovaScriptChat message;
            message.termId = static_cast<short>(id);
            const QByteArray state = words.size() > 2 ? words[2] : QByteArray();
            QByteArray content = ScriptRest(line, 3);
            if ((state != "passed" && state != "waiting") || content.isEmpty())
                return fail(number, QStringLiteral("a chat message is passed or waiting, with a text"));
            message.passed = state == "passed";
            // The script spells these control bytes as a backslash and a digit; here the two
            // characters become the single byte 0x01 or 0x02.
            content.replace("\\1", QByteArray(1, '\x01')).replace("\\2", QByteArray(1, '\x02'));
            message.content = content.toStdString();
            script.chat.push_back(std::move(message));
        } else if (kind == "url") {
            script.url = ScriptRest(line, 1).toStdString();
            if (script.url.empty())
                return fail(number, QStringLiteral("a url line needs a text"));
        } else if (kind == "options") {
            for (int w = 1; w < words.size(); ++w) {
                bool ok = false;
                const int option = words[w].toInt(&ok);
                // The limit fits the BYTE set the options are turned into when the meeting is
                // played.
                if (!ok || option < 0 || option > 255)
                    return fail(number, QStringLiteral("an option is a number from 0 to 255"));
                script.options.push_back(option);
            }
            if (script.options.empty())
                return fail(number, QStringLiteral("an options line needs an option"));
        } else if (kind == "hotline") {
            script.hotline = ScriptRest(line, 1).toStdString();
            if (script.hotline.empty())
                return fail(number, QStringLiteral("a hotline line needs a text"));
        } else if (kind == "broadcast") {
            bool ok = false;
            const int minutes = words.size() == 2 ? words[1].toInt(&ok) : -1;
            // 0 minutes is a valid value, so a negative liveMinutes stands for no broadcast line.
            // The upper limit keeps the later conversion to milliseconds within int: 35000 * 60000
            // is 2,100,000,000, just below 2,147,483,647.
            if (!ok || minutes < 0 || minutes > 35000 || script.liveMinutes >= 0)
                return fail(number, QStringLiteral("one broadcast line with its minutes live"));
            script.liveMinutes = minutes;
        } else if (kind == "media" || kind == "picture") {
            // Taken as the rest of the line, so file names may contain spaces. PlenovaLoadScript
            // later makes them absolute and checks that they exist.
            const std::string file = ScriptRest(line, 1).toStdString();
            if (file.empty())
                return fail(number, QStringLiteral("a %1 line needs a file").arg(QString::fromUtf8(kind)));
            (kind == "media" ? script.mediaFiles : script.pictures).push_back(file);
        } else if (kind == "running" || kind == "record") {
            // the meeting service's lines: nothing the engine plays
        } else {
            return fail(number, QStringLiteral("unknown entry \"%1\"").arg(QString::fromUtf8(kind)));
        }
    }
    // These two can only be judged after the last line, since meeting and self may stand anywhere
    // in the script.
    if (!haveMeeting)
        return fail(lines.size(), QStringLiteral("no meeting line"));
    if (!haveSelf)
        return fail(lines.size(), QStringLiteral("no self line"));
    *out = std::move(script);
    return true;
}

// Decodes the Base64 text after the first colon into lines such as "-MEET=42", which sets meeting
// to 42. Without a colon indexOf gives -1, so the whole command is decoded. Other lines are
// skipped, and a value that is not a number becomes 0.
PlenovaMeetingScript::Request PlenovaMeetingScript::request(const QString& command) {
    Request request;
    const int colon = command.indexOf(QLatin1Char(':'));
    const QByteArray lines = QByteArray::fromBase64(command.mid(colon + 1).toLatin1());
    for (const QByteArray& line : lines.split('\n')) {
        const QByteArray item = line.trimmed();
        if (item.startsWith("-MEET="))
            request.meeting = item.mid(6).toInt();
        else if (item.startsWith("-ROLE="))
            request.role = item.mid(6).toInt();
        else if (item.startsWith("-SUBJECT="))
            request.subject = item.mid(9).toStdString();
    }
    return request;
}

// Tries the "also" lines first, then the request itself, then the script's main meeting. If the
// script has "also 7 Team", a request for 7 gets "Team" whatever subject it carries. An unlisted 9
// with subject "Plan" gives 9 and "Plan"; 9 without a subject falls back to the main meeting.
PlenovaMeetingScript::OtherMeeting PlenovaMeetingScript::meetingFor(const Request& request) const {
    for (const OtherMeeting& other : otherMeetings) {
        if (other.id == request.meeting)
            return other;
    }
    if (request.meeting != 0 && request.meeting != meetingId && !request.subject.empty())
        return {request.meeting, request.subject};
    return {meetingId, subject};
}

namespace {

// Tells whether g_loadedScript may be used; after a failed load the global can hold a script whose
// files were not all found.
bool g_scriptLoaded = false;
PlenovaMeetingScript g_loadedScript;

// Builds the record for self and for computer members alike. The role is not part of it: callers
// pass actor to addMember separately.
MemberLocalData ScriptedMemberData(const PlenovaScriptMember& member) {
    MemberLocalData data;
    data.member.termID = member.termId;
    data.member.memberId = std::to_string(member.termId);
    data.member.int1 = member.termId;
    data.member.name = member.name;
    // A computer member with its microphone and camera closed (the camera opens after entering).
    data.member.termType = 1;
    // A member asking to speak enters asking: the engine's audio status enumeration holds no
    // value for asking, so no status change can announce it.
    data.member.audioStatus = member.asking ? 4 : 2;
    data.member.videoStatus = 2;
    data.member.contactId = Plenova::ContactIdType{member.termId, 1};
    // Left out when empty, so the property exists only with a value.
    if (!member.jid.empty())
        data.member.props["_jid"] = member.jid;
    return data;
}

// The chat history the chat page pages through after the login.
void PlenovaPlayScriptedChat(const PlenovaMeetingScript& script) {
    CIMMgr* chat = getIMMgrInstance();
    chat->resetChat();
    // Messages lie 90 seconds apart and the last is sent now: three of them get now - 180, now -
    // 90 and now, because order is raised before it is used.
    const int sentFrom = int(QDateTime::currentSecsSinceEpoch()) - 90 * int(script.chat.size());
    int order = 0;
    for (const PlenovaScriptChat& line : script.chat) {
        // Self is assumed until a member with the line's term id is found.
        const PlenovaScriptMember* sender = &script.self;
        for (const PlenovaScriptMember& member : script.members) {
            if (member.termId == line.termId)
                sender = &member;
        }
        Plenova::OutIMMsgInfo message;
        message.fromTermId = line.termId;
        message.fromNickname = sender->name;
        message.actor = BYTE(sender->actor);
        message.flags = line.passed ? 1 : 0;
        message.msgInfo.toNickname = "All";
        message.msgInfo.content = line.content;
        message.msgInfo.sendTime = sentFrom + 90 * ++order;
        chat->addHistory(message);
    }
}

}  // namespace

// Having no script is no error: with the variable unset or empty it returns true and
// PlenovaLoadedScript gives null. On failure the message goes to *error, which must not be null
// here, unlike in parse.
bool PlenovaLoadScript(QString* error) {
    // Cleared first, so a failed reload does not leave the earlier script in use.
    g_scriptLoaded = false;
    const QString path = qEnvironmentVariable(kPlenovaScriptVariable);
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    if (!PlenovaMeetingScript::parse(file.readAll(), &g_loadedScript, &why)) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    // Relative names are taken from the script's own folder, not the working directory; absolute
    // ones stay as they are. The stored names are rewritten in place, so later users need no
    // folder.
    const QDir folder = QFileInfo(path).absoluteDir();
    for (std::vector<std::string>* files : {&g_loadedScript.mediaFiles, &g_loadedScript.pictures}) {
        for (std::string& name : *files) {
            const QString file = folder.absoluteFilePath(QString::fromStdString(name));
            // A folder of that name is refused as well.
            if (!QFileInfo(file).isFile()) {
                *error = QStringLiteral("%1: no file %2").arg(path, file);
                return false;
            }
            name = file.toStdString();
        }
    }
    // Set only now, when the parse and all file checks have passed.
    g_scriptLoaded = true;
    PlenovaControl::instance().setAnswer(QStringLiteral("CLoginMgr::getMeetingID"), g_loadedScript.meetingId);
    const std::pair<const char*, const std::vector<std::string>*> devices[] = {
        {"AudioMgr::mics", &g_loadedScript.mics},
        {"AudioMgr::speakers", &g_loadedScript.speakers},
        {"VideoMgr::cameras", &g_loadedScript.cameras}};
    for (const auto& [answer, names] : devices) {
        // Without device lines of a kind no answer is set for it, rather than an empty list.
        if (names->empty())
            continue;
        QStringList list;
        for (const std::string& name : *names)
            list << QString::fromStdString(name);
        PlenovaControl::instance().setAnswer(QLatin1String(answer), list);
    }
    return true;
}

// The pointer refers to the global, so the caller must not delete it, and a later load changes
// what it points to.
const PlenovaMeetingScript* PlenovaLoadedScript() { return g_scriptLoaded ? &g_loadedScript : nullptr; }

namespace {
// Cuts at the first slash: "room/desk" gives "room". Without a slash find returns npos and the
// whole text is kept.
std::string BareJid(const std::string& jid) { return jid.substr(0, jid.find('/')); }
}  // namespace

void PlenovaPlayScriptedMeeting(const PlenovaMeetingScript::Request& request, const std::string& ownJid) {
    const PlenovaMeetingScript* script = PlenovaLoadedScript();
    if (!script)
        return;
    const PlenovaMeetingScript::OtherMeeting meeting = script->meetingFor(request);
    // Replaces the id set at load time, as the request may have chosen another meeting.
    PlenovaControl::instance().setAnswer(QStringLiteral("CLoginMgr::getMeetingID"), meeting.id);
    CMemberMgr* members = getMemberInstance();
    // Must come before self is added below, or the new entry would be removed with the old ones.
    members->clearMembers();
    Plenova::StringStringMap info{{"subject", meeting.subject}, {"meetid", std::to_string(meeting.id)}};
    if (!script->url.empty())
        info["url"] = script->url;
    if (!script->hotline.empty())
        info["hotline"] = script->hotline;
    members->setMeetInfo(info);
    if (!script->options.empty())
        members->setConferenceOptions(std::set<BYTE>(script->options.begin(), script->options.end()));
    // 0 is passed on too; only a negative value means there was no broadcast line.
    if (script->liveMinutes >= 0)
        getBroadCastInstance()->setLiveElapsed(script->liveMinutes * 60000);
    Plenova::Contact self;
    self.id = script->self.termId;
    self.text1 = script->self.name;
    members->setMyself(self, script->self.termId);
    MemberLocalData selfData = ScriptedMemberData(script->self);
    // The script's own jid wins; the account's fills in only when the script gives none.
    if (script->self.jid.empty() && !ownJid.empty())
        selfData.member.props["_jid"] = ownJid;
    // a meeting core's account (a client's meeting) asks for the host role itself, as with the engine;
    // linked to other clients' stand-ins, the host is whom the login makes host
    char selfActor = (!ownJid.empty() || PlenovaLink::Configured())
                         ? char(script->self.actor & ~CMemberMgr::kHost)
                         : script->self.actor;
    // entered from the management client, the local member has the role it entered in
    if (request.role == kRequestedHost)
        selfActor = char((selfActor & ~CMemberMgr::kAssistant) | CMemberMgr::kHost);
    else if (request.role == kRequestedAssistant)
        selfActor = char((selfActor & ~CMemberMgr::kHost) | CMemberMgr::kAssistant);
    members->addMember(selfData, selfActor);
    if (script->self.camera)
        members->setVideoStatus(script->self.termId, script->self.termId, Plenova::V_OPENED);
    if (script->frameRate > 0)
        getVideoMgrInstance()->setFrameRate(script->frameRate);
    CQAMgr* qa = getQAMgrInstance();
    qa->clearQuestions();
    // Questions lie a minute apart and the last is asked now: with two, the ids 1 and 2 get now -
    // 60 and now.
    const int askedFrom = int(QDateTime::currentSecsSinceEpoch()) - 60 * int(script->questions.size());
    int id = 0;
    for (const PlenovaScriptQuestion& question : script->questions) {
        Plenova::QuesInfo info;
        info.id = ++id;
        info.time = askedFrom + 60 * id;
        info.asker = question.asker;
        info.question = question.question;
        info.deal.state = question.state;
        info.deal.answer = question.answer;
        // State 0 has not been dealt with, so it gets no handler and no time. For the others the
        // local member is entered as the one who dealt with it, 30 seconds after the asking.
        if (question.state != 0) {
            info.deal.termId = script->self.termId;
            info.deal.time = info.time + 30;
        }
        qa->putQuestion(info);
    }
    if (!script->questions.empty())
        qa->setQAVisible(true);
    PlenovaPlayScriptedChat(*script);
}

void PlenovaPlayScriptedMembers(const std::string& ownJid) {
    const PlenovaMeetingScript* script = PlenovaLoadedScript();
    if (!script)
        return;
    CMemberMgr* members = getMemberInstance();
    // Finds the scripted member that is the local account itself, which already entered as self
    // and would otherwise be listed twice. The part after the slash is ignored in the comparison,
    // and without an own jid nobody is left out.
    auto isOwn = [&](const PlenovaScriptMember& m) {
        return !ownJid.empty() && !m.jid.empty() && BareJid(m.jid) == BareJid(ownJid);
    };
    for (const PlenovaScriptMember& member : script->members)
        if (!isOwn(member))
            members->addMember(ScriptedMemberData(member), member.actor);
    // Collects the open cameras, self first and then the members in script order. With self 1 and
    // cameras at 2 and 4 the wall is 1, 2, 4, and 4 is passed as the second argument.
    std::vector<Plenova::UsrCamID> wall;
    if (script->self.camera)
        wall.push_back({script->self.termId, 1});
    for (const PlenovaScriptMember& member : script->members) {
        if (member.camera && !isOwn(member)) {
            members->setVideoStatus(member.termId, member.termId, Plenova::V_OPENED);
            wall.push_back({member.termId, 1});
        }
    }
    // back() needs at least one entry, so the wall is played only if a camera is open.
    if (!wall.empty())
        getVideoMgrInstance()->playScriptedWall(wall, wall.back().termID);
    // Telephones have no name of their own in the script, so the number serves as both name and
    // phone number. Unlike computer members they enter with type 2 and the telephone role.
    for (const PlenovaScriptPhone& phone : script->phones) {
        MemberLocalData data;
        data.member.termID = phone.termId;
        data.member.memberId = std::to_string(phone.termId);
        data.member.memberType = 2;
        data.member.termType = 2;
        data.member.name = phone.number;
        data.member.phoneNumber = phone.number;
        data.member.bindTermID = phone.boundId;
        data.member.audioStatus = 2;
        data.member.contactId = Plenova::ContactIdType{phone.termId, 2};
        members->addMember(data, CMemberMgr::kTelephone);
    }
    if (!script->notice.empty()) {
        Plenova::NoticeInfo notice(script->notice);
        notice.kind = 1;
        notice.fontSize = 1;
        notice.speed = 1;
        getNoticeMgrInstance()->playNotice(notice);
    }
    if (!script->luckyDraw.empty()) {
        // List types 1 and 2 map to indexes 0 and 1, a range parse has ensured. Both lists are set
        // even if one got no entries.
        Plenova::LuckyDrawMembers lists[2];
        for (const auto& entry : script->luckyDraw)
            lists[entry.listType - 1].push_back({entry.name, entry.number, 0});
        for (int type = 1; type <= 2; ++type)
            getBroadCastInstance()->setLuckyDrawMembers(type, lists[type - 1]);
    }
    if (script->luckySetting.lists != 0) {
        Plenova::LuckyDrawCfg cfg;
        cfg.listFlags = uint32_t(script->luckySetting.lists);
        cfg.prizeName = script->luckySetting.prize;
        cfg.prizeCount = script->luckySetting.count;
        getBroadCastInstance()->playLuckyDrawCfg(cfg);
    }
    if (!script->chatForbidden.empty())
        getIMMgrInstance()->playForbidList(
            QList<short>(script->chatForbidden.begin(), script->chatForbidden.end()));
    // Leaves the function when there is no network line, so a step that does not depend on the
    // network must go above this.
    if (script->netState == 0)
        return;
    MscInc* network = getMscIncInstance();
    network->setNetStateValue(script->netState);
    // Read once, so all probe results carry the same time.
    const auto now = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
    for (int delay : script->probeDelays)
        network->addProbeResult({now, delay});
}

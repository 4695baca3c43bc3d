/*
 * Sends local events over one TCP socket and turns received ones into manager calls and signals.
 * Join opens the socket, its readyRead signal runs Read, and Read hands each parsed object to
 * Play, which passes board events to PlayBoard. They share the single State behind S(): the
 * socket, the meeting, the own account and the standing events. Its applying counter is above 0
 * while a received event is played, and Send and Clear then do nothing, so an event is not echoed
 * back.
 */
#include "PlenovaLink.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTcpSocket>
#include <QUrl>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace PlenovaLink {
namespace {

// 4 MiB (4194304 bytes). It limits both one read and the unread data that may pile up without a
// line end.
constexpr qint64 kMaxLine = 4 << 20;

struct Standing {
    // Gives the order of sending, which the map loses because it sorts by key.
    qint64 seq = 0;
    QJsonObject event;
};

struct State {
    QTcpSocket* socket = nullptr;
    int meeting = 0;
    QString account;
    QByteArray pending;
    // Holds the latest event for each key. Play answers a hello from here.
    QMap<QString, Standing> standing;
    qint64 seq = 0;
    int applying = 0;
};

State& S() {
    static State state;
    return state;
}

// Cuts the resource off: "anna@host/pc" gives "anna@host". Without a slash, find returns npos and
// the whole string stays.
QString Bare(const std::string& jid) { return QString::fromStdString(jid.substr(0, jid.find('/'))); }

// Without a socket the event is dropped silently. Compact JSON escapes line breaks inside strings,
// so the added '\n' is the only one and ends the event.
void Write(const QJsonObject& event) {
    if (S().socket)
        S().socket->write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject Tab(short by, short number) { return {{"by", AccountOf(by)}, {"n", number}}; }

template <class Id>
bool FromTab(const QJsonValue& value, Id& id) {
    const QJsonObject tab = value.toObject();
    // An account that is no member here gives 0, and the function then returns false. The id has
    // been overwritten by then, so callers must drop it on false.
    id.id1 = TermOf(tab.value("by").toString());
    id.id2 = short(tab.value("n").toInt());
    return id.id1 != 0;
}

// JSON strings cannot carry arbitrary bytes, hence base64. FromBytes is the reverse.
QByteArray Bytes(const Plenova::ByteSeq& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), int(data.size())).toBase64();
}

Plenova::ByteSeq FromBytes(const QJsonValue& value) {
    const QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
    return Plenova::ByteSeq(bytes.begin(), bytes.end());
}

bool ElementFrom(const QJsonObject& json, Plenova::ElementData& element) {
    const QJsonArray values = json.value("v").toArray();
    // Surplus values are ignored and missing ones keep what the element already held, so a list of
    // any length stays within the five slots.
    for (int i = 0; i < 5 && i < values.size(); ++i)
        element.values[i] = values[i].toInt();
    element.data = FromBytes(json.value("data"));
    return FromTab(json.value("id"), element.id);
}

Plenova::PageDataSeq PagesFrom(const QJsonArray& list) {
    Plenova::PageDataSeq pages;
    for (const QJsonValue& value : list) {
        const QJsonObject json = value.toObject();
        Plenova::PageData page;
        page.index = json.value("index").toInt();
        page.kind = json.value("kind").toInt();
        page.text = json.value("text").toString().toStdString();
        for (const QJsonValue& e : json.value("elements").toArray()) {
            Plenova::ElementData element;
            // An element whose creator is unknown here is left out, but its page is kept.
            if (ElementFrom(e.toObject(), element))
                page.elements.push_back(element);
        }
        pages.push_back(page);
    }
    return pages;
}

bool BoardFrom(const QJsonObject& json, Plenova::WhiteBoardDescribe& board) {
    board.i1 = json.value("i1").toInt();
    board.i2 = json.value("i2").toInt();
    board.name = json.value("name").toString().toStdString();
    board.text = json.value("text").toString().toStdString();
    const QJsonArray values = json.value("v").toArray();
    for (int i = 0; i < 8 && i < values.size(); ++i)
        board.values[i] = values[i].toInt();
    board.b1 = uint8_t(json.value("b1").toInt());
    board.b2 = uint8_t(json.value("b2").toInt());
    // Accounts that are no members here are skipped, so the list may be shorter than the sender's.
    for (const QJsonValue& t : json.value("terms").toArray())
        if (const short term = TermOf(t.toString()))
            board.terms.push_back(term);
    return FromTab(json.value("id"), board.id);
}

}  // namespace

// ---- values of the white boards ----

QJsonObject TabJson(short by, short number) { return Tab(by, number); }

QJsonObject ElementJson(const Plenova::ElementData& element) {
    QJsonArray values;
    for (int v : element.values)
        values.append(v);
    return {{"id", Tab(element.id.id1, element.id.id2)},
            {"v", values},
            {"data", QString::fromLatin1(Bytes(element.data))}};
}

QJsonArray PagesJson(const Plenova::PageDataSeq& pages) {
    QJsonArray list;
    for (const Plenova::PageData& page : pages) {
        QJsonArray elements;
        for (const Plenova::ElementData& e : page.elements)
            elements.append(ElementJson(e));
        list.append(QJsonObject{{"index", page.index},
                                {"kind", page.kind},
                                {"text", QString::fromStdString(page.text)},
                                {"elements", elements}});
    }
    return list;
}

QJsonObject BoardJson(const Plenova::WhiteBoardDescribe& board) {
    QJsonArray values;
    for (int v : board.values)
        values.append(v);
    QJsonArray terms;
    for (short t : board.terms)
        terms.append(AccountOf(t));
    return {{"id", Tab(board.id.id1, board.id.id2)},
            {"i1", board.i1},
            {"i2", board.i2},
            {"name", QString::fromStdString(board.name)},
            {"text", QString::fromStdString(board.text)},
            {"v", values},
            {"b1", board.b1},
            {"b2", board.b2},
            {"terms", terms}};
}

QString BoardKey(short by, short number) {
    // The closing colon separates board numbers. Clearing with the key of board 1 would otherwise
    // also match the keys of board 12.
    return QStringLiteral("wb:%1:%2:").arg(AccountOf(by)).arg(number);
}

namespace {

void PlayBoard(const QString& op, const QJsonObject& e, short from) {
    WhiteBoardMgr* boards = getWhiteBoardMgrInstance();
    Plenova::TabID tab;
    // Handled before the tab is read, because this event carries a whole board with its id inside
    // and no separate tab.
    if (op == "wbCreate") {
        Plenova::WhiteBoardDescribe board;
        if (BoardFrom(e.value("board").toObject(), board))
            emit boards->s_create(board, from);
        return;
    }
    if (!FromTab(e.value("tab"), tab))
        return;
    const int page = e.value("page").toInt();
    if (op == "wbImport") {
        emit boards->s_importPage(tab, PagesFrom(e.value("pages").toArray()), from);
    } else if (op == "wbPage") {
        emit boards->s_setCurrentPage(tab, page, e.value("a").toInt(), e.value("b").toInt(), from);
    } else if (op == "wbThumb") {
        emit boards->s_showThumPage(tab, e.value("show").toBool(), from);
    } else if (op == "wbAdd") {
        Plenova::ElementData element;
        if (ElementFrom(e.value("element").toObject(), element))
            emit boards->s_addElement(tab, page, element, from);
    } else if (op == "wbDelete") {
        Plenova::ElementIDSeq ids;
        for (const QJsonValue& v : e.value("ids").toArray()) {
            Plenova::ElementID id;
            if (FromTab(v, id))
                ids.push_back(id);
        }
        // Ids with an unknown creator have been left out, and the signal is sent even if none
        // remain.
        emit boards->s_delElement(tab, page, ids, from);
    } else if (op == "wbClose") {
        emit boards->s_close(tab, from);
    }
}

void Play(const QJsonObject& e) {
    if (e.value("meeting").toInt() != S().meeting)
        return;
    const QString to = e.value("to").toString();
    // An event with a receiver is for that account alone, as the replies to a hello are. Without
    // one it is for everybody in the meeting.
    if (!to.isEmpty() && to != S().account)
        return;
    const QString op = e.value("op").toString();
    const QString sender = e.value("from").toString();
    // Answered before the sender is looked up, because a newcomer may not be a member here yet and
    // would be dropped by the check below.
    if (op == "hello") {
        // what runs here, for the newcomer alone, in the order it happened
        QList<Standing> list = S().standing.values();
        std::sort(list.begin(), list.end(),
                  [](const Standing& a, const Standing& b) { return a.seq < b.seq; });
        // The loop works on copies, so the receiver's name does not get into the stored events.
        for (Standing standing : list) {
            standing.event["to"] = sender;
            Write(standing.event);
        }
        return;
    }
    const short from = TermOf(sender);
    // An event from an account that is no member here cannot be attributed, so it is ignored.
    if (from == 0)
        return;
    if (op == "role") {
        const short member = TermOf(e.value("member").toString());
        const char role = char(e.value("role").toInt());
        if (member != 0) {
            // The remote assignment replaces what this side set for the same role. If the old
            // event stayed, a newcomer would be told the outdated holder. The main video and the
            // wall below follow the same rule.
            S().standing.remove("role:" + QString::number(role));
            getMemberInstance()->playRemoteRole(member, role, from);
        }
    } else if (op == "apply") {
        getMemberInstance()->playRemoteApplication(from);
    } else if (op == "reject") {
        getMemberInstance()->playRemoteRejection(from, TermOf(e.value("member").toString()));
    } else if (op == "kick") {
        if (const short member = TermOf(e.value("member").toString()))
            getMemberInstance()->playRemoteKickout(member, from);
    } else if (op == "share") {
        getScreenShareInstance()->playRemoteShare(from, e.value("on").toBool());
    } else if (op == "mainVideo") {
        if (const short member = TermOf(e.value("member").toString())) {
            S().standing.remove("mainVideo");
            getVideoMgrInstance()->playRemoteMainVideo(member, e.value("mode").toInt());
        }
    } else if (op == "videoWall") {
        std::vector<Plenova::UsrCamID> cams;
        for (const QJsonValue& v : e.value("cams").toArray()) {
            const QJsonObject cam = v.toObject();
            const short term = TermOf(cam.value("member").toString());
            // An unknown member becomes {0, 0} instead of being left out, so the other cameras
            // keep their places on the wall.
            cams.push_back({term, short(term ? cam.value("cam").toInt() : 0)});
        }
        if (!cams.empty()) {
            S().standing.remove("videoWall");
            getVideoMgrInstance()->playRemoteWall(cams, from);
        }
    } else if (op == "media") {
        getMediaMgrInstance()->playRemoteMedia(from, e.value("state").toInt(), e.value("file").toString());
    } else if (op.startsWith("wb")) {
        PlayBoard(op, e, from);
    }
}

void Read() {
    QTcpSocket* socket = S().socket;
    // Only complete lines are taken. A partial one stays in the socket's buffer until the next
    // readyRead.
    while (socket && socket->canReadLine()) {
        const QByteArray line = socket->readLine(kMaxLine);
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (!doc.isObject())
            continue;
        // Raised around Play so that managers reacting to the event do not send it out again. It
        // is a counter, so nested playing would keep it above 0 until the outermost call ends.
        ++S().applying;
        Play(doc.object());
        --S().applying;
        // Playing an event may end in Leave or a new Join, so the pointer is fetched again before
        // the loop goes on.
        socket = S().socket;
    }
    // No complete line is left at this point. More than 4 MiB of waiting data is a line over the
    // limit, and the link is given up.
    if (socket && socket->bytesAvailable() > kMaxLine)
        Leave();
}

}  // namespace

bool Configured() { return !qEnvironmentVariableIsEmpty("PLENOVA_LINK"); }

void Join(int meetingId, const std::string& ownJid) {
    // Any earlier link is dropped first, even if none is configured now, so standing events and
    // remote state do not carry over from one meeting to the next.
    Leave();
    if (!Configured())
        return;
    const QUrl address = QUrl::fromUserInput(qEnvironmentVariable("PLENOVA_LINK"));
    const QHostAddress host(address.host());
    // the demo's relay on this machine only
    if (!host.isLoopback() || address.port() <= 0) {
        qWarning("Plenova: the link %s is no loopback address", qUtf8Printable(address.toString()));
        return;
    }
    State& s = S();
    s.meeting = meetingId;
    s.account = Bare(ownJid);
    s.socket = new QTcpSocket;
    // The socket is also the context object, so the connection ends with it.
    QObject::connect(s.socket, &QTcpSocket::readyRead, s.socket, [] { Read(); });
    s.socket->connectToHost(host, quint16(address.port()));
    // Blocks the calling thread for up to three seconds. On failure Leave removes the half-open
    // socket, so that Send does nothing.
    if (!s.socket->waitForConnected(3000)) {
        qWarning("Plenova: no link at %s", qUtf8Printable(address.toString()));
        Leave();
        return;
    }
    Write({{"op", "hello"}, {"meeting", s.meeting}, {"from", s.account}});
}

void Leave() {
    State& s = S();
    if (s.socket) {
        // Signals are cut first so that abort cannot trigger Read again. The deletion is deferred
        // because Leave may be running inside a slot of this very socket.
        s.socket->disconnect();
        s.socket->abort();
        s.socket->deleteLater();
        s.socket = nullptr;
    }
    s.standing.clear();
    s.meeting = 0;
    // A share or media playing from another member can no longer be ended by an event, so both
    // managers are told to forget it.
    getScreenShareInstance()->forgetRemote();
    getMediaMgrInstance()->forgetRemote();
}

void Send(const QString& op, QJsonObject fields, const QString& standing) {
    State& s = S();
    if (!s.socket || s.applying > 0)
        return;
    // These three fields are set last and override entries of the same name from the caller.
    fields["op"] = op;
    fields["meeting"] = s.meeting;
    fields["from"] = s.account;
    // Reusing a key replaces the stored event and gives it a new number, so it moves to the end of
    // the replay order.
    if (!standing.isEmpty())
        s.standing[standing] = {++s.seq, fields};
    Write(fields);
}

void Clear(const QString& standingPrefix) {
    State& s = S();
    if (s.applying > 0)
        return;
    // erase returns the following entry, so the iterator stays valid while entries are removed.
    for (auto it = s.standing.begin(); it != s.standing.end();)
        it = it.key().startsWith(standingPrefix) ? s.standing.erase(it) : std::next(it);
}

QString AccountOf(short termId) { return Bare(getMemberInstance()->jidQuietly(termId)); }

short TermOf(const QString& account) {
    // An empty account means no member, and the member manager is not asked.
    return account.isEmpty() ? 0 : getMemberInstance()->termOfJidQuietly(account.toStdString());
}

}  // namespace PlenovaLink

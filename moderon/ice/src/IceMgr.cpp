/*
 * Runs an Ice server on the loopback interface for the meeting processes and publishes its address
 * in the ini file. A client registers, receives a session id and has to repeat its handshake; the
 * later calls look that id up before they do anything for the client. Requests for contact, status
 * or expert data are parked with their callbacks, while call requests go to the meeting engine,
 * whose results are pushed to the "Meeting" sessions. Sessions and parked requests are changed
 * without a lock, so the slots must stay on one thread. Shutting down answers the parked requests
 * first and only then closes connections.
 */
#include "moderon_ice/IceMgr.h"

#include <QDateTime>
#include <iterator>
#include <QVariantMap>

#include "confera_shared/MainLog.h"
#include "qtutil/MapJson.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ProcessHelpers.h"
#include "qtutil/TextHelpers.h"

using confera::mainLogDebug;
using confera::mainLogWarn;

namespace moderon {

namespace {

// Serves both as the longest silence and as the period of the check, so a silent session lasts
// between 30 and about 60 seconds. If the last handshake came 1 s after a check, the next check
// sees 29 s and keeps it, and the one after sees 59 s and drops it.
const int kIceMgrWatchMs = 30000;
// Requests that wait for the engine's data: a session may keep a few, all sessions together more.
const int kIceMgrPendingPerSession = 8;
// Reached, for example, when 32 sessions have 8 requests waiting each; a further request is then
// refused even for a session that has none.
const int kIceMgrPendingInAll = 256;

// Builds code and text together, so an answer cannot carry a text that belongs to another code.
MgrCmd::RspCode iceMgrRsp(int code) {
    MgrCmd::RspCode rsp;
    rsp.code = code;
    rsp.text = IceMgr::rspCodeText(code).toStdString();
    return rsp;
}

// The length is passed along, so the conversion does not stop at a zero byte. The cast to int
// holds because the message limit set in the constructor is far below its range.
QString iceMgrText(const std::string& text) { return QString::fromUtf8(text.data(), int(text.size())); }

std::string iceMgrUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// For the fields that arrive in the system's 8-bit encoding: password, extra info, call ids and
// user ids. Subject, session id and client type are UTF-8; mixing up the two helpers garbles text
// beyond ASCII.
QString iceMgrLocal(const std::string& text) { return QString::fromLocal8Bit(text.data(), int(text.size())); }

// Answers a request that does not wait with the code and an empty payload.
template <typename Rsp, typename CallbackPtr>
void iceMgrAnswerEmpty(const CallbackPtr& callback, int code) {
    // Works for any answer type with a member rsp of type RspCode. The type has to be named at the
    // call, as it cannot be deduced from the callback.
    Rsp rsp;
    rsp.rsp = iceMgrRsp(code);
    callback->ice_response(rsp);
}

}  // namespace

// Built on the first call and tied to the thread that makes it. That has to be the GUI thread,
// since the timer and the queued signals are delivered there.
IceMgr& IceMgr::instance() {
    static IceMgr mgr;
    return mgr;
}

// The properties must be complete before Ice::initialize, because the communicator takes its
// configuration from them when it is created.
IceMgr::IceMgr(const Ice::PropertyDict& overrides) {
    Ice::PropertiesPtr props = Ice::createProperties();
    // Keeps requests of one connection in the order they were sent although a pool serves them;
    // otherwise two calls of a client could reach the GUI queue swapped.
    props->setProperty("Ice.ThreadPool.Server.Serialize", "1");
    props->setProperty("Ice.ThreadPool.Client.Serialize", "1");
    // Counted in kilobytes: 10 MiB.
    props->setProperty("Ice.MessageSizeMax", "10240");
    props->setProperty("Ice.Default.EncodingVersion", "1.0");
    // Sessions end by handshake time-out or unregistration, never by idle connection management.
    props->setProperty("Ice.ACM.Close", "0");
    // Heartbeats keep a quiet connection in use, so a client that does watch for idle connections
    // has no reason to close it.
    props->setProperty("Ice.ACM.Heartbeat", "3");
    // Runs after the defaults so that an override wins. A new default belongs above this loop, or
    // it can no longer be overridden.
    for (const auto& entry : overrides)
        props->setProperty(entry.first, entry.second);
    Ice::InitializationData init;
    init.properties = props;
    communicator = Ice::initialize(init);

    qRegisterMetaType<MgrCmd::RspCode>("MgrCmd::RspCode");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Ice::Int>("Ice::Int");
    qRegisterMetaType<MgrCmd::CallList>("MgrCmd::CallList");
    qRegisterMetaType<MgrCmd::MeetingInfo>("MgrCmd::MeetingInfo");
    qRegisterMetaType<MgrCmd::CallIDList>("MgrCmd::CallIDList");

    // No connection type is given here or below: a signal from this thread calls the slot
    // directly, one emitted on an Ice thread is queued.
    connect(&checkTimer, &QTimer::timeout, this, &IceMgr::slot_checkProxyExist);
    connect(&mgrRsp, &IceMgrRsp::s_successRsp, this, &IceMgr::slot_successRsp);
    connect(&mgrRsp, &IceMgrRsp::s_failedRsp, this, &IceMgr::slot_failedRsp);
    // The engine must exist before the first IceMgr is built; its pointer is used without a check.
    MeetingMgr* engine = GetMeetingMgr();
    connect(engine, &MeetingMgr::s_invitationRsp, this, &IceMgr::slot_meetingInvitedRsp);
    connect(engine, &MeetingMgr::s_invitationEx, this, &IceMgr::slot_meetingInvitedEx);
    connect(engine, &MeetingMgr::s_notifyAcceptInvitation, this, &IceMgr::slot_notifyAcceptInvitation);
    connect(engine, &MeetingMgr::s_notifyDeclineInvitation, this, &IceMgr::slot_notifyDeclineInvitation);
    connect(&mgrCallback, &IceMgrCallback::s_registerMgr, this, &IceMgr::slot_registerMgr);
    connect(&mgrCallback, &IceMgrCallback::s_unregisterMgr, this, &IceMgr::slot_unregisterMgr);
    connect(&mgrCallback, &IceMgrCallback::s_handshake, this, &IceMgr::slot_handshake);
    connect(&mgrCallback, &IceMgrCallback::s_getInvitedUsers, this, &IceMgr::slot_getInvitedUsers);
    connect(&mgrCallback, &IceMgrCallback::s_getContact, this, &IceMgr::slot_getContact);
    connect(&mgrCallback, &IceMgrCallback::s_getUserStatus, this, &IceMgr::slot_getUserStatus);
    connect(&mgrCallback, &IceMgrCallback::s_getExpertData, this, &IceMgr::slot_getExpertData);
    connect(&mgrCallback, &IceMgrCallback::s_startMultiCall, this, &IceMgr::slot_startMultiCall);
    connect(&mgrCallback, &IceMgrCallback::s_cancleMulitCall, this, &IceMgr::slot_cancleMulitCall);
    connect(&mgrCallback, &IceMgrCallback::s_startUserStatusPush, this, &IceMgr::slot_startUserStatusPush);
    connect(&mgrCallback, &IceMgrCallback::s_stopUserStatusPush, this, &IceMgr::slot_stopUserStatusPush);
}

IceMgr::~IceMgr() {
    // The communicator waits for every dispatch to be answered: a waiting request would hold it.
    failPendingRequests();
    // Ice's threads must be gone before the servant and the push target, members of this object.
    try {
        // Blocks until the running dispatches are done. An error is only logged, because an
        // exception that leaves a destructor ends the program.
        communicator->destroy();
    } catch (const Ice::Exception& e) {
        mainLogWarn("destroy MgrServer communicator error(%s)", e.what());
    }
}

// The texts travel to the clients next to the code. The slots below answer with 0, 3, 4 and 5.
QString IceMgr::rspCodeText(int code) {
    switch (code) {
    case 0: return QStringLiteral("Success");
    case 1: return QStringLiteral("Client type error");
    case 2: return QStringLiteral("Session already exist");
    case 3: return QStringLiteral("Session no exist");
    case 4: return QStringLiteral("Params error");
    case 5: return QStringLiteral("interface failed");
    default: return QStringLiteral("Unknow");
    }
}

// Handshake times are compared with this clock, so set it before sessions register, or old and new
// times are on different scales. An empty function brings back the system time.
void IceMgr::setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

qint64 IceMgr::now() const { return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch(); }

// Adds up the lists of the different operations; the size of the map alone would give the number
// of operations, not of requests.
int IceMgr::pendingCount() const {
    int count = 0;
    for (const QList<PendingRequest>& list : pendingRequests)
        count += list.size();
    return count;
}

void IceMgr::startServer() {
    mainLogDebug("start MgrServer...");
    try {
        // The adapter is made once and survives stopServer, so a restart only adds the servant
        // again and keeps the port. Port 0 lets the system choose a free one.
        if (!adapter) {
            adapter = communicator->createObjectAdapterWithEndpoints("MgrServerAdapter",
                                                                     "default -h 127.0.0.1 -p 0");
            adapter->activate();
        }
        // Clients address the server by this fixed identity. Adding it a second time without a
        // stop makes Ice throw, which ends in the handler below and leaves the running server as
        // it is.
        serverProxy = adapter->add(&mgrCallback, Ice::stringToIdentity("MgrServer"));
        // Comes last, so a client that reads the address finds a servant that can already answer.
        writeServerAddr();
    } catch (const Ice::Exception& e) {
        mainLogWarn("start MgrServer error(%s)", e.what());
    } catch (const char* text) {
        mainLogWarn("start MgrServer error(%s)", text);
    }
}

void IceMgr::writeServerAddr() {
    // Asks the adapter rather than using the configured text, because only the adapter knows the
    // port the system chose.
    Ice::EndpointSeq endpoints = adapter->getEndpoints();
    if (endpoints.empty())
        return;
    // The cast gives null for an endpoint that is not IP based. In that case, as with no endpoint,
    // the former ini values stay.
    Ice::IPEndpointInfoPtr info = Ice::IPEndpointInfoPtr::dynamicCast(endpoints.front()->getInfo());
    if (!info)
        return;
    const QString host = iceMgrText(info->host);
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    settings.writeString(QStringLiteral("mgrIceHost"), host, QStringLiteral("CFG"));
    settings.writeString(QStringLiteral("mgrIcePort"), QString::number(info->port), QStringLiteral("CFG"));
    mainLogDebug("ice mgr addr: %s:%d", qPrintable(host), info->port);
}

void IceMgr::stopServer() {
    mainLogDebug("stop MgrServer...");
    // The order matters: waiting requests are answered while their connections are still open,
    // then the sessions are closed, then the servant goes.
    failPendingRequests();
    destroyAllProxies();
    // Empty before a start and after a stop, so a repeated stop skips this part and does not touch
    // an adapter that may not exist yet.
    if (serverProxy) {
        mainLogDebug("MgrServerPrx destroy...");
        try {
            adapter->remove(serverProxy->ice_getIdentity());
            // Gives the connection only if the proxy has already used one; it does not open a new
            // one.
            Ice::ConnectionPtr connection = serverProxy->ice_getCachedConnection();
            if (connection)
                connection->close(Ice::ConnectionCloseForcefully);
        } catch (const Ice::Exception& e) {
            mainLogWarn("stop MgrServer error(%s)", e.what());
        }
        // Reached after a caught error too, so the next stop does not try to remove the same
        // servant again.
        serverProxy = nullptr;
    }
    mainLogDebug("stop MgrServer succeed!");
}

// Ends each waiting call with an exception, so that no client hangs and the communicator has no
// open dispatch to wait for.
void IceMgr::failPendingRequests() {
    for (const QList<PendingRequest>& list : pendingRequests) {
        for (const PendingRequest& request : list) {
            if (request.callback)
                request.callback->ice_exception();
        }
    }
    pendingRequests.clear();
    // The callers go on to close connections by force or destroy the communicator. This pause
    // comes before that and gives Ice's threads time to send the exceptions. It is also taken when
    // nothing was waiting.
    qtutil::msSleep(20);
}

void IceMgr::failPendingRequestsOf(const QString& sessionId) {
    // Neither loop steps in its header, because erase already returns the next element; a further
    // increment would skip one.
    for (auto kind = pendingRequests.begin(); kind != pendingRequests.end();) {
        QList<PendingRequest>& list = kind.value();
        for (auto request = list.begin(); request != list.end();) {
            if (request->sessionId != sessionId) {
                ++request;
                continue;
            }
            if (request->callback)
                request->callback->ice_exception();
            request = list.erase(request);
        }
        // Removes an operation whose list has become empty, so the map does not collect empty
        // lists.
        kind = list.isEmpty() ? pendingRequests.erase(kind) : std::next(kind);
    }
}

void IceMgr::destroyAllProxies() {
    // Ends because DestroyProxy(0) removes one entry each time the list is not empty.
    while (!sessions.isEmpty())
        DestroyProxy(0);
}

void IceMgr::DestroyProxy(int index) {
    if (index < 0 || index >= sessions.size())
        return;
    MgrSession& session = sessions[index];
    mainLogDebug("DestroyProxy type:%s sessionID:%s", qPrintable(session.clientType),
                 qPrintable(session.sessionId));
    // Must come before the close below, otherwise the exceptions for the waiting calls would have
    // no connection to go out on.
    failPendingRequestsOf(session.sessionId);
    if (session.proxy) {
        try {
            Ice::ConnectionPtr connection = session.proxy->ice_getCachedConnection();
            // The proxy was made on the connection the client opened itself, so this also ends the
            // client's own way to call the server.
            if (connection)
                connection->close(Ice::ConnectionCloseForcefully);
        } catch (const Ice::Exception& e) {
            mainLogWarn("close client connection error(%s)", e.what());
        }
        session.proxy = nullptr;
    }
    // Last on purpose: session refers to this list element and is no longer valid once it is
    // removed.
    sessions.removeAt(index);
}

// Returns an index that holds only until the list changes, or -1 for an unknown id. The slots use
// it as their check that a caller is registered.
int IceMgr::findSession(const std::string& sessionID) const {
    const QString id = iceMgrText(sessionID);
    for (int i = 0; i < sessions.size(); ++i) {
        if (sessions.at(i).sessionId == id)
            return i;
    }
    return -1;
}

void IceMgr::slot_checkProxyExist() {
    const qint64 time = now();
    int i = 0;
    while (i < sessions.size()) {
        const MgrSession& session = sessions.at(i);
        // Exactly 30000 ms still counts as alive; 30001 ms ends the session.
        if (time - session.lastHandShake > kIceMgrWatchMs) {
            mainLogDebug("handShake timeout! type:%s sessionID:%s", qPrintable(session.clientType),
                         qPrintable(session.sessionId));
            // i stays where it is, because the next session moves into this place: with A and B in
            // the list, dropping A puts B at index 0. The reference session must not be used after
            // this call.
            DestroyProxy(i);
        } else {
            ++i;
        }
    }
}

void IceMgr::slot_registerMgr(const MgrCmd::AMD_MgrSvr_registerMgrPtr& callback,
                              const std::string& clientType, const std::string& prxIdentify,
                              const Ice::Current& iceCurrent) {
    const QString sessionId = qtutil::createUuidString();
    mainLogDebug("client(%s) register mgr, prxIdentify:%s, sessionId:%s", clientType.c_str(),
                 prxIdentify.c_str(), qPrintable(sessionId));
    MgrCmd::RegisterRsp rsp;
    rsp.rsp = iceMgrRsp(0);
    rsp.sessionId = iceMgrUtf8(sessionId);
    // The answer goes out before the session is in the list. A client that uses its id at once
    // still finds it, because its call is queued behind this slot on the same thread.
    callback->ice_response(rsp);
    // Only the first registration starts the timer. Starting it again for each client would keep
    // pushing the check back for the others.
    if (!checkTimer.isActive())
        checkTimer.start(kIceMgrWatchMs);
    MgrSession session;
    // Ice leaves the connection empty for a call made inside the same communicator; without one
    // there is no way to push to the client.
    if (!iceCurrent.con) {
        mainLogWarn("client(%s) register mgr without a connection", clientType.c_str());
        return;
    }
    try {
        // Binds the proxy to the client's incoming connection, so pushes travel back over it and
        // the client needs no port of its own. A malformed identity makes this line throw.
        Ice::ObjectPrx base = iceCurrent.con->createProxy(Ice::stringToIdentity(prxIdentify));
        // The unchecked cast sends nothing. A checked one would ask the client over the network
        // and hold up the GUI thread until it replied.
        session.proxy = MgrCmd::MgrClientBasePrx::uncheckedCast(base);
    } catch (const Ice::Exception& e) {
        // The answer is out already; a client that named no usable identity gets no session.
        mainLogWarn("client(%s) register mgr, bad prxIdentify:%s (%s)", clientType.c_str(),
                    prxIdentify.c_str(), e.what());
        return;
    }
    session.sessionId = sessionId;
    session.clientType = iceMgrText(clientType);
    // Registering counts as the first handshake. With the default of 0 the session would look
    // decades old and fall to the next check.
    session.lastHandShake = now();
    sessions.append(session);
}

void IceMgr::slot_unregisterMgr(const MgrCmd::AMD_MgrSvr_unregisterMgrPtr& callback,
                                const std::string& sessionID, const Ice::Current&) {
    mainLogDebug("meeting unregister mgr(sessionID:%s)", sessionID.c_str());
    const int index = findSession(sessionID);
    if (index < 0) {
        callback->ice_response(iceMgrRsp(3));
        return;
    }
    callback->ice_response(iceMgrRsp(0));
    // The close that follows is forced and could cut off the answer just given, so that answer
    // gets a moment to leave first.
    qtutil::msSleep(50);
    DestroyProxy(index);
}

void IceMgr::slot_handshake(const MgrCmd::AMD_MgrSvr_handShakePtr& callback, const std::string& sessionID,
                            const Ice::Current&) {
    mainLogDebug("meeting handshake, sessionId:%s", sessionID.c_str());
    const int index = findSession(sessionID);
    if (index < 0) {
        callback->ice_response(iceMgrRsp(3));
        mainLogWarn("hand shake unException: session error");
        return;
    }
    callback->ice_response(iceMgrRsp(0));
    // Only a known id gets here; a handshake does not bring back a session that has already been
    // dropped, and such a client has to register again.
    sessions[index].lastHandShake = now();
}

void IceMgr::slot_getInvitedUsers(const MgrCmd::AMD_MgrSvr_getInvitedUsersPtr& callback,
                                  const std::string& sessionID, const Ice::Int&, const Ice::Current&) {
    mainLogDebug("get invited users(%d)", int(selectedUsers.size()));
    MgrCmd::InvitedRsp rsp;
    // An unknown session returns before the list is touched, so it cannot empty it.
    if (findSession(sessionID) < 0) {
        rsp.rsp = iceMgrRsp(3);
        callback->ice_response(rsp);
        return;
    }
    rsp.rsp = iceMgrRsp(0);
    rsp.users = selectedUsers;
    callback->ice_response(rsp);
    // The list is handed out once: after this answer the next caller gets code 0 with no users.
    clearSelectedUsers();
}

void IceMgr::clearSelectedUsers() {
    mainLogDebug("clear the mgr selected users");
    selectedUsers.clear();
}

// On 0 the callback is stored and the caller must not answer it. On any other value nothing is
// stored and the caller has to answer, since an Ice callback is answered exactly once.
int IceMgr::addPending(const QString& op, const IceUtil::Handle<Ice::AMDCallback>& callback,
                       const std::string& sessionID, const Ice::Current& current) {
    if (findSession(sessionID) < 0) {
        mainLogWarn("meeting request UnExpection:session error");
        return 3;
    }
    const QString sessionId = iceMgrText(sessionID);
    // Counts over all operations, so a session cannot get a fresh allowance by spreading its
    // requests over several kinds.
    int ofSession = 0;
    for (const QList<PendingRequest>& list : pendingRequests) {
        for (const PendingRequest& request : list)
            ofSession += request.sessionId == sessionId ? 1 : 0;
    }
    // Checked before the new request is added: with 8 waiting the ninth is refused with 5, and one
    // more is accepted as soon as one of them is gone.
    if (ofSession >= kIceMgrPendingPerSession || pendingCount() >= kIceMgrPendingInAll) {
        mainLogWarn("meeting request refused, %d of the session wait", ofSession);
        return 5;
    }
    PendingRequest request;
    request.op = op;
    request.callback = callback;
    request.sessionId = sessionId;
    request.current = current;
    // The index operator creates the list when the operation has none yet.
    pendingRequests[op].append(request);
    return 0;
}

void IceMgr::slot_getContact(const MgrCmd::AMD_MgrSvr_getContactPtr& callback, const std::string& sessionID,
                             const Ice::Current& iceCurrent) {
    mainLogDebug("meeting request contact(sessionId:%s)", sessionID.c_str());
    // Enters the branch on a refusal only. A stored request gets no answer here and the client's
    // call stays open.
    if (const int refused = addPending(QStringLiteral("getContact"), callback, sessionID, iceCurrent))
        iceMgrAnswerEmpty<MgrCmd::GetContactRsp>(callback, refused);
}

void IceMgr::slot_getUserStatus(const MgrCmd::AMD_MgrSvr_getUserStatusPtr& callback,
                                const std::string& sessionID, const Ice::Current& iceCurrent) {
    mainLogDebug("meeting request user status(sessionId:%s)", sessionID.c_str());
    if (const int refused = addPending(QStringLiteral("getUserStatus"), callback, sessionID, iceCurrent))
        iceMgrAnswerEmpty<MgrCmd::GetUserStatusRsp>(callback, refused);
}

void IceMgr::slot_getExpertData(const MgrCmd::AMD_MgrSvr_getExpertDataPtr& callback,
                                const std::string& sessionID, const Ice::Current& iceCurrent) {
    mainLogDebug("meeting request contact(sessionId:%s)", sessionID.c_str());
    // The key under which the request waits is "getExpert", shorter than the name of the call;
    // whoever looks it up must use this spelling.
    if (const int refused = addPending(QStringLiteral("getExpert"), callback, sessionID, iceCurrent))
        iceMgrAnswerEmpty<MgrCmd::GetExpertRsp>(callback, refused);
}

void IceMgr::slot_startUserStatusPush(const MgrCmd::AMD_MgrSvr_startUserStatusPushPtr& callback,
                                      const std::string& sessionID, const Ice::Current&) {
    callback->ice_response(iceMgrRsp(findSession(sessionID) < 0 ? 3 : 0));
}

void IceMgr::slot_stopUserStatusPush(const MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr& callback,
                                     const std::string& sessionID, const Ice::Current&) {
    callback->ice_response(iceMgrRsp(findSession(sessionID) < 0 ? 3 : 0));
}

void IceMgr::slot_startMultiCall(const MgrCmd::AMD_MgrSvr_startMultiCallPtr& callback,
                                 const std::string& sessionID, const MgrCmd::CallList& calllist,
                                 const MgrCmd::MeetingInfo& meetObj, const Ice::Current&) {
    mainLogDebug("meeting start multi-call(sessionId:%s)", sessionID.c_str());
    // Only a registered meeting process may place calls on the user's account.
    if (findSession(sessionID) < 0) {
        callback->ice_response(iceMgrRsp(3));
        return;
    }
    // An empty list is answered with 4, after the session check, so an unregistered caller always
    // gets 3.
    if (calllist.empty()) {
        callback->ice_response(iceMgrRsp(4));
        return;
    }
    MeetingMgr::MeetInfo meeting;
    meeting.id = meetObj.meetingID;
    meeting.password = iceMgrLocal(meetObj.password);
    meeting.subject = iceMgrText(meetObj.subject);
    meeting.extraInfo = iceMgrLocal(meetObj.extraInfo);
    MeetingMgr* engine = GetMeetingMgr();
    for (const MgrCmd::Call& call : calllist) {
        const QString callId = iceMgrLocal(call.callID);
        const QString userId = iceMgrLocal(call.userID);
        // An @ in the user id selects the other kind of call: "a@b" goes out with 1 and a JSON
        // object holding CallCustomerService, "ab" with 0 and no extra text.
        if (userId.contains(QLatin1Char('@'))) {
            QVariantMap extra;
            extra.insert(QStringLiteral("CallCustomerService"), QStringLiteral("1"));
            engine->invitation(callId, userId, meeting, 1, QString::fromUtf8(qtutil::variantToJson(extra)),
                               QVariant(userId));
        } else {
            // The last argument is the cookie. The engine's result signals bring it back, and the
            // slots below use it to name the user in the log.
            engine->invitation(callId, userId, meeting, 0, QString(), QVariant(userId));
        }
    }
    // Tells the client that the calls were handed to the engine, not that they succeeded. The
    // outcome of each call follows as a push with its call id.
    callback->ice_response(iceMgrRsp(0));
}

void IceMgr::slot_cancleMulitCall(const MgrCmd::AMD_MgrSvr_cancelMultiCallPtr& callback,
                                  const std::string& sessionID, const MgrCmd::CallIDList& callidList,
                                  const Ice::Current&) {
    mainLogDebug("meeting cancel multi-call(sessionID:%s)", sessionID.c_str());
    if (findSession(sessionID) < 0) {
        callback->ice_response(iceMgrRsp(3));
        return;
    }
    if (callidList.empty()) {
        callback->ice_response(iceMgrRsp(4));
        return;
    }
    MeetingMgr* engine = GetMeetingMgr();
    // Cancels carry no cookie, and the engine's result for each id is not waited for; the answer
    // below only confirms that they were passed on.
    for (const std::string& id : callidList)
        engine->cancleInvitation(iceMgrLocal(id), QVariant());
    callback->ice_response(iceMgrRsp(0));
}

void IceMgr::slot_meetingInvitedRsp(const QString& callID, const QVariant& cookie) {
    mainLogDebug("send meeting invited to %s success", qPrintable(cookie.toString()));
    notifyCallResult(callID, MgrCmd::CALL_SENDING, QString(), QVariant());
}

void IceMgr::slot_meetingInvitedEx(const QString& callID, PLENOVAMGR_ERR_DEF sdkErr, const QVariant& cookie) {
    mainLogDebug("send meeting invited to %s failed, err:%d", qPrintable(cookie.toString()), int(sdkErr));
    // The reason is the engine's error number as decimal text, so an error 12 reaches the client
    // as "12".
    notifyCallResult(callID, MgrCmd::CALL_FAILED, QString::number(int(sdkErr)), QVariant());
}

void IceMgr::slot_notifyAcceptInvitation(const QString& callID, const MeetingMgr::MeetInfo& meetInfo) {
    mainLogDebug("%s invitation accepted", qPrintable(callID));
    // The subject goes into the cookie of the push only; the client receives the state without it.
    notifyCallResult(callID, MgrCmd::CALL_ACCEPT, QString(), QVariant(meetInfo.subject));
}

// A declined call uses the same state as one that could not be sent, so a client has only the
// number in the reason to tell them apart.
void IceMgr::slot_notifyDeclineInvitation(const QString& callID, PLENOVAMGR_ERR_DEF err) {
    mainLogDebug("%s invitation declined", qPrintable(callID));
    notifyCallResult(callID, MgrCmd::CALL_FAILED, QString::number(int(err)), QVariant());
}

// Sends one result to each "Meeting" session, whichever of them started the call; the call id lets
// a client recognise its own.
void IceMgr::notifyCallResult(const QString& callID, int state, const QString& reason, const QVariant& data) {
    QString recipients;
    for (const MgrSession& session : sessions) {
        if (session.clientType != QLatin1String("Meeting"))
            continue;
        // The cast adds the interface without asking the client, and an empty proxy stays empty,
        // which the next test skips.
        MgrCmd::MeetingClientPrx client = MgrCmd::MeetingClientPrx::uncheckedCast(session.proxy);
        if (!client)
            continue;
        MgrCmd::Callback_MeetingClient_notifyCallResultPtr done =
            MgrCmd::newCallback_MeetingClient_notifyCallResult(&mgrRsp, &IceMgrRsp::successRsp,
                                                               &IceMgrRsp::failedRsp);
        // Handed straight to a counted handle, so the cookie is released when the push is over. A
        // new one per push keeps the completions apart.
        CallBackCookiePtr cookie =
            new CallBackCookie(QStringLiteral("Meeting"), QStringLiteral("callresult"), data);
        try {
            // Returns without waiting for the client, so a meeting process that hangs does not
            // freeze the GUI. The result arrives later at mgrRsp on an Ice thread.
            client->begin_notifyCallResult(iceMgrUtf8(session.sessionId), iceMgrUtf8(callID), state,
                                           iceMgrUtf8(reason), done, cookie);
        } catch (const Ice::Exception& e) {
            // Caught inside the loop, so a failure with one client does not keep the result from
            // the others.
            mainLogWarn("callresult error:%s", e.what());
        }
        // Added after a caught error as well: the log line names the sessions that were tried, not
        // those that were reached.
        recipients += session.sessionId + QLatin1Char(';');
    }
    mainLogDebug("notifyCallResult(callID:%s, state:%d(%s)) to (%s)", qPrintable(callID), state,
                 qPrintable(reason), qPrintable(recipients));
}

void IceMgr::slot_successRsp(const QString& cmd, const MgrCmd::RspCode&, const QVariant&) {
    mainLogDebug("notify msg response succeed(cmd:%s)", qPrintable(cmd));
}

// A failed push is logged and not repeated, and the session stays. If the client is gone, the
// handshake check removes it later.
void IceMgr::slot_failedRsp(const QString& cmd, const QString& err, const QVariant&) {
    mainLogDebug("%s error:%s", qPrintable(cmd), qPrintable(err));
}

}  // namespace moderon

#include "XmppEngine.h"

#include <cstdio>

#include <gloox/error.h>
#include <gloox/tag.h>

#include <QUuid>

#include "kernova_data/KernovaLog.h"
#include "Packets/ErrorStanza.h"
#include "Packets/Namespaces.h"
#include "Tasks/ZTask.h"
#include "UniversalPlatform.h"

XmppEngine& XmppEngine::instance() {
    static XmppEngine engine;
    return engine;
}

XmppEngine::XmppEngine() : m_parser(this, true) {
    moveToThread(&UniversalPlatform::instance());
    registerStanzaExtension(new ErrorStanza());
}

XmppEngine::~XmppEngine() = default;

XmppEngine::IQTrack::~IQTrack() {
    if (del && handler) {
        KLOG(0, "delete " << static_cast<const void*>(handler));
        delete handler;
    }
}

std::string XmppEngine::newId() {
    QUuid u = QUuid::createUuid();
    char text[33];
    std::snprintf(text, sizeof text, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", u.data1, u.data2,
                  u.data3, u.data4[0], u.data4[1], u.data4[2], u.data4[3], u.data4[4], u.data4[5], u.data4[6],
                  u.data4[7]);
    return text;
}

gloox::JID XmppEngine::jid() const {
    std::lock_guard<std::mutex> lock(m_jidMutex);
    return m_jid;
}

void XmppEngine::setJid(const gloox::JID& jid) {
    std::lock_guard<std::mutex> lock(m_jidMutex);
    m_jid = jid;
}

std::string XmppEngine::serviceJid(const std::string& service) const {
    gloox::JID own = jid();
    return service + "." + (own.server().empty() ? std::string(kServiceDomain) : own.server());
}

void XmppEngine::handleXml(const std::string& xml) {
    if (QThread::currentThread() == thread()) {
        slot_handleXml(xml);
        return;
    }
    // The queued call owns the copy: a text that never runs (the core has ended) is freed with it.
    auto copy = std::make_shared<const std::string>(xml);
    QMetaObject::invokeMethod(
        this, [this, copy] { slot_handleXml(*copy); }, Qt::QueuedConnection);
}

void XmppEngine::slot_handleXml(const std::string& text) {
    KLOG(0, text.size());
    KLOG(0, kernova::redactXml(text));
    m_parser.cleanup();
    int ret = -1;
    std::string input = text;
    try {
        ret = m_parser.feed(input);
    } catch (const std::exception& e) {
        KLOG(2, "uncaught exception " << e.what());
    } catch (...) {
        KLOG(2, "uncaught unknown exception");
    }
    KLOG(0, "nRet = " << ret);
}

bool XmppEngine::fromTarget(const gloox::JID& from, const gloox::JID& target) const {
    if (target.bare().empty()) {
        // A request to the own server: its answer comes from the server or carries no sender.
        gloox::JID own = jid();
        return from.bare().empty() || from.bare() == own.server() || from.bare() == own.bare();
    }
    return from.bare() == target.bare();
}

bool XmppEngine::fromService(const gloox::JID& from, int extensionType) const {
    const char* service = serviceOfExtension(extensionType);
    if (!service)
        return true;
    return from.username().empty() && from.server() == serviceJid(service);
}

void XmppEngine::handleTag(gloox::Tag* tag) {
    if (!tag || tag->name() != "iq")
        return;
    static const char* const types[] = {"get", "set", "result", "error"};
    const std::string typeText = tag->findAttribute("type");
    int type = gloox::IQ::Invalid;
    for (int i = 0; i < 4; ++i)
        if (typeText == types[i])
            type = i;
    gloox::IQ iq(static_cast<gloox::IQ::IqType>(type), gloox::JID(tag->findAttribute("to")),
                 tag->findAttribute("id"));
    iq.setFrom(gloox::JID(tag->findAttribute("from")));
    {
        std::lock_guard<std::mutex> lock(m_prototypeMutex);
        for (const auto& prototype : m_prototypes) {
            for (const gloox::Tag* child : tag->findTagList(prototype->filterString())) {
                if (gloox::StanzaExtension* ext = prototype->newInstance(child))
                    iq.addExtension(ext);
            }
        }
    }
    if (type == gloox::IQ::Result || type == gloox::IQ::Error) {
        std::unique_ptr<IQTrack> track;
        {
            std::lock_guard<std::recursive_mutex> lock(m_trackMutex);
            auto it = m_tracks.find(iq.id());
            if (it != m_tracks.end()) {
                if (!fromTarget(iq.from(), it->second->target)) {
                    KLOG(2, "id = " << iq.id() << ",reply from " << iq.from().full() << " dropped");
                    return;
                }
                track = std::move(it->second);
                m_tracks.erase(it);
            }
        }
        if (!track) {
            KLOG(2, "id = " << iq.id() << ",not handle iq");
            return;
        }
        if (track->handler)
            track->handler->handleIqID(iq, track->context);
        return;
    }
    dispatchRequest(iq);
}

void XmppEngine::dispatchRequest(const gloox::IQ& iq) {
    if (iq.extensions().empty()) {
        if (iq.subtype() == gloox::IQ::Get || iq.subtype() == gloox::IQ::Set) {
            gloox::IQ reply(gloox::IQ::Error, iq.from(), iq.id());
            reply.addExtension(
                new gloox::Error(gloox::StanzaErrorTypeCancel, gloox::StanzaErrorFeatureNotImplemented));
            send(reply, nullptr, 0, false);
        }
        return;
    }
    if (iq.subtype() != gloox::IQ::Get && iq.subtype() != gloox::IQ::Set)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
    for (const gloox::StanzaExtension* ext : iq.extensions()) {
        if (!fromService(iq.from(), ext->extensionType())) {
            KLOG(2, "id = " << iq.id() << ",push from " << iq.from().full() << " dropped");
            continue;
        }
        auto range = m_iqHandlers.equal_range(ext->extensionType());
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second->handleIq(iq))
                return;
        }
    }
}

int XmppEngine::send(gloox::IQ& iq, gloox::IqHandler* handler, int context, bool del) {
    if (!iq.from())
        iq.setFrom(jid());
    std::unique_ptr<gloox::Tag> tag(iq.tag());
    if (!tag) {
        if (del && handler)
            delete handler;
        return -1;
    }
    std::string id = tag->findAttribute("id");
    if (id.empty()) {
        id = newId();
        tag->addAttribute("id", id);
    }
    if (handler && (iq.subtype() == gloox::IQ::Get || iq.subtype() == gloox::IQ::Set)) {
        auto track = std::make_unique<IQTrack>();
        track->handler = handler;
        track->context = context;
        track->del = del;
        track->target = iq.to();
        std::lock_guard<std::recursive_mutex> lock(m_trackMutex);
        m_tracks[id] = std::move(track);
    }
    int result = sendXml(tag->xml());
    if (result != 0)
        KLOG(2, "send request error " << result);
    return result;
}

int XmppEngine::sendXml(const std::string& xml) {
    KLOG(0, kernova::redactXml(xml));
    if (IClient* client = UniversalPlatform::instance().client())
        return client->sendXml(xml);
    KLOG(0, "client is invalid");
    return -1;
}

void XmppEngine::registerIqHandler(gloox::IqHandler* handler, int extensionType) {
    if (!handler)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
    auto range = m_iqHandlers.equal_range(extensionType);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == handler)
            return;
    m_iqHandlers.emplace(extensionType, handler);
}

void XmppEngine::registerStanzaExtension(gloox::StanzaExtension* prototype) {
    if (!prototype)
        return;
    std::lock_guard<std::mutex> lock(m_prototypeMutex);
    m_prototypes.emplace_back(prototype);
}

void XmppEngine::removeIDHandler(gloox::IqHandler* handler) {
    std::lock_guard<std::recursive_mutex> lock(m_trackMutex);
    for (auto it = m_tracks.begin(); it != m_tracks.end();) {
        if (it->second->handler == handler)
            it = m_tracks.erase(it);
        else
            ++it;
    }
}

void XmppEngine::abortWaiting(int code) {
    std::map<std::string, std::unique_ptr<IQTrack>> waiting;
    {
        std::lock_guard<std::recursive_mutex> lock(m_trackMutex);
        waiting.swap(m_tracks);
    }
    for (auto& [id, track] : waiting) {
        if (auto* task = dynamic_cast<ZTask*>(track->handler)) {
            track->del = false;  // the task ends itself
            task->abort(code);
        }
    }
}

#include "Logic/SysConfigMgr.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/ConfigMgr.h"
#include "Common/Constants.h"
#include "Common/IConfigMgr.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/HostFacades.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"

namespace {

enum Context { kAll = 1, kTime = 2 };

constexpr int kDefaultAtMaxCount = 10;
constexpr int kDefaultConferenceMaxMember = 100;

std::atomic<int> g_atMaxCount{kDefaultAtMaxCount};
std::atomic<int> g_conferenceMaxMember{kDefaultConferenceMaxMember};

// The values of an answer: each child's "name" with its "value", or its text when "value" is empty.
std::map<std::string, std::string> ReadValues(const gloox::Tag* config) {
    std::map<std::string, std::string> values;
    if (!config)
        return values;
    for (const gloox::Tag* child : config->children()) {
        const std::string value = child->findAttribute("value");
        values[child->findAttribute("name")] = value.empty() ? child->cdata() : value;
    }
    return values;
}

bool IsNumber(const std::string& text) {
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

int PositiveOr(const std::string& text, int fallback) {
    const int value = std::atoi(text.c_str());
    return value > 0 ? value : fallback;
}

}  // namespace

CSysConfigMgr::CSysConfigMgr(gloox::ClientBase* client, ICoreContext* core, WebAuthHostsHandler webAuthHosts)
    : m_client(client), m_core(core), m_webAuthHosts(std::move(webAuthHosts)) {
    RegisterStanzaExtension(*m_client,
                            CTagStanza::Prototype(kExtSysConfig, "systemConfig", XMLNS_SYSTEM_CONFIG));
}

CSysConfigMgr::~CSysConfigMgr() = default;

void CSysConfigMgr::Send(const std::string& keys, int context, HWND hwnd) {
    auto* config = new gloox::Tag("systemConfig");
    config->setXmlns(XMLNS_SYSTEM_CONFIG);
    config->addAttribute("p", keys);
    const std::string id = m_client->getID();
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_SYSTEM), id);
    iq.addExtension(new CTagStanza(kExtSysConfig, std::string(), config));
    if (hwnd)
        m_requests.Add(id, hwnd);
    m_client->send(iq, this, context);
}

void CSysConfigMgr::QueryConfig() {
    Send(std::string(SYSCFG_CONFERENCE_MAX_MEMBER) + "," + SYSCFG_TIME + "," + SYSCFG_AT_MAX_COUNT + "," +
             SYSCFG_WEB_AUTH_HOSTS + "," + SYSCFG_MAX_MEETING_MEMBER + "," + SYSCFG_PC_TAVLO_HOME,
         kAll, nullptr);
}

void CSysConfigMgr::QuerySystemConfig(HWND hwnd) { Send(SYSCFG_TIME, kTime, hwnd); }

int CSysConfigMgr::GetAtMaxCount() { return g_atMaxCount.load(); }

int CSysConfigMgr::GetConferenceMaxMember() { return g_conferenceMaxMember.load(); }

void CSysConfigMgr::ResetValues() {
    g_atMaxCount = kDefaultAtMaxCount;
    g_conferenceMaxMember = kDefaultConferenceMaxMember;
}

void CSysConfigMgr::Apply(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        if (key == SYSCFG_TIME) {
            if (IsNumber(value))
                m_core->AccountValues().SetServerTime64(std::strtoll(value.c_str(), nullptr, 10));
        } else if (key == SYSCFG_AT_MAX_COUNT) {
            g_atMaxCount = PositiveOr(value, g_atMaxCount.load());
        } else if (key == SYSCFG_CONFERENCE_MAX_MEMBER) {
            g_conferenceMaxMember = PositiveOr(value, g_conferenceMaxMember.load());
        } else if (key == SYSCFG_WEB_AUTH_HOSTS) {
            if (m_webAuthHosts)
                m_webAuthHosts(value);
        } else if (key == SYSCFG_PC_TAVLO_HOME && !value.empty()) {
            if (IConfigMgr* config = GetConfigMgr())
                config->WriteString("Homepage", value, "Tavlo");
        }
    }
}

void CSysConfigMgr::handleIqID(const gloox::IQ& iq, int context) {
    const HWND hwnd = m_requests.Take(iq.id());
    std::map<std::string, std::string> values;
    if (iq.subtype() == gloox::IQ::Result)
        values = ReadValues(FindTagStanza(iq, kExtSysConfig));
    else
        VT_LOG_WARN("system configuration refused");
    Apply(values);
    if (context != kTime || !hwnd)
        return;
    std::unique_ptr<std::string> time;
    auto it = values.find(SYSCFG_TIME);
    if (it != values.end() && IsNumber(it->second) && it->second.size() >= 14)
        time = std::make_unique<std::string>(it->second.substr(0, 14));
    if (auto notify = m_core->Notify())
        notify->PostTo<MSG_SYSTEM_CONFIG_VALUES>(hwnd, std::move(time));
}

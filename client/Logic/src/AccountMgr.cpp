#include "Logic/AccountMgr.h"

#include <gloox/client.h>
#include <gloox/dataform.h>
#include <gloox/error.h>

#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/GroupPayload.h"
#include "Logic/GroupRequestKind.h"
#include "Common/LogRedaction.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/GxClient.h"
#include "win/Thread.h"

namespace K = GroupRequestKind;

namespace {

void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

}  // namespace

CAccountMgr::CAccountMgr(std::shared_ptr<gloox::Client> client, ICoreContext* core)
    : gloox::Registration(client.get()), m_client(std::move(client)), m_core(core) {
    registerRegistrationHandler(this);
}

CAccountMgr::~CAccountMgr() {
    m_stop = true;
    JoinFinished(true);
    removeRegistrationHandler();
}

void CAccountMgr::CreateTempClient() {
    const int port = 50000;
    m_client = std::make_shared<gloox::Client>(gloox::JID("z"), std::string(), port);
    m_client->setResource("pc_win");
    m_client->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaClassClientbase, this);
    RegisterStanzaExtension(*m_client, new CGroupMgr::CGroup());
}

void CAccountMgr::JoinFinished(bool all) {
    std::list<Worker> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            if (all || it->done->load()) {
                finished.push_back(std::move(*it));
                it = m_workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Worker& w : finished)
        if (w.thread.joinable())
            w.thread.join();
}

void CAccountMgr::Start(Build build, bool connect) {
    JoinFinished(false);
    if (!m_client)
        CreateTempClient();
    // While signed in, the connection of its own would be the signed-in one (and the answer would
    // close it): the request rides on it instead.
    if (connect && RidesOnSignedIn())
        connect = false;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(m_mutex);
    const uint64_t ticket = connect ? m_nextTicket++ : 0;
    std::thread thread =
        StartWorkerThread("AccountRequestThread", [this, build = std::move(build), connect, ticket, done] {
            if (connect) {
                WaitForTurn(ticket);
                if (!m_stop)
                    ConnectAndSend([&] { return build(false); });
                EndTurn();
            } else {
                build(true);
            }
            *done = true;
        });
    m_workers.push_back({std::move(thread), done});
}

bool CAccountMgr::RidesOnSignedIn() const {
    return m_core && m_core->IsOnline() &&
           static_cast<gloox::Client*>(m_core->GetJabberClient()) == m_client.get();
}

void CAccountMgr::WaitForTurn(uint64_t ticket) {
    std::unique_lock lock(m_mutex);
    m_turn.wait(lock, [&] { return m_serving == ticket; });
}

void CAccountMgr::EndTurn() {
    {
        std::lock_guard lock(m_mutex);
        ++m_serving;
    }
    m_turn.notify_all();
}

// On the request's thread: the answer's handler runs here too and closes the connection.
void CAccountMgr::ConnectAndSend(const std::function<std::string()>& build) {
    std::unique_lock<std::mutex> own;
    if (m_core)
        own = std::unique_lock(m_core->OwnConnectionUse());
    if ((m_core && !m_core->ApplyLoginServer()) || !m_client->connect(false)) {
        if (auto notify = m_core->Notify())
            notify->PostToEnabledWnds(MSG_SERVICE_UNREACHABLE, 0, 0);
        return;
    }
    build();
    const auto deadline = std::chrono::steady_clock::now() + m_answerWait;
    while (m_client->recv(50000) == gloox::ConnNoError) {
        if (m_stop || std::chrono::steady_clock::now() > deadline) {
            VT_LOG_WARN("no answer, the connection is closed");
            m_client->disconnect();
            break;
        }
    }
}

std::string CAccountMgr::SendRequest(const char* app, const char* oper, const std::string& user, int kind,
                                     int context, bool set, const std::map<std::string, std::string>& cells,
                                     bool keepConnection) {
    auto* payload = new CGroupMgr::CGroup(app, oper, user.c_str(), kind, std::string());
    for (const auto& [column, value] : cells)
        payload->SetCell(column, value);
    gloox::IQ iq(set ? gloox::IQ::Set : gloox::IQ::Get, gloox::JID("group.z"), m_client->getID());
    iq.addExtension(payload);
    const std::string id = iq.id();
    {
        std::lock_guard lock(m_mutex);
        m_keepConnection[id] = keepConnection;
    }
    m_client->send(iq, this, context);
    return id;
}

void CAccountMgr::GetVerifyCode(const std::string& mobile, bool keepConnection) {
    Start(
        [this, mobile](bool keep) {
            return SendRequest("sys", "get-vc", std::string(), K::GetVerifyCode, K::GetVerifyCode, false,
                               {{"mobile", mobile}}, keep);
        },
        !keepConnection);
}

void CAccountMgr::ConfirmVerifyCode(const std::string& mobile, const std::string& code, bool keepConnection) {
    Start(
        [this, mobile, code = std::string(code)](bool keep) mutable {
            std::string id =
                SendRequest("sys", "confirm-vc", std::string(), K::ConfirmVerifyCode, K::ConfirmVerifyCode,
                            true, {{"mobile", mobile}, {"vc", code}}, keep);
            Wipe(code);
            return id;
        },
        !keepConnection);
}

void CAccountMgr::AddProfile(const std::string& mobile, const std::string& code,
                             const std::string& password) {
    Start(
        [this, mobile, code = std::string(code), password = std::string(password)](bool keep) mutable {
            std::string id =
                SendRequest("profile", "add-profile", std::string(), K::AddProfile, K::AddProfile, true,
                            {{"mobile", mobile}, {"password", password}, {"vc", code}}, keep);
            Wipe(code);
            Wipe(password);
            return id;
        },
        true);
}

void CAccountMgr::ModifyPassword(const std::string& profileId, const std::string& newPassword) {
    Start(
        [this, profileId, newPassword = std::string(newPassword)](bool keep) mutable {
            SendModifyProfile(profileId, std::string(), newPassword, true, keep);
            Wipe(newPassword);
            return std::string();
        },
        true);
}

void CAccountMgr::ModifyPasswordRequest(const std::string& profileId, const std::string& oldPassword,
                                        const std::string& newPassword, bool reset) {
    // a change of the logged-in user's password keeps the connection
    SendModifyProfile(profileId, oldPassword, newPassword, reset, !reset);
}

void CAccountMgr::SendModifyProfile(const std::string& profileId, const std::string& oldPassword,
                                    const std::string& newPassword, bool reset, bool keepConnection) {
    if (!m_client)
        return;
    std::map<std::string, std::string> cells{{"password", newPassword}, {"profile-id", profileId}};
    if (!reset)
        cells["old-password"] = oldPassword;
    SendRequest("profile", "modify-profile", profileId, K::ModifyPassword,
                reset ? K::ResetPassword : K::ModifyPassword, true, cells, keepConnection);
    for (auto& [column, value] : cells)
        Wipe(value);
}

bool CAccountMgr::handleIq(const gloox::IQ& iq) {
    auto notify = m_core->Notify();
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    if (iq.subtype() != gloox::IQ::Set)
        return false;
    const auto* query = iq.findExtension<gloox::Registration::Query>(gloox::ExtRegistration);
    const gloox::DataForm* form = query ? query->form() : nullptr;
    if (!form || form->fields().empty())
        return false;
    const gloox::DataFormField* first = form->fields().front();
    if (first->name() != "FORM_TYPE" || first->value() != "jabber:iq:register:changepassword")
        return false;
    if (notify)
        PostMessage(notify->GetMainWnd(), MSG_ACCOUNT_STATE, 0, 0);
    return true;
}

void CAccountMgr::handleIqID(const gloox::IQ& iq, int context) {
    auto notify = m_core->Notify();
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    bool keep = false;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_keepConnection.find(iq.id());
        if (it != m_keepConnection.end()) {
            keep = it->second;
            m_keepConnection.erase(it);
        }
    }
    const bool result = iq.subtype() == gloox::IQ::Result;
    auto close = [&] {
        if (!keep && m_client)
            m_client->disconnect();
    };
    switch (context) {
    case 31: {
        LPARAM condition = 0;
        if (iq.subtype() == gloox::IQ::Error && iq.error())
            condition = iq.error()->error();
        if (notify)
            notify->PostToEnabledWnds(MSG_REGISTER_RESULT, result ? 1 : 0, condition);
        close();
        break;
    }
    case 32:
        if (notify)
            notify->PostToEnabledWnds(MSG_PASSWORD_RESULT, result ? 1 : 0, 0);
        close();
        break;
    case 33:
        if (result || iq.subtype() == gloox::IQ::Error) {
            close();
            if (notify)
                notify->PostToEnabledWnds(MSG_REGISTRATION_RESULT, result ? 1 : 0, 0);
        }
        break;
    case 34:
    case 35: {
        stServiceResult answer;
        answer.ok = result;
        if (notify)
            notify->PostCopiesToEnabledWnds<MSG_MOBILE_BIND_RESULT>(answer);
        if (context == 35)
            close();
        break;
    }
    default: break;
    }
}

void CAccountMgr::handleLog(gloox::LogLevel, gloox::LogArea, const std::string& message) {
    VT_LOG_DEBUG(RedactLogText(message));
}

void CAccountMgr::QueryAsync(HWND hwnd, int keeper) {
    if (!m_core)
        return;
    m_core->PostTask(
        [this, hwnd, keeper](void*) {
            std::unique_ptr<std::vector<std::shared_ptr<stDefaultAvatar>>> cached(
                m_core->Store().DefaultAvatars().GetDefaultAvatars(keeper));
            if (cached && !cached->empty())
                PostPayloadMessage<MSG_DEFAULT_AVATAR_RESULT>(hwnd, std::move(cached));
            DefaultAvatorRequest(hwnd, keeper);
        },
        nullptr);
}

void CAccountMgr::DefaultAvatorRequest(HWND hwnd, int keeper) {
    if (!m_core)
        return;
    std::string host;
    uint16_t port = 0;
    m_core->GetFileServer(&host, &port);
    const std::string token =
        MakeFileServerToken(gloox::JID(m_core->GetClientJid()).username(), m_core->GetSessionString());
    const std::string type = keeper == AvatarKeeper::User ? "avatar" : "mucAvatar";
    const std::string key = keeper == AvatarKeeper::User ? "jabber:iq:getAvatar:0" : "jabber:iq:getAvatar:1";
    CDataMgr& store = m_core->Store();
    const std::string url =
        BuildDefaultAvatarListUrl(host, port, token, type, store.KeyValues().GetUpdateTime(key));
    std::string body;
    const int result = HttpGet(url, body);
    VT_LOG_DEBUG("DefaultAvator : strUrl = " << RedactToken(url) << ",nRet = " << result);
    if (result != 0)
        return;
    const stDefaultAvatarList list = ParseDefaultAvatarList(body);
    if (!list.ok)
        return;
    if (!list.updateTime.empty())
        store.KeyValues().SetUpdateTime(key, list.updateTime);
    const size_t changes = list.addList.size() + list.delList.size();
    if (changes == 0)
        return;
    std::unique_ptr<CDataMgr::CTransaction> batch;
    if (changes > 10)
        batch = std::make_unique<CDataMgr::CTransaction>(store);
    for (const stDefaultAvatarFile& file : list.addList) {
        const std::string address =
            BuildDefaultAvatarDownloadUrl(host, port, token, type, file.fileName, file.fileId);
        const std::string local = store.KeyValues().GetLocalPathOfUrl(address);
        if (local.empty()) {
            stAvatarRequest request;
            request.avatarUrl = address;
            request.msg = MSG_DEFAULT_AVATAR_LOADED;
            m_core->DownloadAvatar(request);
        }
        auto avatar = std::make_unique<stDefaultAvatar>();
        avatar->localPath = local;
        avatar->url = address;
        avatar->keeper = keeper;
        store.DefaultAvatars().AddOrUpdateDefaultAvatar(avatar.get());
        PostPayloadMessage<MSG_DEFAULT_AVATAR_LIST>(hwnd, std::move(avatar), 1);
    }
    for (const stDefaultAvatarFile& file : list.delList) {
        const std::string address =
            BuildDefaultAvatarDownloadUrl(host, port, token, type, file.fileName, file.fileId);
        auto removed = std::make_unique<stDefaultAvatar>();
        removed->url = address;
        removed->keeper = keeper;
        PostPayloadMessage<MSG_DEFAULT_AVATAR_LIST>(hwnd, std::move(removed), 0);
        store.DefaultAvatars().DeleteDefaultAvatar(address);
    }
    if (batch)
        batch->Commit();
}

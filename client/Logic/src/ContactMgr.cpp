#include "Logic/ContactMgr.h"

#include <cstdlib>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/jid.h>
#include <gloox/tag.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/ServiceActivity.h"
#include "Logic/HeaderRows.h"
#include "Logic/IqErrorCode.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Records/SyncFlag.h"

namespace {

const char kXmlns[] = "contact.solvar";
const char kService[] = "contact.z";
const char kDomain[] = "z";
const char* const kPhoneHeader[] = {"luid", "name", "pyname", "pyjcname", "detailinfo", "flag"};

int DatasetNumber(const std::string& dataset) { return std::atoi(dataset.c_str()); }

// Applies an answer in one batch: a full answer empties the table first; the anchor goes in after
// the rows, and only when every write of the batch succeeded.
template <class Record, class Clear, class Fill, class Write>
std::unique_ptr<std::vector<std::shared_ptr<Record>>> Apply(CDataMgr& store,
                                                            const CContactMgr::CContact& answer, Clear clear,
                                                            Fill fill, Write write) {
    auto list = std::make_unique<std::vector<std::shared_ptr<Record>>>();
    CDataMgr::CTransaction batch(store);
    if (answer.synType == "fullScale")
        clear(store);
    for (const auto& fields : answer.rows) {
        auto record = std::make_shared<Record>();
        for (size_t i = 0; i < fields.size() && i < answer.header.size(); ++i)
            fill(*record, answer.header[i], fields[i]);
        write(store, *record);
        list->push_back(record);
    }
    if (!answer.anchor.empty()) {
        if (batch.AllWritten())
            store.KeyValues().SetETagByParts(kExtContact, DatasetNumber(answer.dataset), 0, std::string(),
                                             answer.anchor);
        else
            VT_LOG_WARN("rows of " << answer.dataset << " not all written: the anchor is kept");
    }
    batch.Commit();
    return list;
}

}  // namespace

// --- sync element

CContactMgr::CContact::CContact(std::string a, std::string d, std::string last)
    : gloox::StanzaExtension(kExtContact),
      action(std::move(a)),
      dataset(std::move(d)),
      anchor(std::move(last)) {}

CContactMgr::CContact::CContact(const gloox::Tag* tag) : gloox::StanzaExtension(kExtContact) {
    if (!tag)
        return;
    action = tag->findAttribute("action");
    dataset = tag->findAttribute("dataid");
    synType = tag->findAttribute("synType");
    if (const gloox::Tag* last = tag->findChild("lastAnchor"))
        anchor = last->cdata();
    if (dataset == kPhoneContactsSet) {
        header.assign(std::begin(kPhoneHeader), std::end(kPhoneHeader));
        for (const gloox::Tag* item : tag->findChildren("item")) {
            std::vector<std::string> row{item->findAttribute("luid"), "", "", "", item->xml(), ""};
            for (const gloox::Tag* field : item->children()) {
                if (field->findAttribute("name") == "name") {
                    row[1] = field->cdata();
                    row[2] = field->findAttribute("py-name");
                    row[3] = field->findAttribute("pyjc-name");
                    break;
                }
            }
            row[5] = item->findAttribute("flag");
            if (row[5].empty())
                row[5] = "0";
            rows.push_back(std::move(row));
        }
        return;
    }
    CHeaderRows item;
    item.Read(tag->findChild("item"));
    header = std::move(item.header);
    rows = std::move(item.rows);
}

const std::string& CContactMgr::CContact::filterString() const {
    static const std::string filter = std::string("/iq/x[@xmlns='") + kXmlns + "']";
    return filter;
}

gloox::Tag* CContactMgr::CContact::tag() const {
    auto* x = new gloox::Tag("x");
    x->setXmlns(kXmlns);
    x->addAttribute("action", action);
    x->addAttribute("dataid", dataset);
    if (dataset == kPhoneContactsSet)
        x->addAttribute("version", "2.0");
    if (!anchor.empty())
        new gloox::Tag(x, "lastAnchor", anchor);
    return x;
}

// --- operation element

CContactMgr::CInvite::CInvite(std::string a, std::string t, std::string to)
    : gloox::StanzaExtension(kExtContactInvite),
      action(std::move(a)),
      thread(std::move(t)),
      target(std::move(to)) {}

CContactMgr::CInvite::CInvite(const gloox::Tag* tag) : gloox::StanzaExtension(kExtContactInvite) {
    if (tag)
        action = tag->findAttribute("action");
}

const std::string& CContactMgr::CInvite::filterString() const {
    static const std::string filter = std::string("/iq/contact[@xmlns='") + kXmlns + "']";
    return filter;
}

gloox::Tag* CContactMgr::CInvite::tag() const {
    auto* contact = new gloox::Tag("contact");
    contact->setXmlns(kXmlns);
    contact->addAttribute("action", action);
    gloox::Tag* item = new gloox::Tag(contact, "item");
    item->addAttribute("thread", thread);
    if (action == "invite") {
        item->addAttribute("mobile", target);
    } else if (action == "add" || action == "delete") {
        const std::string jid = target.find('@') == std::string::npos ? target + "@" + kDomain : target;
        item->addAttribute("jid", gloox::JID(jid).bare());
    }
    return contact;
}

// --- manager

// An answer handed to the pool with the core it is applied for.
struct CContactMgr::stContactAnswer : CommonData {
    stContactAnswer(const CContact& a, ICoreContext* c) : answer(a), core(c) {}
    CContact answer;
    ICoreContext* core;
};

CContactMgr::CContactMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    if (!m_client)
        return;
    m_client->registerIqHandler(this, kExtContact);
    RegisterStanzaExtension(*m_client, new CContact());
    RegisterStanzaExtension(*m_client, new CInvite());
    RegisterStanzaExtension(*m_client, new CIqErrorCode());
}

void CContactMgr::Queue(std::function<void()> task) {
    if (!m_core || m_core->PostTask([task = std::move(task)](void*) { task(); }, nullptr) < 0)
        VT_LOG_WARN("not connected: the contact request is dropped");
}

void CContactMgr::QueryContactsAsync(bool postStored) {
    Queue([this, postStored] { QueryContactsTask(kPhoneContactsSet, postStored); });
}

void CContactMgr::SyncFriendsAsync() {
    Queue([this] { QueryContactsTask(kFriendsSet, true); });
}

void CContactMgr::QueryContactsTask(const std::string& dataset, bool postStored) {
    CDataMgr& store = m_core->Store();
    const bool phone = dataset == kPhoneContactsSet;
    if (postStored) {
        if (auto n = m_core->Notify()) {
            if (phone) {
                std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> list(
                    store.Contacts().GetPhoneContacts());
                n->PostToMainWnd<MSG_PHONE_CONTACTS_RESULT>(
                    list ? std::move(list)
                         : std::make_unique<std::vector<std::shared_ptr<stPhoneContactStruct>>>(),
                    1);
            } else {
                std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> list(
                    store.Friends().GetFriends());
                n->PostToMainWnd<MSG_FRIENDS_RESULT>(
                    list ? std::move(list) : std::make_unique<std::vector<std::shared_ptr<stFriendInfo>>>(),
                    1);
            }
        }
    }
    if (!m_client)
        return;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(kService), m_client->getID());
    iq.addExtension(new CContact(
        "negotiate", dataset,
        store.KeyValues().GetETagByParts(kExtContact, DatasetNumber(dataset), 0, std::string())));
    m_client->send(iq, this, phone ? kPhoneContacts : kFriends);
}

void CContactMgr::SendOperation(const std::string& action, const std::string& target,
                                const std::string& thread, int context) {
    if (!m_client)
        return;
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(kService), m_client->getID());
    iq.addExtension(new CInvite(action, thread.empty() ? m_client->getID() : thread, target));
    m_client->send(iq, this, context);
}

void CContactMgr::SendInviteAsync(const std::string& target, const std::string&, bool add) {
    Queue([this, target, add] { SendOperation(add ? "add" : "invite", target, std::string(), kInvite); });
}

void CContactMgr::AcceptInviteAsync(const std::string& thread, const std::string&) {
    Queue([this, thread] { SendOperation("accept", std::string(), thread, kAnswerInvite); });
}

void CContactMgr::RejectInviteAsync(const std::string& thread, const std::string&) {
    Queue([this, thread] { SendOperation("reject", std::string(), thread, kAnswerInvite); });
}

void CContactMgr::DeleteContactAsync(const std::string& jid) {
    Queue([this, jid] { SendOperation("delete", jid, std::string(), kAnswerInvite); });
}

void CContactMgr::ApplyPhoneContacts(CommonData* data) {
    auto* job = dynamic_cast<stContactAnswer*>(data);
    if (!job)
        return;
    const CContact* answer = &job->answer;
    auto list = Apply<stPhoneContactStruct>(
        job->core->Store(), *answer, [](CDataMgr& store) { store.Contacts().ClearPhoneContacts(); },
        [](stPhoneContactStruct& c, const std::string& column, const std::string& value) {
            if (column == "luid")
                c.luid = value;
            else if (column == "name")
                c.name = value;
            else if (column == "pyname")
                c.phoneticize = value;
            else if (column == "pyjcname")
                c.PYJC = value;
            else if (column == "detailinfo")
                c.detailInfo = value;
            else if (column == "flag")
                c.flag = std::atoi(value.c_str());
        },
        [](CDataMgr& store, stPhoneContactStruct& c) {
            if (c.flag == SyncFlag::Removed)
                store.Contacts().DeletePhoneContact(c.luid);
            else
                store.Contacts().AddOrUpdatePhoneContact(&c);
        });
    if (auto n = job->core->Notify())
        n->PostToMainWnd<MSG_PHONE_CONTACTS_RESULT>(std::move(list), answer->synType == "fullScale" ? 1 : 0);
}

void CContactMgr::ApplyFriends(CommonData* data) {
    auto* job = dynamic_cast<stContactAnswer*>(data);
    if (!job)
        return;
    const CContact* answer = &job->answer;
    auto list = Apply<stFriendInfo>(
        job->core->Store(), *answer, [](CDataMgr& store) { store.Friends().ClearFriends(); },
        [](stFriendInfo& f, const std::string& column, const std::string& value) {
            if (column == "jid") {
                f.jid = value;
                if (f.profileid == 0)
                    f.profileid = std::strtoll(value.substr(0, value.find('@')).c_str(), nullptr, 10);
            } else if (column == "profileid") {
                f.profileid = std::strtoll(value.c_str(), nullptr, 10);
            } else if (column == "mobile") {
                f.mobile = value;
            } else if (column == "avatar") {
                f.avatar = value;
            } else if (column == "name") {
                f.name = value;
            } else if (column == "sex") {
                f.gender = std::atoi(value.c_str());
            } else if (column == "py-name") {
                f.phoneticize = value;
            } else if (column == "flag") {
                f.flag = std::atoi(value.c_str());
            }
        },
        [](CDataMgr& store, stFriendInfo& f) {
            if (f.flag == SyncFlag::Removed)
                store.Friends().DeleteFriend(f.jid);
            else
                store.Friends().AddOrUpdateFriend(&f);
        });
    if (auto n = job->core->Notify())
        n->PostToMainWnd<MSG_FRIENDS_RESULT>(std::move(list), answer->synType == "fullScale" ? 1 : 0);
}

bool CContactMgr::handleIq(const gloox::IQ& iq) {
    const auto* x = iq.findExtension<CContact>(kExtContact);
    if (!x)
        return false;
    if (x->dataset == kFriendsSet && x->action == "negotiate")
        SyncFriendsAsync();
    return true;
}

void CContactMgr::handleIqID(const gloox::IQ& iq, int context) {
    PostServiceActivity(m_core);
    if (iq.subtype() == gloox::IQ::Error) {
        if (context == kInvite) {
            const auto* error = iq.findExtension<CIqErrorCode>(kExtIqErrorCode);
            if (auto n = m_core->Notify())
                n->PostToMainWnd<MSG_CONTACT_RESULT>(
                    std::make_unique<std::string>(error ? error->code() : ""));
        }
        return;
    }
    const auto* x = iq.findExtension<CContact>(kExtContact);
    if (!x || !m_core || (context != kPhoneContacts && context != kFriends))
        return;
    auto job = std::make_unique<stUploadTask>(
        context == kPhoneContacts ? &CContactMgr::ApplyPhoneContacts : &CContactMgr::ApplyFriends,
        new stContactAnswer{*x, m_core}, "contact sync");
    m_core->AddUploadTask(std::move(job));
}

// Keeps the phone contacts (data set "0002") and the friends ("0003") in step with the contact
// service ("contact.z") and sends the user's contact operations (invite, add, delete, accept,
// reject). Each sync posts the stored list (lParam 1), negotiates with the stored anchor, and
// applies the answer in one batch: a full answer empties the table first, rows with flag 2 are
// deleted, and the new anchor is written after the rows only when all of them were written.
//
// Requests are built on "sendThread"; replies and pushes arrive on "Veltis_IM"; answers are applied
// on a worker of the client's pool (two answers may run at once). No lock of its own.
#pragma once

#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/stanzaextension.h>

#include "Common/UploadTask.h"

namespace gloox {
class ClientBase;
}

class ICoreContext;

constexpr int kExtContact = gloox::ExtUser + 17;
constexpr int kExtContactInvite = gloox::ExtUser + 18;
static_assert(kExtContact == 66 && kExtContactInvite == 67, "contact sync is 66, contact operations 67");

class CContactMgr : public gloox::IqHandler {
public:
    enum Context { kAnswerInvite = 0, kPhoneContacts = 1, kFriends = 2, kInvite = 3 };
    static constexpr char kPhoneContactsSet[] = "0002";
    static constexpr char kFriendsSet[] = "0003";

    // "x" in "contact.solvar": a negotiate request, or an answer's rows.
    class CContact : public gloox::StanzaExtension, public CommonData {
    public:
        CContact(std::string action, std::string dataset, std::string anchor);
        explicit CContact(const gloox::Tag* tag = nullptr);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
            return new CContact(tag);
        }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CContact(*this); }

        std::string action;
        std::string dataset;
        std::string synType;
        std::string anchor;
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;
    };

    // "contact" in "contact.solvar": one operation; the target is a mobile number ("invite") or a
    // JID ("add", "delete").
    class CInvite : public gloox::StanzaExtension {
    public:
        CInvite(std::string action, std::string thread, std::string target);
        explicit CInvite(const gloox::Tag* tag = nullptr);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CInvite(tag); }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CInvite(*this); }

        std::string action;
        std::string thread;
        std::string target;
    };

    CContactMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CContactMgr() override = default;

    void QueryContactsAsync(bool postStored);
    void SyncFriendsAsync();
    void SendInviteAsync(const std::string& target, const std::string& text, bool add);
    void AcceptInviteAsync(const std::string& thread, const std::string& text);
    void RejectInviteAsync(const std::string& thread, const std::string& text);
    void DeleteContactAsync(const std::string& jid);

    // On a pool worker: apply one answer to the store of the core that received it (the job's
    // stContactAnswer).
    static void ApplyPhoneContacts(CommonData* job);
    static void ApplyFriends(CommonData* job);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    struct stContactAnswer;

    void QueryContactsTask(const std::string& dataset, bool postStored);
    void SendOperation(const std::string& action, const std::string& target, const std::string& thread,
                       int context);
    void Queue(std::function<void()> task);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
};

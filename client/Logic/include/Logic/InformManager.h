// Receives the service's school and class change notices ("inform" in "inform.solvar") and hands
// each to the one registered handler (the main window's). Answers nothing, stores nothing.
//
// handleIq, and so the handler's operations, run on "Veltis_IM"; SetHandler on the UI thread (the
// handler pointer is atomic). The handler moves its work to its own thread by posting messages.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/stanzaextension.h>

constexpr int kExtInform = gloox::ExtUser + 28;
static_assert(kExtInform == 77, "inform is extension 77");

class CInformManager : public gloox::IqHandler {
public:
    class CStanzaInform : public gloox::StanzaExtension {
    public:
        struct Info {
            std::string notifytype;
            std::map<std::string, std::string> param;
        };
        explicit CStanzaInform(const gloox::Tag* tag = nullptr);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
            return new CStanzaInform(tag);
        }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CStanzaInform(*this); }

        std::vector<Info> infos;
    };

    // Called on "Veltis_IM".
    class InformHandler {
    public:
        virtual void OnSchoolListUpdate() = 0;
        virtual void OnClassListUpdate(const std::string& schoolId) = 0;
        virtual void OnClassMemberUpdate(const std::string& classId) = 0;

    protected:
        ~InformHandler() = default;
    };

    static CInformManager& GetInstance();
    // Not owned; null clears it.
    void SetHandler(InformHandler* handler) { m_handler = handler; }

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override {}

private:
    CInformManager() = default;
    std::atomic<InformHandler*> m_handler{nullptr};
};

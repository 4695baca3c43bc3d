// "sec" in "sec.solvar" (extension 65): the assistant service's "getconfig" request, and its
// answer read into a member profile (the address and area joined by "//@"). Pure; any thread.
#pragma once

#include <string>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

#include "Records/MemberRecords.h"

constexpr int kExtAssistant = gloox::ExtUser + 16;
static_assert(kExtAssistant == 65, "the assistant is extension 65");

class CAssistant : public gloox::StanzaExtension {
public:
    static constexpr char kJid[] = "sec.z";
    static constexpr char kAddressSeparator[] = "//@";

    explicit CAssistant(std::string action = {});
    explicit CAssistant(const gloox::Tag* tag);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CAssistant(tag); }
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CAssistant(*this); }

    const std::string& action() const { return m_action; }
    const stMemberDetailInfo& profile() const { return m_profile; }

private:
    std::string m_action;
    stMemberDetailInfo m_profile;
};

// The base of the meeting namespace's stanzas and its only registered prototype: a received
// "meeting" element becomes the class its action word names.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

class StanzaMeeting : public gloox::StanzaExtension {
public:
    StanzaMeeting();
    explicit StanzaMeeting(const gloox::Tag* tag);
    ~StanzaMeeting() override;

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& action() const { return m_action; }

    // The class of the element's action word; null for a sync element of an unknown data id.
    static StanzaMeeting* dispatch(const gloox::Tag* tag);

protected:
    // "meeting" in the meeting namespace, with the action attribute when action is not empty.
    static gloox::Tag* meetingTag(const std::string& action);

    std::string m_action;
};

// A service extension kept as its element: the managers of rooms, service accounts, presence, the
// log command, the system configuration and the terminal report read received elements through it
// and send the elements they build with it. One prototype per extension type is registered.
#pragma once

#include <memory>
#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

namespace gloox {
class IQ;
}

class CTagStanza : public gloox::StanzaExtension {
public:
    // Takes the element (may be null, for the prototype). filter: "/iq/<name>[@xmlns='<ns>']".
    CTagStanza(int type, std::string filter, gloox::Tag* element = nullptr);
    // The prototype of an element name and namespace in IQs.
    static CTagStanza* Prototype(int type, const std::string& name, const std::string& xmlns);

    const std::string& filterString() const override { return m_filter; }
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override { return m_element ? m_element->clone() : nullptr; }
    gloox::StanzaExtension* clone() const override;

    // The element; null for the prototype.
    const gloox::Tag* element() const { return m_element.get(); }

private:
    std::string m_filter;
    std::unique_ptr<gloox::Tag> m_element;
};

// The element of type in an IQ; null when it carries none.
const gloox::Tag* FindTagStanza(const gloox::IQ& iq, int type);

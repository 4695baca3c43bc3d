// A JID as the records carry it: "user@server/resource", "user@server" or "server". The texts come
// prepared (by gloox, the service or the store) and are taken as they are: nothing changes their
// case or checks their characters. Split as gloox splits: the resource starts at the first '/'
// after the '@'.
#pragma once

#include <string>

class CJid {
public:
    CJid() = default;
    explicit CJid(const std::string& text);

    // user@server/resource, or the bare JID when there is no resource.
    std::string full() const;
    // user@server, or the server alone.
    const std::string& bare() const { return m_bare; }
    // The part before the '@'; "" without one.
    std::string username() const;
    const std::string& resource() const { return m_resource; }
    bool empty() const { return m_bare.empty() && m_resource.empty(); }

    bool operator==(const CJid& other) const = default;

private:
    std::string m_bare;
    std::string m_resource;
};

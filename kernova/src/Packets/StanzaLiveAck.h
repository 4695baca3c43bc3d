// The acknowledgement of a live notice, sent to "system.z" under the notice's id.
#pragma once

#include <string>

#include "Packets/StanzaLive.h"

class StanzaLiveAck : public StanzaLive {
public:
    StanzaLiveAck(int status, const std::string& id);
    ~StanzaLiveAck() override;

    gloox::Tag* tag() const override;

private:
    int m_status = 0;
    std::string m_id;
};

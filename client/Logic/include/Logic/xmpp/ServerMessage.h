// A delivered chat message turned into a message record, and that record into a session record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gloox/taghandler.h>

#include "Logic/MessageStruct.h"
#include "Logic/SessionStruct.h"

namespace gloox {
class DataForm;
class Message;
}  // namespace gloox

class CServerMessage : public gloox::TagHandler {
public:
    explicit CServerMessage(const gloox::Message& msg);
    explicit CServerMessage(const std::string& xml);
    explicit CServerMessage(CMessageStruct* own);  // takes the record over
    ~CServerMessage() override = default;

    void handleTag(gloox::Tag* tag) override;
    void ReadDataForm(const gloox::DataForm* form);
    std::shared_ptr<CSessionStruct> ToSession() const;

    std::shared_ptr<CMessageStruct> message;
    int32_t status = 0;
    int32_t notify = 1;
};

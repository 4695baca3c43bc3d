// The content of a chat message as a record: a body per content type holds the fields of the
// message's small XML text (read and written by Codec/BodyXml.h), and gives a plain text (the
// store's search key) and a one-line preview. Texts are UTF-8.
#pragma once

#include <string>

class CBody {
public:
    CBody() = default;
    virtual ~CBody() = default;
    CBody(const CBody&) = default;
    CBody& operator=(const CBody&) = default;

    virtual std::string GetPlainText() const { return std::string(); }
    virtual std::string GetPreviewText() const { return std::string(); }
    virtual int GetType() const = 0;
};

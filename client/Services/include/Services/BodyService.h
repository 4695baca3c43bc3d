// Message bodies read from and written to their XML text, for the windows that show and compose
// messages. Any thread.
#pragma once

#include <memory>
#include <string>
#include "Records/MessageKinds.h"

class CBody;

class IBodyService {
public:
    virtual ~IBodyService() = default;
    // Reads the body's XML text into it.
    virtual void ReadBody(CBody& body, const std::string& text) = 0;
    // A body of the content type read from the text; null for a type without a body.
    virtual std::unique_ptr<CBody> CreateBody(ContentType contentType, const std::string& text) = 0;
    // The body's XML text ("" for the types that are never written).
    virtual std::string BodyXml(const CBody& body) = 0;
};

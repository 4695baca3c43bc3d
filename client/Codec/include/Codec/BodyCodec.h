// The body service over the reading and writing of Codec/BodyXml.h.
#pragma once

#include "Services/BodyService.h"

class CBodyCodec final : public IBodyService {
public:
    void ReadBody(CBody& body, const std::string& text) override;
    std::unique_ptr<CBody> CreateBody(ContentType contentType, const std::string& text) override;
    std::string BodyXml(const CBody& body) override;
};

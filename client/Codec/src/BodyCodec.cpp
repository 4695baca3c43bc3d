/*
 * Passes calls on to the free functions of the same names; without the leading :: each member
 * would call itself.
 */
#include "Codec/BodyCodec.h"

#include "Bodies/Body.h"
#include "Codec/BodyXml.h"

void CBodyCodec::ReadBody(CBody& body, const std::string& text) { ::ReadBody(body, text); }

std::unique_ptr<CBody> CBodyCodec::CreateBody(ContentType contentType, const std::string& text) {
    return ::CreateBody(contentType, text);
}

std::string CBodyCodec::BodyXml(const CBody& body) { return ::BodyXml(body); }

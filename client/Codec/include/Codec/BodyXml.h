// The bodies (Bodies/Body.h) read from and written to the message's small XML text. A text is
// cleaned for XML before it is read; the plain form (Codec/PlainXml.h) is read without gloox's
// parser, into the element the parser makes of it.
#pragma once

#include <memory>
#include <string>
#include "Records/MessageKinds.h"

class CBody;

// Reads each top-level element of the text into the body. Returns the parser's result.
int ReadBody(CBody& body, const std::string& text);
// A new body of the content type read from the text, or null for a type without a body.
std::unique_ptr<CBody> CreateBody(ContentType contentType, const std::string& text);
// The body's plain text (CBody::GetPlainText) of a text of the content type, which the store keeps as
// the message's search key: that of sections in the plain form taken in one pass, without the body.
std::string BodyPlainText(ContentType contentType, const std::string& text);
// The body's XML text; "" for the types that are never written (2, 6, 15, 16, 17).
std::string BodyXml(const CBody& body);

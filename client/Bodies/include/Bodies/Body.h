// The content of a chat message: a small XML text whose form the content type gives. A body reads
// that text into fields, writes it back, and gives a plain text (the store's search key) and a
// one-line preview. Texts are UTF-8.
#pragma once

#include <gloox/taghandler.h>

#include <string>

class CBody : public gloox::TagHandler {
public:
    CBody() = default;
    ~CBody() override = default;
    CBody(const CBody&) = default;
    CBody& operator=(const CBody&) = default;

    // Reads each top-level element of the text through handleTag; the text is cleaned for XML
    // first. Returns the parser's result. The plain form (Bodies/PlainXml.h) is read without the
    // parser, into the element the parser makes of it.
    virtual int Parse(const std::string& text);
    virtual std::string GetPlainText() const { return std::string(); }
    virtual std::string GetPreviewText() const { return std::string(); }
    virtual std::string ToXml() const { return std::string(); }
    virtual int GetType() const = 0;

    // A new body of the content type parsed from the text, or null for a type without a body. The
    // caller owns the result.
    static CBody* CreateBody(int contentType, const std::string& text);
};

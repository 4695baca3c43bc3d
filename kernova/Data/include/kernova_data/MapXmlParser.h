// A map of text to text as the XML text "<context><key>value</key>...</context>" (keys in order),
// the form of "addtion-info" on the wire and of meeting_info's extend_info. One object serves one
// conversion at a time.
#pragma once

#include <map>
#include <string>

#include <gloox/parser.h>
#include <gloox/taghandler.h>

class MapXmlParser : public gloox::TagHandler {
public:
    using TextMap = std::map<std::string, std::string>;

    MapXmlParser();
    ~MapXmlParser() override;

    std::string toXml(const TextMap& map);
    // Empties the map and fills it from every top-level element's children; a parse error keeps
    // what the complete elements before it gave.
    TextMap& toMap(const std::string& xml, TextMap& map);

    void handleTag(gloox::Tag* tag) override;

private:
    gloox::Parser m_parser;
    TextMap* m_target = nullptr;
};

std::string mapToXml(const std::map<std::string, std::string>& map);
void xmlToMap(const std::string& xml, std::map<std::string, std::string>& map);

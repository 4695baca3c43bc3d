/*
 * Turns a map of texts into a flat XML element and back with gloox. toMap points m_target at the
 * caller's map and feeds the text to the parser, which calls handleTag with each finished root
 * tag; handleTag copies the children into that map.
 */
#include "kernova_data/MapXmlParser.h"

#include <memory>

#include <gloox/tag.h>

#include "kernova_data/KernovaLog.h"

MapXmlParser::MapXmlParser() : m_parser(this, true) {}

MapXmlParser::~MapXmlParser() = default;

std::string MapXmlParser::toXml(const TextMap& map) {
    gloox::Tag context("context");
    // The parent tag takes ownership of the child and deletes it, so there is no matching delete.
    for (const auto& [key, value] : map)
        new gloox::Tag(&context, key, value);
    return context.xml();
}

MapXmlParser::TextMap& MapXmlParser::toMap(const std::string& xml, TextMap& map) {
    m_target = &map;
    // Drops what a broken earlier text left in the parser, so that one object can be reused.
    m_parser.cleanup();
    map.clear();
    std::string copy = xml;
    int ret = m_parser.feed(copy);
    // feed returns a negative value on success and the position of the error otherwise. Tags
    // handled before the error stay in the map.
    if (ret >= 0)
        KLOG(0, "paser error " << ret << "\n" << xml);
    return map;
}

void MapXmlParser::handleTag(gloox::Tag* tag) {
    if (!tag || !m_target)
        return;
    for (const gloox::Tag* child : tag->children())
        if (!child->name().empty())  // "<k:>" has a prefix but no name: no key toXml could write
            (*m_target)[child->name()] = child->cdata();
}

std::string mapToXml(const std::map<std::string, std::string>& map) { return MapXmlParser().toXml(map); }

void xmlToMap(const std::string& xml, std::map<std::string, std::string>& map) {
    MapXmlParser().toMap(xml, map);
}

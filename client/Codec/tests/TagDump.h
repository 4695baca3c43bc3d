// All a reader can see of a gloox tag, written out: the tests that compare a reader of ours with
// gloox's parser compare these.
#pragma once

#include <gloox/tag.h>

#include <string>

// Its text pieces lie between its children as xml() writes them.
inline std::string Parts(const gloox::Tag* tag) {
    std::string out = "<" + tag->prefix() + ":" + tag->name() + " ns=" + tag->xmlns();
    for (const gloox::Tag::Attribute* a : tag->attributes())
        out += " " + a->prefix() + ":" + a->name() + "=[" + a->value() + "]" + a->xmlns();
    out += " text=[" + tag->cdata() + "]>";
    for (const gloox::Tag* child : tag->children())
        out += Parts(child);
    return out + "</>";
}

inline std::string Dump(const gloox::Tag* tag) { return tag ? Parts(tag) + " " + tag->xml() : "none"; }

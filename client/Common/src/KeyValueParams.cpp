#include "Common/KeyValueParams.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

void CKeyValueParams::Set(const char* name, const char* value) {
    if (!name || !value)
        return;
    m_values[name] = value;
}

void CKeyValueParams::ToJson(std::string& out) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [k, v] : m_values) {
        writer.String(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        writer.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
    }
    writer.EndObject();
    out.assign(buffer.GetString(), buffer.GetSize());
}

// A flat JSON object of text members, written in key order.
#pragma once

#include <map>
#include <string>

class CKeyValueParams {
public:
    // Replaces an earlier value; ignored when either is null.
    void Set(const char* name, const char* value);
    void Set(const std::string& name, const std::string& value) { m_values[name] = value; }
    // Writes the object compactly into out.
    void ToJson(std::string& out) const;

private:
    std::map<std::string, std::string> m_values;
};

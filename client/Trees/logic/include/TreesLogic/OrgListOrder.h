// The organisation lists' entries: the skin of each template and the order of their texts.
#pragma once

#include <string>

// The skin of an organisation-entry template number.
const char* OrgMemberItemTemplate(int number);
// -1, 0 or 1, ASCII letters compared without case.
int CompareNoCase(const std::string& a, const std::string& b);

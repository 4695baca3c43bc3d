#include "Bodies/Bodies.h"

#include "Common/ClientText.h"

std::string CSmsBody::GetPreviewText() const { return "<c #50d2b4>[短信]</c>" + EscapeMarkup(content); }

#include "ChatUI/ChatLayout.h"

CChatLayout::~CChatLayout() = default;

const char* CChatLayout::GetClass() const { return "ChatLayout"; }

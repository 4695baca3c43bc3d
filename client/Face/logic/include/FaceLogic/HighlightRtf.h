// The RTF of a text with every case-insensitive occurrence of a keyword highlighted yellow.
#pragma once

#include <string>

// Braces and backslashes escaped, hits wrapped in \highlight1 / \highlight0, line feeds as \par,
// in the input's RTF template at fontHalfPoints.
std::string BuildHighlightRtf(const std::string& text, const std::string& keyword, int fontHalfPoints);

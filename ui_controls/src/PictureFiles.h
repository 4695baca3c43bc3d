// Saving pictures the chat and the viewer offer: "Save picture as" asks for a name and writes the
// file through a temporary file that replaces the old one only once it is complete, so a failed
// save never loses an existing file. GUI thread only.
#pragma once

#include <QString>

#include "ui_controls/Namespace.h"

class QImage;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

// Writes the image in the format its suffix names (default quality); false when nothing changed.
bool saveImageFile(const QImage& image, const QString& path);

// "Save picture as" of a picture file: asks for the new name, loads source again and saves it
// there; a failure is logged and shown in a message box on parent. Nothing for an empty source.
// Texts are translated in context (the calling class's name).
void savePictureAs(const QString& source, QWidget* parent, const char* context);

}  // namespace ui_controls

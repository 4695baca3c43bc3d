#include "updater_ui/CriticalBox.h"

#include <QString>

namespace launchet {

void ShowCriticalBox(const std::string& caption, const std::string& text, const BoxColours& colours) {
    CUpdaterBox::Ask(nullptr, colours, CUpdaterBox::Error, QString::fromStdString(caption),
                     QString::fromStdString(text), false);
}

}  // namespace launchet

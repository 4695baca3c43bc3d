// The updater's own texts in English or Chinese, and the product word from the role texts.
#pragma once

#include <string>

namespace launchet {

enum UpdaterLanguage { LANG_EN_US = 0, LANG_ZH_CN = 1 };

// "en_US" or "zh_CN"; anything else is logged and leaves English.
void SelectLanguage(const std::string& name);
int SelectedLanguage();
// Row 0 to 22 of the text table; another row gives row 2.
std::string GetText(int row);
// printf of a row with one text argument.
std::string FormatText(int row, const std::string& argument);

// String 1006: "KEY=lang:text;lang:text|KEY=...". Keeps the table and the language.
void LoadRoleTexts(const std::string& roleTexts, const std::string& language);
// The text of the current language, else that of "@", else "".
std::string GetRoleText(const std::string& key);

}  // namespace launchet

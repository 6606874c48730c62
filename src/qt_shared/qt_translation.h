#pragma once

#include <QString>

namespace kolvar::qt_shared {

// The language of Qt's translation files for a Windows language identifier ("ru" for
// 1049); empty for English, whose texts Qt has built in, and for identifiers we do not map.
QString QtTranslationLanguage(int languageId);

// Qt's own texts (standard buttons, file dialogs, input boxes) in the interface language:
// "qtbase_<language>" from Qt's translations folder goes into a translator the application
// owns, in place of the one installed before. English, an unmapped language or a missing
// file leave Qt's built-in English. True when a translation is in force afterwards.
bool InstallQtTranslation(int languageId);

} // namespace kolvar::qt_shared

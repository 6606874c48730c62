/*
 * Maps a Windows language identifier to a two-letter code and loads Qt's own qtbase translation
 * for it into a translator parented to the application. The translator carries a fixed object
 * name, so each install first finds and removes the one before. A failed install, or one for
 * English, therefore leaves no translator at all.
 */
#include "qt_shared/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <utility>

namespace kolvar::qt_shared {

namespace {

// The one translator of Qt's texts, a child of the application, found by this name.
constexpr char kTranslatorName[] = "KolvarQtTranslation";

} // namespace

QString QtTranslationLanguage(int languageId)
{
    // Windows identifiers: the primary language is the low ten bits.
    constexpr std::array<std::pair<int, const char*>, 12> languages{{{0x19, "ru"},
                                                                     {0x22, "uk"},
                                                                     {0x02, "bg"},
                                                                     {0x05, "cs"},
                                                                     {0x07, "de"},
                                                                     {0x0A, "es"},
                                                                     {0x0C, "fr"},
                                                                     {0x0E, "hu"},
                                                                     {0x10, "it"},
                                                                     {0x15, "pl"},
                                                                     {0x1B, "sk"},
                                                                     {0x1F, "tr"}}};
    // Only the primary language counts: 1049 is 0x419, whose low ten bits are 0x19, so it gives
    // "ru", and every sublanguage of Russian gives the same.
    for (const auto& [primary, code] : languages)
        if ((languageId & 0x3FF) == primary)
            return QString::fromLatin1(code);
    return {};
}

bool InstallQtTranslation(int languageId)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The old translator goes before the new language is checked, so switching to English or an
    // unmapped language drops it too.
    if (auto* previous = app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    const QString language = QtTranslationLanguage(languageId);
    if (language.isEmpty())
        return false;
    // If the file will not load or Qt refuses the translator, it is deleted at once rather than
    // left behind as a child of the application.
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace kolvar::qt_shared

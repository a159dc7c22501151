/*
 * Picks the interface language from the system's preferred languages and the catalogues found in a
 * folder, then loads the matching catalogue into the translator. Languages are compared by
 * language alone, ignoring territory and script. English needs no catalogue.
 */
#include "userlanguage.h"

#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace {

// The languages of the catalogues <name>_<language>.qm in folder.
QStringList CatalogueLanguages(const QString& name, const QString& folder) {
    const QString prefix = name + QLatin1Char('_');
    QStringList languages;
    for (const QString& file : QDir(folder).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files))
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

} // namespace

QString LanguageCode(const QString& uiLanguage) {
    if (uiLanguage.isEmpty())
        return {};
    // Reduces a tag to its language code: "pt_BR" gives "pt".
    return QLocale::languageToCode(QLocale(uiLanguage).language());
}

QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& catalogueLanguages) {
    for (const QString& entry : uiLanguages) {
        const QLocale::Language language = QLocale(entry).language();
        // English is chosen without a catalogue, since the texts in the code are English.
        if (language == QLocale::English)
            return entry;
        for (const QString& catalogue : catalogueLanguages) {
            // Entries are tried in the user's order, so with preferences fr, de and only a de
            // catalogue, de is chosen. An entry that parses to the C locale never matches.
            if (language != QLocale::C && QLocale(catalogue).language() == language)
                return entry;
        }
    }
    return {};
}

QString LoadUserLanguage(QTranslator& translator, const QString& name, const QString& folder) {
    const QStringList catalogues = CatalogueLanguages(name, folder);
    const QString chosen = ChosenLanguage(QLocale::system().uiLanguages(), catalogues);
    // When chosen is empty, nothing is loaded and the translator stays empty. A failed load is
    // ignored, which leaves the texts untranslated.
    for (const QString& catalogue : catalogues) {
        if (!chosen.isEmpty() && QLocale(catalogue).language() == QLocale(chosen).language())
            static_cast<void>(translator.load(name + QLatin1Char('_') + catalogue, folder));
    }
    return chosen;
}

#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// The entry of uiLanguages (the user's languages, most wanted first, as QLocale::uiLanguages()
// gives them) whose language is the first that the program speaks: English, the language of the
// source texts, or one of catalogueLanguages (language codes such as "de"). Entries are compared by
// language alone, so "de-AT" picks German. Empty when the user wants none of them.
QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& catalogueLanguages);

// The language code of a uiLanguages entry ("de" for "de-AT"); empty for an empty entry.
QString LanguageCode(const QString& uiLanguage);

// Loads into translator the catalogue <name>_<language>.qm from folder for the language chosen for
// the user of this system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) among English and the catalogues
// there; translator stays empty for English. Returns the chosen entry, as ChosenLanguage does.
QString LoadUserLanguage(QTranslator& translator, const QString& name, const QString& folder);

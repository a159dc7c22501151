#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QTranslator;

// The language of the program's texts: the first of the user's languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) that the program speaks, English or one of the catalogues compiled into the
// program, as the entry of QLocale::uiLanguages() that chose it ("en-US", "de"). Empty when the user
// wants none of them: then the texts are English. Chosen once.
const QString& ProgramLanguage();

// The program's catalogue for ProgramLanguage(), loaded once. Empty for English and when no language
// was chosen: then every text stays the English source.
QTranslator& ProgramTranslator();

// Installs Qt's own translations of its standard dialogs and the program's catalogue into the
// running application; with a language chosen, the default locale is that language's, so that month
// names and the like match the texts. Called once, before the first window.
void InstallProgramTranslations();

// The text in the user's language, from the program's catalogue; works without an application object.
QString ProgramText(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1);

// The text with each %n (n from 1 to parts' size) replaced by its part, in one pass, so that a part
// holding "%2" stays as it is.
QString WithParts(const QString& text, const QStringList& parts);

// A text that store/ or engine/ wrote for people, in English, in the user's language: the known
// sentence shapes (a reason that names a file, a size, another reason...) are translated with their
// parts translated in turn, under the context "CoreText"; anything else, such as a desktop
// backend's reason that is already in the user's language, stays as it is.
QString CoreText(const std::string& english);

// Texts of the command line and of the single-instance messages in the user's language. It works
// before and without an application object, so the command line prints even its first line
// translated. Used as CommandLineText::tr("text"), which lupdate files under "CommandLineText".
class CommandLineText {
public:
    static QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);
};

// The reasons a desktop backend gives for a failure, in the user's language. Like CommandLineText it
// works without an application object, and also on the thread that changes the wallpaper. Used as
// DesktopBackendText::tr("text"), which lupdate files under "DesktopBackendText".
class DesktopBackendText {
public:
    static QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);
};

// The UTF-8 bytes of text, for the command line's streams.
std::string Utf8(const QString& text);

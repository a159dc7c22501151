// The language of the texts is the first of the user's languages that the program speaks, English
// included: the command line's help, a window, the help page and the Nuvora plug-in agree on it. Each list is
// tried in a process of its own, as a user starts the program with it.

#include "cgeneralsettingsdialog.h"
#include "installedpaths.h"
#include "memorysettingsbackend.h"
#include "programtranslations.h"
#include "userlanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs program with args under the user's language list language; its standard output.
QString RunUnder(const QString& language, const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("LANGUAGE", language);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return QStringLiteral("(did not end)");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The title of the window the Nuvora plug-in opens when it is asked to show new wallpapers.
QString PluginWindowTitle() {
    QLibrary library(NUVORA_LIBRARY);
    const auto setParam =
        reinterpret_cast<void (*)(QObject*, quintptr, const char*, const char*)>(library.resolve("SetParam"));
    const auto runDialog = reinterpret_cast<void (*)(int)>(library.resolve("RunDialog"));
    if (!setParam || !runDialog)
        return library.errorString();
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    setParam(nullptr, 1, folder.constData(), folder.constData());
    runDialog(1);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("CNuvoraWnd"))
            return window->windowTitle();
    }
    return QStringLiteral("(no window)");
}

// What this program shows when started as "--show": a window's title, the help page's file and the
// plug-in window's title.
int ShowWhatTheUserReads(int argc, char** argv) {
    // The plug-in's check for new wallpapers asks a port where nothing listens.
    qputenv("ORVIASCAPE_FEED_URL", "http://127.0.0.1:9/feed");
    QApplication application(argc, argv);
    InstallProgramTranslations();
    MemorySettingsBackend settings;
    const CGeneralSettingsDialog dialog(settings);
    std::printf("%s\n%s\n%s\n", qPrintable(dialog.windowTitle()),
                qPrintable(QFileInfo(FindHelpPage()).fileName()), qPrintable(PluginWindowTitle()));
    std::fflush(stdout);
    // The plug-in stays loaded with its window to the end; the process ends without tearing it down.
    std::_Exit(0);
}

} // namespace

class LanguageChoiceTest final : public QObject {
    Q_OBJECT
private slots:
    void theFirstLanguageSpokenWins_data();
    void theFirstLanguageSpokenWins();
    void theProgramFollowsTheChoice_data();
    void theProgramFollowsTheChoice();
};

void LanguageChoiceTest::theFirstLanguageSpokenWins_data() {
    // The user's languages as QLocale::uiLanguages() lists the LANGUAGE list in the row's name.
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("en_US:de") << QStringList{"en-US", "en-Latn-US", "en", "de", "de-Latn-DE", "de-DE"}
                              << "en-US";
    QTest::newRow("de:en") << QStringList{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"} << "de";
    QTest::newRow("fr") << QStringList{"fr", "fr-Latn-FR", "fr-FR"} << "fr";
    QTest::newRow("de_AT:fr") << QStringList{"de-AT", "de-Latn-AT", "fr", "fr-Latn-FR", "fr-FR"} << "de-AT";
    QTest::newRow("pt_BR:fr") << QStringList{"pt-BR", "pt-Latn-BR", "pt", "fr", "fr-Latn-FR", "fr-FR"}
                              << "fr";
    QTest::newRow("it") << QStringList{"it", "it-Latn-IT", "it-IT"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
}

void LanguageChoiceTest::theFirstLanguageSpokenWins() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QCOMPARE(ChosenLanguage(uiLanguages, {"de", "fr"}), chosen);
}

void LanguageChoiceTest::theProgramFollowsTheChoice_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("helpPage");
    QTest::addColumn<QString>("pluginTitle");
    QTest::newRow("en_US:de") << "en_US:de"
                              << "Usage: orviascape"
                              << "General Settings"
                              << "OrviascapeHelp.html"
                              << "New Wallpapers";
    QTest::newRow("de:en") << "de:en"
                           << "Aufruf: orviascape"
                           << "Allgemeine Einstellungen"
                           << "OrviascapeHelp.de.html"
                           << "Neue Hintergrundbilder";
    QTest::newRow("fr") << "fr"
                        << "Utilisation : orviascape"
                        << "Paramètres généraux"
                        << "OrviascapeHelp.fr.html"
                        << "Nouveaux fonds d'écran";
}

void LanguageChoiceTest::theProgramFollowsTheChoice() {
    QFETCH(QString, language);
    QFETCH(QString, usage);
    QFETCH(QString, title);
    QFETCH(QString, helpPage);
    QFETCH(QString, pluginTitle);
    const QString help = RunUnder(language, qEnvironmentVariable("ORVIASCAPE_BINARY"), {"--help"});
    QVERIFY2(help.startsWith(usage), qPrintable(help.left(200)));
    const QString shown = RunUnder(language, QCoreApplication::applicationFilePath(), {"--show"});
    QCOMPARE(shown, title + '\n' + helpPage + '\n' + pluginTitle + '\n');
}

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--show")
        return ShowWhatTheUserReads(argc, argv);
    QApplication application(argc, argv);
    LanguageChoiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "languagechoice_test.moc"

// The main window under a German user: menus, prompts, message boxes, Qt's own buttons, effect
// names and month names all in German, from the catalogues built into the program.

#include "effectdisplayname.h"
#include "framefixture.h"
#include "installedpaths.h"
#include "modalscript.h"
#include "programtranslations.h"
#include "resourceids.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace CommandId;

class TranslatedFrameTest final : public QObject {
    Q_OBJECT
private slots:
    void menusToolbarAndPromptsAreGerman();
    void messageBoxIsGerman();
    void qtDialogButtonsAreGerman();
    void effectNamesAreShownInGermanAndStoredInEnglish();
    void monthNamesFollowTheLanguage();
    void helpPageIsGerman();
    void coreTextsAreTranslatedWithTheirParts_data();
    void coreTextsAreTranslatedWithTheirParts();
};

// Builds and sets up the frame, then compares the visible labels: the menu bar's titles in order,
// three action texts, one status tip, the toolbar's captions and two tray-menu entries.
void TranslatedFrameTest::menusToolbarAndPromptsAreGerman() {
    FrameWorld world;
    world.frame->SetUpFrame();
    QStringList titles;
    for (QAction* menu : world.frame->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"&Datei", "&Ansicht", "&Extras", "&Hilfe"}));
    QCOMPARE(world.frame->Action(ManageWallpapers)->text(), QString("Hintergrundbilder verwalten"));
    // In Qt action text a doubled ampersand shows one literal "&" instead of marking a shortcut,
    // so the German label keeps the "&&".
    QCOMPARE(world.frame->Action(ManageScheduleSequences)->text(),
             QString("Zeitplan && Reihenfolge verwalten"));
    QCOMPARE(world.frame->Action(GeneralSettings)->text(), QString("Allgemeine Einstellungen"));
    QCOMPARE(world.frame->Action(Exit)->statusTip(), QString("Orviascape beenden"));

    // The toolbar is looked up by its object name; QVERIFY stops the test here if no child has
    // that name.
    auto* toolbar = world.frame->findChild<QToolBar*>("DefaultToolbar");
    QVERIFY(toolbar);
    QStringList captions;
    // Separators carry no caption, so they are skipped and only real buttons' icon texts are
    // collected.
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator())
            captions << action->iconText();
    }
    QVERIFY2(captions.contains("Bilder") && captions.contains("Effekte"), qPrintable(captions.join('|')));

    // The tray menu is returned as an owned pointer and is freed when this test ends; FindAction
    // searches it by its German text, shortcut marker included.
    const std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    QVERIFY(FindAction(*tray, "Hintergrundbild &wechseln"));
    QVERIFY(FindAction(*tray, "&Beenden"));
}

void TranslatedFrameTest::messageBoxIsGerman() {
    FrameWorld world;
    world.frame->SetUpFrame();
    // Taking the fixture's picture out of the Default profile is what makes the wallpaper change
    // below report an empty list.
    world.database.RemoveWallpaperPath("Default", world.picture.toStdString());
    QStringList log;
    QString shown;
    // The script's single handler expects the next modal to be a message box, records its text and
    // accepts it so the command can finish.
    ModalScript script(log, {[&](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           QVERIFY(box);
                           shown = box->text();
                           box->accept();
                       }});
    world.frame->RunCommand(ChangeDesktopWallpaper);
    // Waits up to 20 seconds for the box to appear and be answered, then for the frame's
    // background work, before the text is compared.
    QVERIFY(QTest::qWaitFor([&] { return script.Done(); }, 20000));
    world.WaitForWork();
    QCOMPARE(shown, QString("Ihre Hintergrundbildliste ist leer.\nWählen Sie im Menü „Extras | "
                            "Hintergrundbilder verwalten“, um Ihre Liste anzulegen."));
    // Anything the script wrote to the log fails the test, and the log is printed as the message.
    QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
}

void TranslatedFrameTest::qtDialogButtonsAreGerman() {
    // Qt's own catalogue, loaded beside ours, names the standard buttons.
    QMessageBox box(QMessageBox::Question, "Orviascape", "?", QMessageBox::Yes | QMessageBox::No);
    // The box is never shown; its standard buttons exist from construction, so their texts can be
    // read at once.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
}

void TranslatedFrameTest::effectNamesAreShownInGermanAndStoredInEnglish() {
    // Only exact, known effect names are translated; the lower-case spelling below gets no match
    // and comes back unchanged.
    QCOMPARE(EffectDisplayName("Black & White"), QString("Schwarz & Weiß"));
    QCOMPARE(EffectDisplayName("Weave"), QString("Gewebe"));
    // A name the engine does not know, or one spelt otherwise, is shown as stored.
    QCOMPARE(EffectDisplayName("black & white"), QString("black & white"));
    QCOMPARE(EffectDisplayName("Sepia"), QString("Sepia"));
}

void TranslatedFrameTest::monthNamesFollowTheLanguage() {
    // The period pickers show their months through the default locale.
    QCOMPARE(QLocale().monthName(3), QString("März"));
}

void TranslatedFrameTest::helpPageIsGerman() {
    // The English and the German page lie beside the test program, as beside the built program.
    QCOMPARE(QFileInfo(FindHelpPage()).fileName(), QString("OrviascapeHelp.de.html"));
}

// Each row pairs an English core message with the German text CoreText should return: paths,
// numbers and the desktop's own error stay as given, while the sentence around them is translated.
void TranslatedFrameTest::coreTextsAreTranslatedWithTheirParts_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("fixed") << "No wallpaper to show."
                           << "Kein Hintergrundbild zum Anzeigen.";
    QTest::newRow("nested reason and the desktop's error after it")
        << "Cannot compose /p/a (1).png into /o.bmp (the picture is 9000 x 9000 pixels; decoding it would "
           "hold the whole interlaced PNG in 310 MiB of memory, more than the 256 MiB allowed); the desktop "
           "keeps the previous picture. Desktop backend \"x11\": it failed"
        << "/p/a (1).png ließ sich nicht zu /o.bmp zusammensetzen (das Bild hat 9000 x 9000 Pixel; es zu "
           "dekodieren hieße, das ganze Zeilensprung-PNG in 310 MiB Speicher zu halten, mehr als die "
           "erlaubten 256 MiB); die Arbeitsfläche behält das bisherige Bild. Arbeitsflächenanbindung "
           "„x11“: it failed";
    // A "%2" inside a path is kept literally and not filled in as a placeholder.
    QTest::newRow("a part that looks like a placeholder") << "cannot compose /p/%2.png"
                                                          << "/p/%2.png lässt sich nicht zusammensetzen";
    QTest::newRow("unknown text") << "something else"
                                  << "something else";
}

void TranslatedFrameTest::coreTextsAreTranslatedWithTheirParts() {
    QFETCH(QString, english);
    QFETCH(QString, german);
    // CoreText takes the core's std::string and returns the translated QString.
    QCOMPARE(CoreText(english.toStdString()), german);
}

int main(int argc, char** argv) {
    // As a user with LANGUAGE=de in the environment starts the program.
    qputenv("LANGUAGE", "de");
    QApplication application(argc, argv);
    InstallProgramTranslations();
    TranslatedFrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "translatedframe_test.moc"

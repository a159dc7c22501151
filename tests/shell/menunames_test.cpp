// Texts that send the user to a menu command name a menu the main window has, with that command in
// it: the New Versions settings page and the help page, read against the real menu bar.

#include "cgeneralsettingsdialog.h"
#include "framefixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Plain(QString text) {
    return text.remove('&').trimmed();
}

// The texts of the entries of the menu bar's menu titled title (without its mnemonic), or of the
// tray menu for "tray"; empty when there is no such menu.
QStringList EntriesOf(CMainFrame& frame, const QString& title) {
    QStringList entries;
    std::unique_ptr<QMenu> tray;
    QMenu* menu = nullptr;
    if (title == "tray") {
        tray = frame.BuildTrayMenu();
        menu = tray.get();
    } else {
        for (QAction* action : frame.menuBar()->actions()) {
            if (Plain(action->text()) == title)
                menu = action->menu();
        }
    }
    if (menu) {
        for (QAction* action : menu->actions())
            entries << Plain(action->text());
    }
    return entries;
}

} // namespace

class MenuNamesTest : public QObject {
    Q_OBJECT

private slots:
    void theNewVersionsPageNamesTheMenuOfTheCommand();
    void theHelpPageNamesTheMenusOfTheCommands();
};

void MenuNamesTest::theNewVersionsPageNamesTheMenuOfTheCommand() {
    FrameWorld world;
    world.frame->SetUpFrame();
    CGeneralSettingsDialog dialog(world.settings);
    const QLabel* text = dialog.findChild<QLabel*>("manualText");
    QVERIFY(text);
    // "... from the menu\nMenu | Command"
    const QRegularExpressionMatch path =
        QRegularExpression(QStringLiteral("menu\\n([^|]+)\\|(.+)$")).match(text->text());
    QVERIFY2(path.hasMatch(), qPrintable(text->text()));
    const QString menu = path.captured(1).trimmed();
    const QString command = path.captured(2).trimmed();
    QCOMPARE(command, QString("Check For New Versions"));
    QVERIFY2(EntriesOf(*world.frame, menu).contains(command), qPrintable(menu + " | " + command));
}

void MenuNamesTest::theHelpPageNamesTheMenusOfTheCommands() {
    FrameWorld world;
    world.frame->SetUpFrame();
    QFile file(QCoreApplication::applicationDirPath() + "/OrviascapeHelp.html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // A command named, then the menu it is in: "<span class="ui">Command</span> in the X menu" or a
    // table row "<td class="ui">Command</td><td>... (in the X menu)".
    const QRegularExpression named(
        QStringLiteral("class=\"ui\">([^<]+)</(?:span>\\s+in the|td><td>[^<]*\\(in the) (\\w+) menu"));
    int checked = 0;
    for (const QRegularExpressionMatch& match : named.globalMatch(page)) {
        const QString command = match.captured(1);
        const QString menu = match.captured(2);
        QVERIFY2(EntriesOf(*world.frame, menu).contains(Plain(command)),
                 qPrintable(command + " is not in the " + menu + " menu"));
        ++checked;
    }
    // Manage Wallpapers (Tools), Check For New Versions (Help, twice), Orvia Wallpapers and About This
    // Wallpaper… (tray).
    QCOMPARE(checked, 5);
}

QTEST_MAIN(MenuNamesTest)
#include "menunames_test.moc"

// The General Settings dialog on the offscreen platform with the real settings file in a temporary
// XDG_CONFIG_HOME: what it shows on a fresh account and for stored values, its enable rules, what
// OK writes, that Cancel and Escape write nothing, the user's autostart entry, and the main window's
// tray default after OK.

#include "cgeneralsettingsdialog.h"
#include "cmainframe.h"
#include "covdatabase.h"
#include "fixedscreensize.h"
#include "manualclock.h"
#include "modalscript.h"
#include "qsettingsbackend.h"
#include "quietdesktop.h"
#include "randomsource.h"
#include "resourceids.h"
#include "scopeddefaultlocale.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "shownwidgettexts.h"
#include "tempdir.h"
#include "windowsplatformwords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using Values = std::map<QString, QString>;

// Every value of the settings file as "Section/Name" → text; empty when there is no file.
Values StoredValues(const IsolatedHome& home) {
    // A separate QSettings on the file's path reads what the backend has put on disk.
    const fs::path file = home.configHome() / "Tellbrook/Orviascape.conf";
    Values values;
    // No file means no values, which is how the tests show that nothing at all was written.
    if (!fs::exists(file))
        return values;
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    // allKeys gives "Section/Name" keys, the same form as the expected Values rows.
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key).toString();
    return values;
}

fs::path AutostartFile(const IsolatedHome& home) {
    // The per-user autostart entry that the dialog writes or hides.
    return home.configHome() / "autostart/orviascape.desktop";
}

// The dialog over the real settings backend in a fresh home.
struct World {
    explicit World(MonitorChoices monitors = {})
        : dialog(std::make_unique<CGeneralSettingsDialog>(settings, nullptr, std::move(monitors))) {
        // Shown, so that isVisible checks on the pages reflect which page is current.
        dialog->show();
    }

    template <typename T> T* Control(const char* name) const {
        T* control = dialog->findChild<T*>(QLatin1String(name));
        // A misspelt or missing object name aborts the run instead of dereferencing a null
        // pointer.
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void ShowPage(const QString& caption) const {
        auto* tree = Control<QTreeWidget>("pageTree");
        // value(0) yields nullptr when no item has exactly this caption.
        tree->setCurrentItem(tree->findItems(caption, Qt::MatchExactly).value(0));
    }
    void Store(const IntSetting& setting, const QString& text) {
        // Writes raw text, so tests can store values the dialog has to reject or normalise.
        settings.writeText(setting.section, setting.name, text.toStdString());
    }

    IsolatedHome home;
    QSettingsBackend settings;
    std::unique_ptr<CGeneralSettingsDialog> dialog;
};

// Takes the addresses the dialog hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // File URLs the dialog opens through QDesktopServices reach open instead of a file manager;
    // the destructor removes the handler before the object goes away.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows for the case of
// the same name.
class GeneralSettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void freshAccountShowsTheDefaults();
    void pagesAreChosenFromTheTree();
    void enableRulesFollowTheChoices();
    void okWritesExactlyTheValues_data();
    void okWritesExactlyTheValues();
    void storedValuesAreShown_data();
    void storedValuesAreShown();
    void eachMonitorShowsAndStoresMonitorMode_data();
    void eachMonitorShowsAndStoresMonitorMode();
    void cancelAndEscapeWriteNothing_data();
    void cancelAndEscapeWriteNothing();
    void timesOutsideTheDayShowTheDefaultUntilOk_data();
    void timesOutsideTheDayShowTheDefaultUntilOk();
    void timesReadAsTheUsersLocaleWritesThem_data();
    void timesReadAsTheUsersLocaleWritesThem();
    void startAtLogonWritesAndRemovesTheAutostartEntry();
    void anAutostartEntryThatCannotBeWrittenIsReported();
    void helpButtonAndF1AskForTheHelpTopic();
    void noTextNamesTheWindowsPlatform();
    void theFolderButtonOpensTheFolderInTheFileManager();
    void theMainWindowTakesTheTrayDefaultAfterOk_data();
    void theMainWindowTakesTheTrayDefaultAfterOk();
    void eachMonitorIsGivenACategoryOfItsOwn();
    void monitorsSaveWhatIsShown_data();
    void monitorsSaveWhatIsShown();
    void oneMonitorHasNoMonitorsGroup();
    void theLockScreenBoxSaysWhyItDoesNotApply();
};

void GeneralSettingsDialogTest::theLockScreenBoxSaysWhyItDoesNotApply() {
    World world;
    world.Store(kLockScreen, "1");
    // The dialog made by World read the settings before Store, so a new one is built to read the
    // stored value; the old one is destroyed by the assignment.
    world.dialog = std::make_unique<CGeneralSettingsDialog>(world.settings);
    world.dialog->show();
    auto* box = world.Control<QCheckBox>("lockScreen");
    auto* note = world.Control<QLabel>("lockScreenNote");
    QCOMPARE(box->text(), QString("Show the wallpaper on the lock screen too"));
    QVERIFY(box->isChecked());
    QVERIFY(box->isEnabled());
    // While the lock screen setting applies, its note stays hidden.
    QVERIFY(!note->isVisible());

    const QString reason = "This desktop has no setting for the lock screen's picture.";
    // After this call the box is disabled and the reason appears both in the note and as the box's
    // accessible description.
    world.dialog->SetLockScreenUnavailable(reason);
    QVERIFY(!box->isEnabled());
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), reason);
    QCOMPARE(box->accessibleDescription(), reason);
    // Its stored choice is kept as it is for a desktop that has the setting.
    world.Control<QPushButton>("okButton")->click();
    // OK writes the stored "1" back unchanged although the box was disabled.
    QCOMPARE(StoredValues(world.home).at("Desktop/LockScreen"), QString("1"));
}

void GeneralSettingsDialogTest::freshAccountShowsTheDefaults() {
    World world;
    QCOMPARE(world.dialog->windowTitle(), QString("General Settings"));
    QVERIFY(world.Control<QCheckBox>("startAtLogon")->isChecked());
    QVERIFY(!world.Control<QCheckBox>("autoClose")->isChecked());
    QVERIFY(world.Control<QCheckBox>("autoClose")->isEnabled());
    QVERIFY(!world.Control<QCheckBox>("changeOnStartup")->isChecked());
    QCOMPARE(world.Control<QCheckBox>("changeOnStartup")->text(),
             QString("Change desktop wallpaper on start-up"));
    QVERIFY(world.Control<QCheckBox>("resizeOnResolution")->isChecked());
    QVERIFY(!world.Control<QCheckBox>("eachMonitor")->isChecked());
    QVERIFY(!world.Control<QCheckBox>("lockScreen")->isChecked());
    QVERIFY(!world.Control<QRadioButton>("showWindow")->isChecked());
    QVERIFY(world.Control<QRadioButton>("changeWallpaper")->isChecked());

    QVERIFY(world.Control<QCheckBox>("notifyNuvora")->isChecked());
    QCOMPARE(world.Control<QTimeEdit>("nuvoraTime")->time(), QTime(6, 0));

    QVERIFY(world.Control<QRadioButton>("checkAutomatically")->isChecked());
    QVERIFY(!world.Control<QRadioButton>("checkManually")->isChecked());
    QCOMPARE(world.Control<QComboBox>("checkDays")->currentText(), QString("15 Days"));
    QCOMPARE(world.Control<QTimeEdit>("checkTime")->time(), QTime(3, 0));

    QCOMPARE(world.Control<QLineEdit>("clipboardFolder")->text(),
             QString::fromStdString((world.home.home() / "Pictures").string()));
    QVERIFY(world.Control<QLineEdit>("clipboardFolder")->isReadOnly());
    // Opening the dialog writes nothing; not even the settings folder is created.
    QVERIFY(StoredValues(world.home).empty());
    QVERIFY(!fs::exists(world.home.configHome() / "Tellbrook"));
}

void GeneralSettingsDialogTest::pagesAreChosenFromTheTree() {
    World world;
    QStringList captions;
    // The tree's pages in this order, the order the assertion below pins.
    for (const PREF_DIALOG_DATA& record : world.dialog->Pages())
        captions << record.strCaption;
    QCOMPARE(captions, (QStringList{"General", "New Wallpapers", "New Versions", "Clipboard Images"}));
    const std::map<QString, const char*> pages = {{"General", "generalPage"},
                                                  {"New Wallpapers", "nuvoraPage"},
                                                  {"New Versions", "newVersionsPage"},
                                                  {"Clipboard Images", "clipboardImagesPage"}};
    for (const QString& caption :
         QStringList{"General", "New Versions", "Clipboard Images", "New Wallpapers"}) {
        // General is the page shown on opening, so it is checked without selecting it; the others
        // are visited in a different order from the list.
        if (caption != "General")
            world.ShowPage(caption);
        QCOMPARE(world.Control<QLabel>("pageCaption")->text(), caption);
        for (const auto& [pageCaption, name] : pages)
            QCOMPARE(world.Control<QWidget>(name)->isVisible(), pageCaption == caption);
    }
    QCOMPARE(world.Control<QComboBox>("checkDays")->count(), 4);
    QStringList days;
    for (int i = 0; i < 4; ++i)
        days << world.Control<QComboBox>("checkDays")->itemText(i);
    // The days combo offers four fixed choices; the _data rows map index 0 to 7 and index 3 to 60
    // days.
    QCOMPARE(days, (QStringList{"7 Days", "15 Days", "30 Days", "60 Days"}));
    QVERIFY(world.Control<QPushButton>("okButton")->isDefault());
    // The folder button has no text, so it needs an accessible name.
    QVERIFY(!world.Control<QPushButton>("exploreButton")->accessibleName().isEmpty());
}

void GeneralSettingsDialogTest::enableRulesFollowTheChoices() {
    World world;
    world.Control<QCheckBox>("startAtLogon")->click();
    // Unticking "start at log on" disables auto-close, and ticking it again enables it.
    QVERIFY(!world.Control<QCheckBox>("autoClose")->isEnabled());
    world.Control<QCheckBox>("startAtLogon")->click();
    QVERIFY(world.Control<QCheckBox>("autoClose")->isEnabled());

    world.ShowPage("New Wallpapers");
    world.Control<QCheckBox>("notifyNuvora")->click();
    QVERIFY(!world.Control<QTimeEdit>("nuvoraTime")->isEnabled());
    // The label beside the time picker follows the same box as the picker.
    QVERIFY(!world.Control<QLabel>("checkDailyText")->isEnabled());
    world.Control<QCheckBox>("notifyNuvora")->click();
    QVERIFY(world.Control<QTimeEdit>("nuvoraTime")->isEnabled());

    world.ShowPage("New Versions");
    // Labels that only apply while checking automatically.
    const QStringList automaticOnly = {"everyText", "atText", "connectText"};
    QVERIFY(!world.Control<QLabel>("manualText")->isEnabled());
    world.Control<QRadioButton>("checkManually")->click();
    // The two radios are exclusive: choosing manual unchecks automatic.
    QVERIFY(!world.Control<QRadioButton>("checkAutomatically")->isChecked());
    QVERIFY(world.Control<QLabel>("manualText")->isEnabled());
    QVERIFY(!world.Control<QComboBox>("checkDays")->isEnabled());
    QVERIFY(!world.Control<QTimeEdit>("checkTime")->isEnabled());
    for (const QString& name : automaticOnly)
        QVERIFY2(!world.Control<QLabel>(qPrintable(name))->isEnabled(), qPrintable(name));
    world.Control<QRadioButton>("checkAutomatically")->click();
    QVERIFY(!world.Control<QRadioButton>("checkManually")->isChecked());
    QVERIFY(!world.Control<QLabel>("manualText")->isEnabled());
    QVERIFY(world.Control<QComboBox>("checkDays")->isEnabled());
    for (const QString& name : automaticOnly)
        QVERIFY2(world.Control<QLabel>(qPrintable(name))->isEnabled(), qPrintable(name));
}

void GeneralSettingsDialogTest::okWritesExactlyTheValues_data() {
    // When true, every check box is clicked once; empty strings, -1 and an invalid QTime mean that
    // control is left as shown.
    QTest::addColumn<bool>("toggleBoxes");
    QTest::addColumn<QString>("trayRadio");
    QTest::addColumn<QTime>("nuvoraTime");
    QTest::addColumn<QString>("versionRadio");
    QTest::addColumn<int>("daysEntry");
    QTest::addColumn<QTime>("checkTime");
    QTest::addColumn<Values>("written");

    const QString folder = "/srv/pictures/clips";
    // Times are stored as minutes after midnight: 6:00 gives 360 and 3:00 gives 180.
    // TrayIconDoubleClick is "2" for changing the wallpaper and "1" for showing the window.
    QTest::newRow("defaults as shown")
        << false << "" << QTime() << "" << -1 << QTime()
        << Values{{"IntGeneralSettings/StartAtWindowsLogon", "1"},
                  {"IntGeneralSettings/ChangeWallpaperStartupAutoClose", "0"},
                  {"IntGeneralSettings/ChangeWallpaperOnStartup", "0"},
                  {"IntGeneralSettings/UpdateWallpaperScreenResolutionChanged", "1"},
                  {"Desktop/MonitorMode", "0"},
                  {"IntGeneralSettings/TrayIconDoubleClick", "2"},
                  {"Desktop/MatchOrientation", "0"},
                  {"Desktop/LockScreen", "0"},
                  {"IntNuvora/NotifyNuvora", "1"},
                  {"IntNuvora/NuvoraEveryDayMinutes", "360"},
                  {"IntVersionUpdates/CheckAuto", "1"},
                  {"IntVersionUpdates/NumXDays", "15"},
                  {"IntVersionUpdates/CheckTime", "180"},
                  {"IntClipboardImages/ClipboardImagesTargetFolderLastPath", "@home/Pictures"}};
    // 18:30 gives 18 × 60 + 30 = 1110 and 23:59 gives 1439; days index 3 is "60 Days", stored as
    // 60.
    QTest::newRow("everything changed, 18:30 and 23:59")
        << true << "showWindow" << QTime(18, 30) << "checkManually" << 3 << QTime(23, 59)
        << Values{{"IntGeneralSettings/StartAtWindowsLogon", "0"},
                  {"IntGeneralSettings/ChangeWallpaperStartupAutoClose", "1"},
                  {"IntGeneralSettings/ChangeWallpaperOnStartup", "1"},
                  {"IntGeneralSettings/UpdateWallpaperScreenResolutionChanged", "0"},
                  {"Desktop/MonitorMode", "1"},
                  {"IntGeneralSettings/TrayIconDoubleClick", "1"},
                  {"Desktop/MatchOrientation", "1"},
                  {"Desktop/LockScreen", "1"},
                  {"IntNuvora/NotifyNuvora", "0"},
                  {"IntNuvora/NuvoraEveryDayMinutes", "1110"},
                  {"IntVersionUpdates/CheckAuto", "0"},
                  {"IntVersionUpdates/NumXDays", "60"},
                  {"IntVersionUpdates/CheckTime", "1439"},
                  {"IntClipboardImages/ClipboardImagesTargetFolderLastPath", "@home/Pictures"}};
    // Midnight gives 0 minutes; days index 0 is "7 Days", stored as 7.
    QTest::newRow("midnight stores 0 minutes, 7 days")
        << false << "changeWallpaper" << QTime(0, 0) << "checkAutomatically" << 0 << QTime(0, 0)
        << Values{{"IntGeneralSettings/StartAtWindowsLogon", "1"},
                  {"IntGeneralSettings/ChangeWallpaperStartupAutoClose", "0"},
                  {"IntGeneralSettings/ChangeWallpaperOnStartup", "0"},
                  {"IntGeneralSettings/UpdateWallpaperScreenResolutionChanged", "1"},
                  {"Desktop/MonitorMode", "0"},
                  {"IntGeneralSettings/TrayIconDoubleClick", "2"},
                  {"Desktop/MatchOrientation", "0"},
                  {"Desktop/LockScreen", "0"},
                  {"IntNuvora/NotifyNuvora", "1"},
                  {"IntNuvora/NuvoraEveryDayMinutes", "0"},
                  {"IntVersionUpdates/CheckAuto", "1"},
                  {"IntVersionUpdates/NumXDays", "7"},
                  {"IntVersionUpdates/CheckTime", "0"},
                  {"IntClipboardImages/ClipboardImagesTargetFolderLastPath", "@home/Pictures"}};
}

void GeneralSettingsDialogTest::okWritesExactlyTheValues() {
    QFETCH(bool, toggleBoxes);
    QFETCH(QString, trayRadio);
    QFETCH(QTime, nuvoraTime);
    QFETCH(QString, versionRadio);
    QFETCH(int, daysEntry);
    QFETCH(QTime, checkTime);
    QFETCH(Values, written);
    World world;
    if (toggleBoxes) {
        // Auto-close is ticked first: unticking "start at log on" disables it but keeps its state.
        for (const char* box : {"autoClose", "startAtLogon", "changeOnStartup", "resizeOnResolution",
                                "eachMonitor", "matchOrientation", "lockScreen"})
            world.Control<QCheckBox>(box)->click();
    }
    if (!trayRadio.isEmpty())
        world.Control<QRadioButton>(qPrintable(trayRadio))->click();
    // Changes on pages left behind are kept and saved together.
    world.ShowPage("New Versions");
    if (!versionRadio.isEmpty())
        world.Control<QRadioButton>(qPrintable(versionRadio))->click();
    if (daysEntry >= 0)
        world.Control<QComboBox>("checkDays")->setCurrentIndex(daysEntry);
    if (checkTime.isValid())
        world.Control<QTimeEdit>("checkTime")->setTime(checkTime);
    world.ShowPage("New Wallpapers");
    if (toggleBoxes)
        world.Control<QCheckBox>("notifyNuvora")->click();
    if (nuvoraTime.isValid())
        world.Control<QTimeEdit>("nuvoraTime")->setTime(nuvoraTime);
    world.ShowPage("Clipboard Images");
    // Nothing is written while controls change or pages switch; only OK writes.
    QVERIFY(StoredValues(world.home).empty());

    world.Control<QPushButton>("okButton")->click();
    QCOMPARE(world.dialog->result(), int(QDialog::Accepted));
    const QString home = QString::fromStdString(world.home.home().string());
    // "@home" is replaced with this run's temporary home path, which differs on each run.
    for (auto& [key, value] : written)
        value.replace("@home", home);
    // Whole-map equality, so an extra key written by OK fails as well.
    QCOMPARE(StoredValues(world.home), written);
}

void GeneralSettingsDialogTest::storedValuesAreShown_data() {
    QTest::addColumn<QString>("trayDoubleClick");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QStringList>("checkedRadios");
    QTest::addColumn<QString>("daysText");

    // "1" checks showWindow; 30 is one of the offered choices and is shown as such.
    QTest::newRow("show window, 30 days")
        << "1"
        << "30" << QStringList{"showWindow", "checkAutomatically"} << "30 Days";
    // "3" matches neither tray radio, and 10 days, not among the choices, is shown as the 15-day
    // default.
    QTest::newRow("unknown double click selects neither, 10 days read as 15")
        << "3"
        << "10" << QStringList{"checkAutomatically"} << "15 Days";
    // Text that is not a number also falls back to 15 days, while "2" checks changeWallpaper.
    QTest::newRow("days not a number")
        << "2"
        << "weekly" << QStringList{"changeWallpaper", "checkAutomatically"} << "15 Days";
}

void GeneralSettingsDialogTest::storedValuesAreShown() {
    QFETCH(QString, trayDoubleClick);
    QFETCH(QString, days);
    QFETCH(QStringList, checkedRadios);
    // Without World, the values below are written before the dialog is made, so it reads them.
    IsolatedHome home;
    QSettingsBackend settings;
    settings.writeText(kTrayIconDoubleClick.section, kTrayIconDoubleClick.name,
                       trayDoubleClick.toStdString());
    settings.writeText(kNumXDays.section, kNumXDays.name, days.toStdString());
    Write(settings, kStartAtWindowsLogon, 0);
    Write(settings, kChangeWallpaperStartupAutoClose, 1);
    Write(settings, kNotifyNuvora, 0);
    Write(settings, kClipboardImagesTargetFolderLastPath, "/srv/clips");
    // A snapshot that shows that opening the dialog changes nothing on disk.
    const Values before = StoredValues(home);
    CGeneralSettingsDialog dialog(settings);
    QStringList checked;
    // Collects the names of every checked radio on all pages; both lists are sorted, so page order
    // does not matter.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        if (radio->isChecked())
            checked << radio->objectName();
    }
    checked.sort();
    checkedRadios.sort();
    QCOMPARE(checked, checkedRadios);
    // QTEST compares with the daysText column of the current row.
    QTEST(dialog.findChild<QComboBox*>("checkDays")->currentText(), "daysText");
    QVERIFY(!dialog.findChild<QCheckBox*>("startAtLogon")->isChecked());
    QVERIFY(dialog.findChild<QCheckBox*>("autoClose")->isChecked());
    // The stored tick of auto-close is shown, but the box is disabled because "start at log on" is
    // off.
    QVERIFY(!dialog.findChild<QCheckBox*>("autoClose")->isEnabled());
    QVERIFY(!dialog.findChild<QCheckBox*>("notifyNuvora")->isChecked());
    QVERIFY(!dialog.findChild<QTimeEdit*>("nuvoraTime")->isEnabled());
    QCOMPARE(dialog.findChild<QLineEdit*>("clipboardFolder")->text(), QString("/srv/clips"));
    QCOMPARE(StoredValues(home), before);
}

void GeneralSettingsDialogTest::eachMonitorShowsAndStoresMonitorMode_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shownChecked");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("written");
    // Rows give the stored text, whether the box shows ticked, whether it is clicked, and what OK
    // must store.
    QTest::newRow("1 ticked, kept") << "1" << true << false << "1";
    QTest::newRow("1 ticked, unticked") << "1" << true << true << "0";
    QTest::newRow("0 unticked, ticked") << "0" << false << true << "1";
    // Any stored number other than 1 shows the box unticked, and OK normalises it to 0.
    QTest::newRow("another number is not ticked, and OK stores 0") << "2" << false << false << "0";
}

void GeneralSettingsDialogTest::eachMonitorShowsAndStoresMonitorMode() {
    QFETCH(QString, stored);
    QFETCH(bool, shownChecked);
    QFETCH(bool, click);
    World world;
    world.Store(kMonitorMode, stored);
    // Rebuilt after Store, as World's first dialog read the settings before the value existed.
    world.dialog = std::make_unique<CGeneralSettingsDialog>(world.settings);
    world.dialog->show();
    auto* box = world.Control<QCheckBox>("eachMonitor");
    QCOMPARE(box->isChecked(), shownChecked);
    QCOMPARE(box->text(), QString("Show a different wallpaper on each monitor"));
    if (click)
        box->click();
    // A click alone writes nothing; the stored text stays until OK.
    QCOMPARE(StoredValues(world.home).at("Desktop/MonitorMode"), stored);
    world.Control<QPushButton>("okButton")->click();
    QTEST(StoredValues(world.home).at("Desktop/MonitorMode"), "written");
}

void GeneralSettingsDialogTest::cancelAndEscapeWriteNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Escape on a check box of a page") << "escape-checkbox";
    QTest::newRow("Escape in a time picker of a page") << "escape-time";
    QTest::newRow("Escape in the page tree") << "escape-tree";
}

void GeneralSettingsDialogTest::cancelAndEscapeWriteNothing() {
    QFETCH(QString, how);
    World world;
    // Waits for exposure, so that focus and key events reach the dialog's widgets.
    QVERIFY(QTest::qWaitForWindowExposed(world.dialog.get()));
    // Changes on several pages, so the check below shows that none of them are written.
    world.Control<QCheckBox>("startAtLogon")->click();
    world.Control<QRadioButton>("showWindow")->click();
    world.ShowPage("New Versions");
    world.Control<QTimeEdit>("checkTime")->setTime(QTime(18, 30));
    world.ShowPage("New Wallpapers");
    if (how == "cancel") {
        world.Control<QPushButton>("cancelButton")->click();
    } else {
        // Escape goes to a check box, a time picker or the page tree, showing that none of them
        // consumes it before the dialog rejects.
        QWidget* focus =
            how == "escape-checkbox" ? static_cast<QWidget*>(world.Control<QCheckBox>("notifyNuvora"))
            : how == "escape-time"   ? static_cast<QWidget*>(world.Control<QTimeEdit>("nuvoraTime"))
                                     : static_cast<QWidget*>(world.Control<QTreeWidget>("pageTree"));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    QVERIFY(!world.dialog->isVisible());
    QCOMPARE(world.dialog->result(), int(QDialog::Rejected));
    // No settings file and no autostart folder: neither settings nor the unticked "start at log
    // on" are written.
    QVERIFY(StoredValues(world.home).empty());
    QVERIFY(!fs::exists(world.home.configHome() / "autostart"));
}

void GeneralSettingsDialogTest::timesOutsideTheDayShowTheDefaultUntilOk_data() {
    QTest::addColumn<QString>("stored");
    // 1440 is one past the last minute of the day, 1439.
    QTest::newRow("a whole day") << "1440";
    QTest::newRow("negative") << "-5";
    QTest::newRow("far beyond") << "100000";
}

void GeneralSettingsDialogTest::timesOutsideTheDayShowTheDefaultUntilOk() {
    QFETCH(QString, stored);
    IsolatedHome home;
    QSettingsBackend settings;
    settings.writeText(kNuvoraEveryDayMinutes.section, kNuvoraEveryDayMinutes.name, stored.toStdString());
    settings.writeText(kCheckTime.section, kCheckTime.name, stored.toStdString());
    {
        CGeneralSettingsDialog dialog(settings);
        // Out-of-range minutes show the defaults, 6:00 and 3:00.
        QCOMPARE(dialog.findChild<QTimeEdit*>("nuvoraTime")->time(), QTime(6, 0));
        QCOMPARE(dialog.findChild<QTimeEdit*>("checkTime")->time(), QTime(3, 0));
        // Rejecting leaves the stored out-of-range text exactly as it was.
        dialog.reject();
        QCOMPARE(StoredValues(home)["IntNuvora/NuvoraEveryDayMinutes"], stored);
        QCOMPARE(StoredValues(home)["IntVersionUpdates/CheckTime"], stored);
    }
    // The first dialog is destroyed at the end of the block; this one reads the same bad text and,
    // on accept, writes the shown defaults 360 and 180.
    CGeneralSettingsDialog dialog(settings);
    dialog.accept();
    QCOMPARE(StoredValues(home)["IntNuvora/NuvoraEveryDayMinutes"], QString("360"));
    QCOMPARE(StoredValues(home)["IntVersionUpdates/CheckTime"], QString("180"));
}

void GeneralSettingsDialogTest::timesReadAsTheUsersLocaleWritesThem_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("24-hour, German") << "de_DE"
                                     << "18:30";
    QTest::newRow("24-hour, British") << "en_GB"
                                      << "18:30";
    QTest::newRow("12-hour, American") << "en_US"
                                       << "6:30 PM";
}

void GeneralSettingsDialogTest::timesReadAsTheUsersLocaleWritesThem() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The default QLocale for this row is set before any picker is made, so the pickers format
    // with it.
    const ScopedDefaultLocale scoped{QLocale(locale)};
    World world;
    // 1110 minutes is 18:30.
    world.Store(kNuvoraEveryDayMinutes, "1110");
    world.Store(kCheckTime, "1110");
    // Built after the locale is set and the values stored, unlike the dialog World made before
    // Store.
    CGeneralSettingsDialog dialog(world.settings);
    for (const char* name : {"nuvoraTime", "checkTime"}) {
        const QTimeEdit* picker = dialog.findChild<QTimeEdit*>(name);
        QCOMPARE(picker->time(), QTime(18, 30));
        // Each picker shows the locale's short time format; the row's text pins what that is, for
        // example "6:30 PM" for en_US.
        QCOMPARE(picker->text(), QLocale().toString(QTime(18, 30), QLocale::ShortFormat));
        QCOMPARE(picker->text(), text);
    }
}

void GeneralSettingsDialogTest::startAtLogonWritesAndRemovesTheAutostartEntry() {
    IsolatedHome home;
    QSettingsBackend settings;
    {
        // Accepting a fresh dialog, whose "start at log on" is ticked by default, writes the
        // autostart entry.
        CGeneralSettingsDialog dialog(settings);
        dialog.accept();
    }
    // The same entry as the one installed for all users, start switch included; the session passes
    // over it once the program is gone.
    const std::string installed =
        ReadFileBytes(fs::path(ORVIASCAPE_SOURCE_DIR) / "resources/orviascape-autostart.desktop");
    // The installed entry must start the program with its start switch and name it for TryExec;
    // the copy is then compared byte for byte.
    QVERIFY(installed.find("\nExec=orviascape /startup\n") != std::string::npos);
    QVERIFY(installed.find("\nTryExec=orviascape\n") != std::string::npos);
    QCOMPARE(ReadFileBytes(AutostartFile(home)), installed);
    {
        CGeneralSettingsDialog dialog(settings);
        dialog.findChild<QCheckBox*>("startAtLogon")->click();
        dialog.accept();
    }
    // Off: the same entry marked hidden stands over the one installed for all users, so that the
    // desktop does not start the program at all.
    QCOMPARE(ReadFileBytes(AutostartFile(home)), installed + "Hidden=true\n");
    // The setting itself is stored as 0 alongside the hidden entry.
    QCOMPARE(Read(settings, kStartAtWindowsLogon), 0);
    {
        // Off again keeps the hidden entry, and is no failure.
        CGeneralSettingsDialog dialog(settings);
        QStringList log;
        // The script gets no steps; the log staying empty after accept is the check that no modal
        // window was handled.
        ModalScript script(log, {});
        dialog.accept();
        QCOMPARE(log, QStringList());
    }
    QCOMPARE(ReadFileBytes(AutostartFile(home)), installed + "Hidden=true\n");
    {
        CGeneralSettingsDialog dialog(settings);
        dialog.findChild<QCheckBox*>("startAtLogon")->click();
        dialog.accept();
    }
    // On again: the override is gone.
    QCOMPARE(ReadFileBytes(AutostartFile(home)), installed);
}

void GeneralSettingsDialogTest::anAutostartEntryThatCannotBeWrittenIsReported() {
    IsolatedHome home;
    QSettingsBackend settings;
    // A file where the autostart folder should be.
    WriteFileBytes(home.configHome() / "autostart", "not a folder");
    CGeneralSettingsDialog dialog(settings);
    QStringList log;
    // The step logs the warning's text and rejects the box, so accept can return.
    ModalScript script(log, {[&log](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           log << (box && box->icon() == QMessageBox::Warning ? "warning: " + box->text()
                                                                              : "not a warning");
                           Reject(modal);
                       }});
    dialog.accept();
    const QString path = QString::fromStdString(AutostartFile(home).string());
    // The message names the full path of the entry that could not be written.
    QCOMPARE(log, QStringList{"warning: Orviascape could not be set to start at log on: the file \"" + path +
                              "\" could not be written."});
    // The settings are saved all the same and the dialog closes.
    QCOMPARE(Read(settings, kStartAtWindowsLogon), 1);
    // The failed autostart write does not keep the dialog from being accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void GeneralSettingsDialogTest::helpButtonAndF1AskForTheHelpTopic() {
    World world;
    QVERIFY(QTest::qWaitForWindowExposed(world.dialog.get()));
    // Records every helpRequested emission with its context argument.
    QSignalSpy help(world.dialog.get(), &CGeneralSettingsDialog::helpRequested);
    world.Control<QPushButton>("helpButton")->click();
    // F1 on a control asks for that control's own context number, distinct from the dialog's
    // context asked for by the Help button.
    QTest::keyClick(world.Control<QCheckBox>("changeOnStartup"), Qt::Key_F1);
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(0).at(0).toInt(), HelpContext::GeneralSettings);
    QCOMPARE(help.at(1).at(0).toInt(), 153);
    // Asking for help leaves the dialog open.
    QVERIFY(world.dialog->isVisible());
}

void GeneralSettingsDialogTest::noTextNamesTheWindowsPlatform() {
    World world;
    // ShownTexts filtered with the WindowsPlatformWords expression must leave nothing.
    QCOMPARE(ShownTexts(world.dialog.get()).filter(WindowsPlatformWords()), QStringList());
    QCOMPARE(world.Control<QCheckBox>("startAtLogon")->text(), QString("Start at log on"));
    QCOMPARE(world.Control<QCheckBox>("autoClose")->text(),
             QString("Change desktop wallpaper at log on and close the application"));
    QCOMPARE(world.Control<QPushButton>("exploreButton")->accessibleName(),
             QString("Open the file manager at the location at the left."));
}

void GeneralSettingsDialogTest::theFolderButtonOpensTheFolderInTheFileManager() {
    World world;
    world.ShowPage("Clipboard Images");
    // The catcher exists only for this click, so the handler is removed when the test ends.
    UrlCatcher catcher;
    world.Control<QPushButton>("exploreButton")->click();
    // Exactly one address is opened: Pictures in the temporary home as a file URL.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(
                                 QString::fromStdString((world.home.home() / "Pictures").string()))});
}

void GeneralSettingsDialogTest::theMainWindowTakesTheTrayDefaultAfterOk_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("trayDefault");
    // Only OK changes the tray default; after Cancel the frame keeps changing the wallpaper.
    QTest::newRow("show the window, OK") << "showWindow" << true << CommandId::ShowWindow;
    QTest::newRow("show the window, Cancel") << "showWindow" << false << CommandId::ChangeDesktopWallpaper;
    QTest::newRow("change the wallpaper, OK")
        << "changeWallpaper" << true << CommandId::ChangeDesktopWallpaper;
}

void GeneralSettingsDialogTest::theMainWindowTakesTheTrayDefaultAfterOk() {
    QFETCH(QString, radio);
    QFETCH(bool, ok);
    IsolatedHome home;
    QSettingsBackend settings;
    COVDatabase database;
    ManualClock clock(1797210305);
    RandomSource random;
    QuietDesktop desktop;
    // The main frame runs on test services with a fixed 320 × 200 screen.
    CMainFrame frame(
        FrameServices{database, settings, clock, random, desktop, {}, false, FixedScreenSize(320, 200)});
    frame.SetUpFrame();
    // Before the dialog runs, the tray default is changing the wallpaper.
    QCOMPARE(frame.TrayDefaultItem(), int(CommandId::ChangeDesktopWallpaper));
    QStringList log;
    // The step runs on the modal dialog: it logs the dialog's object name, picks the row's radio
    // and presses OK or Cancel.
    ModalScript script(log, {[&](QWidget* modal) {
                           log << modal->objectName();
                           modal->findChild<QRadioButton*>(radio)->click();
                           modal->findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
                       }});
    // Opens the General Settings dialog through the frame's command; it returns after the script
    // has closed the dialog.
    frame.RunCommand(CommandId::GeneralSettings);
    QCOMPARE(log, QStringList{"generalSettingsDialog"});
    QTEST(frame.TrayDefaultItem(), "trayDefault");
    // Ends the frame before its services go out of scope.
    frame.Exit();
}

// A collection with the categories Sea and Town in a fresh home, and two monitors of different
// shapes, named as the layout names them.
struct MonitorWorld {
    // The collection is initialised and loaded before the categories are added, and SaveAll writes
    // them so another database object can read them.
    MonitorWorld() {
        database.Initialize();
        database.LoadCollection();
        database.AddCategory("Sea");
        database.AddCategory("Town");
        database.SaveAll();
    }
    // The monitors' categories as the profile keeps them on disk.
    std::string StoredCategory(const std::string& monitor) const {
        // A separate database loads from disk, so it shows what was saved rather than what is held
        // in memory.
        COVDatabase stored;
        stored.Initialize();
        stored.LoadCollection();
        return stored.GetMonitorCategory(monitor);
    }

    IsolatedHome home;
    QSettingsBackend settings;
    COVDatabase database;
    // DP-1 is landscape at the origin and DP-2 portrait to its right.
    const ScreenLayout layout{{{"DP-1", {0, 0, 1920, 1080}}, {"DP-2", {1920, 0, 1080, 1920}}}};
};

void GeneralSettingsDialogTest::eachMonitorIsGivenACategoryOfItsOwn() {
    MonitorWorld world;
    // The monitor choices: the layout to list and the database that gives the categories and keeps
    // each monitor's choice.
    CGeneralSettingsDialog dialog(world.settings, nullptr, {world.layout, &world.database});
    dialog.show();
    auto* group = dialog.findChild<QGroupBox*>("monitorsGroup");
    QVERIFY(group && group->isVisible());
    QStringList labels;
    for (QLabel* label : group->findChildren<QLabel*>())
        labels << label->text();
    // Each label reads "name — width × height", in the layout's order.
    QCOMPARE(labels, QStringList({"DP-1 \u2014 1920 \u00d7 1080", "DP-2 \u2014 1080 \u00d7 1920"}));
    auto* first = dialog.findChild<QComboBox*>("monitorCategory-DP-1");
    QVERIFY(first && dialog.findChild<QComboBox*>("monitorCategory-DP-2"));
    QStringList items;
    for (int i = 0; i < first->count(); ++i)
        items << first->itemText(i);
    // "Any category" comes first, then the collection's categories in order, Default included
    // besides the two added.
    QCOMPARE(items, QStringList({"Any category", "Default", "Sea", "Town"}));
}

void GeneralSettingsDialogTest::monitorsSaveWhatIsShown_data() {
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<QString>("storedSecond"); // DP-2's category
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ticked"); // shown, then saved and shown again
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Choosing Sea for DP-1 with the mode off ticks the box, and Sea is saved for DP-1.
    QTest::newRow("a category chosen ticks the box") << 0 << ""
                                                     << "Sea for DP-1" << true << "Sea"
                                                     << "";
    // Unticking clears DP-2's Town, leaving every shown monitor with any category.
    QTest::newRow("unticking sets every monitor to any category") << 1 << "Town"
                                                                  << "untick" << false << ""
                                                                  << "";
    QTest::newRow("ticked, kept as it is") << 1 << "Town"
                                           << "" << true << ""
                                           << "Town";
    // With the mode off, DP-2's stored Town is neither shown nor kept.
    QTest::newRow("a category the box does not apply is not shown") << 0 << "Town"
                                                                    << "" << false << ""
                                                                    << "";
    // Ticking the box with no category chosen saves mode 1 and empty categories.
    QTest::newRow("ticked without a category") << 0 << ""
                                               << "tick" << true << ""
                                               << "";
}

void GeneralSettingsDialogTest::monitorsSaveWhatIsShown() {
    QFETCH(int, storedMode);
    QFETCH(QString, storedSecond);
    QFETCH(QString, action);
    MonitorWorld world;
    Write(world.settings, kMonitorMode, storedMode);
    world.database.SetMonitorCategory("DP-2", storedSecond.toStdString());
    // HDMI-1 is not in the layout; the check after OK shows that its stored category survives.
    world.database.SetMonitorCategory("HDMI-1", "Sea"); // a monitor not plugged in now
    // Saved to disk before a dialog reads the categories.
    QVERIFY(world.database.SaveMonitorCategories());
    // Checks the row's expected tick and categories; used on the first dialog before OK and on a
    // new one after it.
    const auto shown = [&](const CGeneralSettingsDialog& dialog) {
        const auto category = [&](const char* name) {
            // The item data holds the category's name, empty for "Any category".
            return dialog.findChild<QComboBox*>(name)->currentData().toString();
        };
        QTEST(dialog.findChild<QCheckBox*>("eachMonitor")->isChecked(), "ticked");
        QTEST(category("monitorCategory-DP-1"), "first");
        QTEST(category("monitorCategory-DP-2"), "second");
    };
    {
        CGeneralSettingsDialog dialog(world.settings, nullptr, {world.layout, &world.database});
        dialog.show();
        auto* first = dialog.findChild<QComboBox*>("monitorCategory-DP-1");
        if (action == "Sea for DP-1")
            first->setCurrentIndex(first->findData("Sea"));
        else if (!action.isEmpty())
            dialog.findChild<QCheckBox*>("eachMonitor")->click();
        shown(dialog);
        dialog.findChild<QPushButton*>("okButton")->click();
    }
    // The mode is 1 exactly when the box was ticked.
    QTEST(Read(world.settings, kMonitorMode) == 1, "ticked");
    QTEST(QString::fromStdString(world.StoredCategory("DP-1")), "first");
    QTEST(QString::fromStdString(world.StoredCategory("DP-2")), "second");
    QCOMPARE(world.StoredCategory("HDMI-1"), std::string("Sea"));
    // A new dialog reading the saved state must show the same as before OK.
    CGeneralSettingsDialog again(world.settings, nullptr, {world.layout, &world.database});
    shown(again);
}

void GeneralSettingsDialogTest::oneMonitorHasNoMonitorsGroup() {
    MonitorWorld world;
    // One monitor lists nothing to choose from, so there is no monitors group, while the
    // orientation box stays.
    CGeneralSettingsDialog dialog(world.settings, nullptr,
                                  {ScreenLayout::Single(1080, 1920), &world.database});
    QVERIFY(!dialog.findChild<QGroupBox*>("monitorsGroup"));
    QVERIFY(dialog.findChild<QCheckBox*>("matchOrientation"));
    dialog.findChild<QPushButton*>("okButton")->click();
    // With one monitor, OK stores mode 0.
    QCOMPARE(Read(world.settings, kMonitorMode), 0);
}

// QTEST_MAIN makes the application and runs the slots; the .moc include is needed because classes
// with Q_OBJECT live in this .cpp.
QTEST_MAIN(GeneralSettingsDialogTest)
#include "cgeneralsettingsdialog_test.moc"

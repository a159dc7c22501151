// The "Schedule and Sequences" dialog: what it shows of the stored settings, its enable rule, what
// OK writes and that Cancel writes nothing, and its opening by the main window's command.

#include "cguiexttooltipctrl.h"
#include "cmainframe.h"
#include "covdatabase.h"
#include "cscheduledialog.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "quietdesktop.h"
#include "randomsource.h"
#include "resourceids.h"
#include "scopeddefaultlocale.h"
#include "settingstable.h"
#include "tempdir.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The order of these two lists matters. Checked returns names in this order, and the tooltip test
// expects the tools to be registered in the order of both lists joined.
const QStringList kRotationRadios = {"rotationNone", "rotationEveryMinutes", "rotationDaily"};
const QStringList kSequenceRadios = {"sequenceRandom", "sequenceAscending", "sequenceDescending",
                                     "sequenceShuffle"};

// The stored text of a schedule value, or "-" when it was never written.
QString Stored(const MemorySettingsBackend& settings, const IntSetting& setting) {
    // Looks up by section and name in the backend's map. "-" tells a value never written apart
    // from one written as empty text.
    auto found = settings.values().find({setting.section, setting.name});
    return found == settings.values().end() ? QStringLiteral("-") : QString::fromStdString(found->second);
}

// The names of the checked radios among names.
QStringList Checked(const QDialog& dialog, const QStringList& names) {
    // Returns names in the order given, not in widget order. A missing radio makes findChild
    // return null and crashes the test.
    QStringList checked;
    for (const QString& name : names) {
        if (dialog.findChild<QRadioButton*>(name)->isChecked())
            checked << name;
    }
    return checked;
}

QRadioButton* Radio(const QDialog& dialog, const QString& name) {
    return dialog.findChild<QRadioButton*>(name);
}

QSpinBox* Minutes(const QDialog& dialog) {
    return dialog.findChild<QSpinBox*>("minutesEdit");
}

QTimeEdit* Picker(const QDialog& dialog) {
    return dialog.findChild<QTimeEdit*>("timeEdit");
}

QPushButton* Button(const QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}

// Clearing first makes the field hold exactly text. Typing "30" after an existing "1" could
// otherwise give "130".
void TypeMinutes(QSpinBox* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class ScheduleDialogTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheStoredSettings_data();
    void openingShowsTheStoredSettings();
    void onlyTheChosenRotationsFieldIsEnabled_data();
    void onlyTheChosenRotationsFieldIsEnabled();
    void okWritesTheSchedule_data();
    void okWritesTheSchedule();
    void theArrowsStayWithinOneDay_data();
    void theArrowsStayWithinOneDay();
    void aTimeOutsideTheDayShowsSixAndIsWrittenOnlyAtOk_data();
    void aTimeOutsideTheDayShowsSixAndIsWrittenOnlyAtOk();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void looksAsTheProgramsDialogs();
    void theTimeReadsAsTheUsersLocaleWritesIt_data();
    void theTimeReadsAsTheUsersLocaleWritesIt();
    void theMainWindowsCommandOpensTheDialog();
};

// An empty rotation or sequence, or minutes of -1, means that key is not written. Numbers are
// stored as text, so a row can also store "two". checked lists the expected radios in
// kRotationRadios-then-kSequenceRadios order.
void ScheduleDialogTest::openingShowsTheStoredSettings_data() {
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QTime>("time");

    // With nothing stored, the dialog shows every X minutes, Random, 1 minute and 6:00.
    QTest::newRow("nothing stored") << ""
                                    << "" << -1 << QStringList{"rotationEveryMinutes", "sequenceRandom"}
                                    << QTime(6, 0);
    QTest::newRow("no automatic change, ascending")
        << "1"
        << "2" << 15 << QStringList{"rotationNone", "sequenceAscending"} << QTime(6, 0);
    QTest::newRow("every X minutes, descending")
        << "2"
        << "3" << 1440 << QStringList{"rotationEveryMinutes", "sequenceDescending"} << QTime(6, 0);
    QTest::newRow("daily, random") << "3"
                                   << "1" << 0 << QStringList{"rotationDaily", "sequenceRandom"}
                                   << QTime(6, 0);
    QTest::newRow("daily, shuffled") << "3"
                                     << "4" << 0 << QStringList{"rotationDaily", "sequenceShuffle"}
                                     << QTime(6, 0);
    // Rotation 7 checks no rotation radio at all, while sequence 9 falls back to Random.
    QTest::newRow("unknown rotation selects none, unknown sequence is random")
        << "7"
        << "9" << 5 << QStringList{"sequenceRandom"} << QTime(6, 0);
    QTest::newRow("minutes beyond a day shown as 1440")
        << "2"
        << "1" << 5000 << QStringList{"rotationEveryMinutes", "sequenceRandom"} << QTime(6, 0);
    // A rotation that is not a number is shown as when nothing is stored, and sequence "0" shows
    // Random.
    QTest::newRow("rotation not a number")
        << "two"
        << "0" << 5 << QStringList{"rotationEveryMinutes", "sequenceRandom"} << QTime(6, 0);
}

void ScheduleDialogTest::openingShowsTheStoredSettings() {
    QFETCH(QString, rotation);
    QFETCH(QString, sequence);
    QFETCH(int, minutes);
    QFETCH(QStringList, checked);
    MemorySettingsBackend settings;
    if (!rotation.isEmpty())
        settings.writeText(kWallpaperRotation.section, kWallpaperRotation.name, rotation.toStdString());
    if (!sequence.isEmpty())
        settings.writeText(kWallpaperSequence.section, kWallpaperSequence.name, sequence.toStdString());
    if (minutes >= 0)
        Write(settings, kWallpaperRotationEveryXMinutes, minutes);
    // The write count is taken after the setup writes, so any later write must come from the
    // dialog.
    const int writes = settings.writeCount();

    CScheduleDialog dialog(settings);
    QCOMPARE(Checked(dialog, kRotationRadios + kSequenceRadios), checked);
    // The expected value is the stored minutes capped at 1440, or 1 when nothing is stored. For
    // example, 5000 shows 1440 and 0 shows 0.
    QCOMPARE(Minutes(dialog)->value(), minutes >= 0 ? std::min(minutes, 1440) : 1);
    // QTEST reads the "time" column directly, which is why time is not fetched above.
    QTEST(Picker(dialog)->time(), "time");
    // Opening the dialog must not write anything.
    QCOMPARE(settings.writeCount(), writes);
}

// stored is the rotation written before opening, and clicked is the radio pressed afterwards, or
// none. Stored 4 is not one of the three rotations, so until a radio is clicked both fields are
// disabled.
void ScheduleDialogTest::onlyTheChosenRotationsFieldIsEnabled_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("minutesEnabled");
    QTest::addColumn<bool>("pickerEnabled");

    QTest::newRow("stored none") << 1 << "" << false << false;
    QTest::newRow("stored every X minutes") << 2 << "" << true << false;
    QTest::newRow("stored daily") << 3 << "" << false << true;
    QTest::newRow("stored unknown") << 4 << "" << false << false;
    QTest::newRow("daily clicked") << 2 << "rotationDaily" << false << true;
    QTest::newRow("every X minutes clicked") << 3 << "rotationEveryMinutes" << true << false;
    QTest::newRow("none clicked") << 2 << "rotationNone" << false << false;
    QTest::newRow("daily clicked from unknown") << 4 << "rotationDaily" << false << true;
}

void ScheduleDialogTest::onlyTheChosenRotationsFieldIsEnabled() {
    QFETCH(int, stored);
    QFETCH(QString, clicked);
    MemorySettingsBackend settings;
    Write(settings, kWallpaperRotation, stored);
    CScheduleDialog dialog(settings);
    if (!clicked.isEmpty()) {
        Radio(dialog, clicked)->click();
        // Clicking one rotation leaves the other two unselected.
        QCOMPARE(Checked(dialog, kRotationRadios), QStringList{clicked});
    }
    QTEST(Minutes(dialog)->isEnabled(), "minutesEnabled");
    QTEST(Picker(dialog)->isEnabled(), "pickerEnabled");
}

// The first six columns set up and drive the dialog. The last five are the texts expected in the
// five keys after OK. dayMinutes is hour × 60 + minute: 18:30 gives 1110, 7:05 gives 425, and the
// untouched 6:00 gives 360.
void ScheduleDialogTest::okWritesTheSchedule_data() {
    QTest::addColumn<int>("storedRotation");
    QTest::addColumn<int>("storedAutoChange");
    QTest::addColumn<QString>("rotationRadio");
    QTest::addColumn<QString>("typedMinutes");
    QTest::addColumn<QTime>("picked");
    QTest::addColumn<QString>("sequenceRadio");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("autoChange");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("dayMinutes");
    QTest::addColumn<QString>("sequence");

    // Choosing "do not change" writes rotation 1 and also sets AutoChange to 0.
    QTest::newRow("do not change turns automatic changes off") << 2 << 1 << "rotationNone"
                                                               << "" << QTime() << ""
                                                               << "1"
                                                               << "0"
                                                               << "1"
                                                               << "360"
                                                               << "1";
    // AutoChange is only turned off, never turned on, so a stored 0 stays 0 when every X minutes
    // is chosen.
    QTest::newRow("every 5 minutes leaves automatic changes off") << 1 << 0 << "rotationEveryMinutes"
                                                                  << "5" << QTime() << "sequenceAscending"
                                                                  << "2"
                                                                  << "0"
                                                                  << "5"
                                                                  << "360"
                                                                  << "2";
    QTest::newRow("every 5 minutes leaves automatic changes on") << 1 << 1 << "rotationEveryMinutes"
                                                                 << "5" << QTime() << ""
                                                                 << "2"
                                                                 << "1"
                                                                 << "5"
                                                                 << "360"
                                                                 << "1";
    QTest::newRow("daily at 18:30 stores 1110") << 2 << 1 << "rotationDaily"
                                                << "" << QTime(18, 30) << "sequenceDescending"
                                                << "3"
                                                << "1"
                                                << "1"
                                                << "1110"
                                                << "3";
    QTest::newRow("shuffle stores 4") << 2 << 1 << ""
                                      << "" << QTime() << "sequenceShuffle"
                                      << "2"
                                      << "1"
                                      << "1"
                                      << "360"
                                      << "4";
    QTest::newRow("daily at 23:59 stores 1439") << 2 << 1 << "rotationDaily"
                                                << "" << QTime(23, 59) << ""
                                                << "3"
                                                << "1"
                                                << "1"
                                                << "1439"
                                                << "1";
    QTest::newRow("midnight stores 0") << 3 << 1 << ""
                                       << "" << QTime(0, 0) << "sequenceRandom"
                                       << "3"
                                       << "1"
                                       << "1"
                                       << "0"
                                       << "1";
    // 0 typed into the minutes field is stored as 0, even though the arrows never step down to 0.
    QTest::newRow("typing 0 stores 0") << 2 << 1 << ""
                                       << "0" << QTime() << ""
                                       << "2"
                                       << "1"
                                       << "0"
                                       << "360"
                                       << "1";
    QTest::newRow("typing 1440 stores 1440") << 2 << 1 << ""
                                             << "1440" << QTime() << ""
                                             << "2"
                                             << "1"
                                             << "1440"
                                             << "360"
                                             << "1";
    QTest::newRow("minutes written whichever rotation") << 2 << 1 << "rotationDaily"
                                                        << "45" << QTime(7, 5) << ""
                                                        << "3"
                                                        << "1"
                                                        << "45"
                                                        << "425"
                                                        << "1";
    // With stored rotation 9 no radio is checked, and OK leaves 9 as it was.
    QTest::newRow("unknown rotation left as it is") << 9 << 1 << ""
                                                    << "" << QTime() << ""
                                                    << "9"
                                                    << "1"
                                                    << "1"
                                                    << "360"
                                                    << "1";
}

void ScheduleDialogTest::okWritesTheSchedule() {
    QFETCH(int, storedRotation);
    QFETCH(int, storedAutoChange);
    QFETCH(QString, rotationRadio);
    QFETCH(QString, typedMinutes);
    QFETCH(QTime, picked);
    QFETCH(QString, sequenceRadio);
    MemorySettingsBackend settings;
    Write(settings, kWallpaperRotation, storedRotation);
    Write(settings, kAutoChange, storedAutoChange);
    const int writes = settings.writeCount();

    // Radios are clicked, minutes typed, the time set and the sequence chosen in that order.
    // Minutes are typed after the rotation click so that the rotation can be restored afterwards.
    CScheduleDialog dialog(settings);
    if (!rotationRadio.isEmpty())
        Radio(dialog, rotationRadio)->click();
    if (!typedMinutes.isEmpty()) {
        // Typing works only while the field is enabled: type with "every X minutes", then choose.
        const QString chosen = Checked(dialog, kRotationRadios).value(0);
        Radio(dialog, "rotationEveryMinutes")->click();
        TypeMinutes(Minutes(dialog), typedMinutes);
        if (!chosen.isEmpty())
            Radio(dialog, chosen)->click();
    }
    if (picked.isValid())
        Picker(dialog)->setTime(picked);
    if (!sequenceRadio.isEmpty())
        Radio(dialog, sequenceRadio)->click();
    // Nothing is written while the fields are edited; only OK writes.
    QCOMPARE(settings.writeCount(), writes);

    Button(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QTEST(Stored(settings, kWallpaperRotation), "rotation");
    QTEST(Stored(settings, kAutoChange), "autoChange");
    QTEST(Stored(settings, kWallpaperRotationEveryXMinutes), "minutes");
    QTEST(Stored(settings, kWallpaperRotationEveryDayMinutes), "dayMinutes");
    QTEST(Stored(settings, kWallpaperSequence), "sequence");
    // AutoChange is written only for "do not change"; a rotation none of the three is not written.
    const bool none = rotationRadio == "rotationNone";
    const bool known = storedRotation >= 1 && storedRotation <= 3;
    // Minutes, day minutes and sequence are always written. Rotation is added when "do not change"
    // is chosen or the stored rotation is 1 to 3, and AutoChange only for "do not change". The row
    // "do not change" gives 3 + 1 + 1 = 5, "daily at 18:30" gives 3 + 1 + 0 = 4, and "unknown
    // rotation" gives 3 + 0 + 0 = 3.
    QCOMPARE(settings.writeCount() - writes, 3 + (none || known ? 1 : 0) + (none ? 1 : 0));
}

// The key is stored as an int so it can be a data column. The arrows and page keys keep the value
// between 1 and 1440, while a typed 0 is accepted and stays 0 on Down.
void ScheduleDialogTest::theArrowsStayWithinOneDay_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shown");

    QTest::newRow("1 down stays 1") << "1" << int(Qt::Key_Down) << 1;
    QTest::newRow("2 down is 1") << "2" << int(Qt::Key_Down) << 1;
    QTest::newRow("1440 up stays 1440") << "1440" << int(Qt::Key_Up) << 1440;
    QTest::newRow("1439 up is 1440") << "1439" << int(Qt::Key_Up) << 1440;
    QTest::newRow("0 up is 1") << "0" << int(Qt::Key_Up) << 1;
    QTest::newRow("0 down stays 0") << "0" << int(Qt::Key_Down) << 0;
    QTest::newRow("1435 page up is 1440") << "1435" << int(Qt::Key_PageUp) << 1440;
    QTest::newRow("5 page down is 1") << "5" << int(Qt::Key_PageDown) << 1;
}

void ScheduleDialogTest::theArrowsStayWithinOneDay() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    MemorySettingsBackend settings;
    CScheduleDialog dialog(settings);
    QSpinBox* edit = Minutes(dialog);
    TypeMinutes(edit, typed);
    // This first confirms that the typed text was accepted as is, including 0 and 1440, before the
    // key is pressed.
    QCOMPARE(edit->value(), typed.toInt());
    QTest::keyClick(edit, Qt::Key(key));
    QTEST(edit->value(), "shown");
}

// A stored day time outside 0 to 1439 minutes shows 6:00. For example, 1440 would be the next
// midnight and shows 6:00 instead.
void ScheduleDialogTest::aTimeOutsideTheDayShowsSixAndIsWrittenOnlyAtOk_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QTime>("shown");

    QTest::newRow("0 is midnight") << 0 << QTime(0, 0);
    QTest::newRow("1439 is 23:59") << 1439 << QTime(23, 59);
    QTest::newRow("1440") << 1440 << QTime(6, 0);
    QTest::newRow("far beyond") << 100000 << QTime(6, 0);
    QTest::newRow("negative") << -1 << QTime(6, 0);
}

void ScheduleDialogTest::aTimeOutsideTheDayShowsSixAndIsWrittenOnlyAtOk() {
    QFETCH(int, stored);
    QFETCH(QTime, shown);
    // The static conversion is checked directly, then through the dialog's picker.
    QCOMPARE(CScheduleDialog::TimeOfDay(stored), shown);
    MemorySettingsBackend settings;
    Write(settings, kWallpaperRotationEveryDayMinutes, stored);
    {
        CScheduleDialog dialog(settings);
        QCOMPARE(Picker(dialog)->time(), shown);
        Button(dialog, "cancelButton")->click();
        // Cancel leaves an out-of-range value as stored, so 100000 is still "100000".
        QCOMPARE(Stored(settings, kWallpaperRotationEveryDayMinutes), QString::number(stored));
    }
    CScheduleDialog dialog(settings);
    Button(dialog, "okButton")->click();
    // OK writes the shown time back. A stored 1440 becomes 6 × 60 + 0 = 360.
    QCOMPARE(Stored(settings, kWallpaperRotationEveryDayMinutes),
             QString::number(shown.hour() * 60 + shown.minute()));
}

void ScheduleDialogTest::theTimeReadsAsTheUsersLocaleWritesIt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("24-hour, German") << "de_DE"
                                     << "18:30";
    QTest::newRow("24-hour, British") << "en_GB"
                                      << "18:30";
    QTest::newRow("12-hour, American") << "en_US"
                                       << "6:30 PM";
}

void ScheduleDialogTest::theTimeReadsAsTheUsersLocaleWritesIt() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The default locale is set before the dialog is built, so the picker takes its display format
    // from it.
    const ScopedDefaultLocale scoped{QLocale(locale)};
    MemorySettingsBackend settings;
    Write(settings, kWallpaperRotationEveryDayMinutes, 18 * 60 + 30);
    CScheduleDialog dialog(settings);
    // The first comparison ties the picker to the locale's short time format. The second pins the
    // literal text, so en_US must read "6:30 PM".
    QCOMPARE(Picker(dialog)->text(), QLocale().toString(QTime(18, 30), QLocale::ShortFormat));
    QCOMPARE(Picker(dialog)->text(), text);
}

void ScheduleDialogTest::cancelWritesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

void ScheduleDialogTest::cancelWritesNothing() {
    QFETCH(bool, escape);
    MemorySettingsBackend settings;
    // The settings start empty, so values().empty() at the end shows that neither the constructor
    // nor the edits wrote anything.
    CScheduleDialog dialog(settings);
    TypeMinutes(Minutes(dialog), "30");
    Radio(dialog, "rotationNone")->click();
    Picker(dialog)->setTime(QTime(18, 30));
    Radio(dialog, "sequenceDescending")->click();
    // Escape must behave as the Cancel button and leave the result Rejected.
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        Button(dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(settings.writeCount(), 0);
    QVERIFY(settings.values().empty());
}

void ScheduleDialogTest::looksAsTheProgramsDialogs() {
    MemorySettingsBackend settings;
    CScheduleDialog dialog(settings);
    QCOMPARE(dialog.windowTitle(), QString("Schedule and Sequences"));
    QVERIFY(!dialog.windowIcon().isNull());
    // The window colour must be exactly RGB 240, 240, 240. Combined with the fixed-size layout
    // constraint, this checks how the dialog is drawn.
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);

    QStringList captions;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        captions << group->title();
        // Group captions are bold, while the radios inside them must be normal weight.
        QCOMPARE(group->font().weight(), QFont::Bold);
        for (QRadioButton* radio : group->findChildren<QRadioButton*>())
            QCOMPARE(radio->font().weight(), QFont::Normal);
    }
    QCOMPARE(captions, (QStringList{"Rotation Schedule", "Sequence"}));

    QStringList texts;
    for (const QString& name : kRotationRadios + kSequenceRadios)
        texts << Radio(dialog, name)->text();
    QCOMPARE(texts,
             (QStringList{"Do not change my wallpaper automatically", "Change my wallpaper every",
                          "Change my wallpaper every day at ", "Random", "Alphabetically ascending",
                          "Alphabetically descending", "Random, each wallpaper once before any repeats"}));
    QCOMPARE(Button(dialog, "helpButton")->text(), QString("Help"));
    QCOMPARE(Button(dialog, "okButton")->text(), QString("OK"));
    QCOMPARE(Button(dialog, "cancelButton")->text(), QString("Cancel"));
    QVERIFY(Button(dialog, "okButton")->isDefault());

    // findChild returns null if no tooltip control exists, and QVERIFY then stops the test before
    // Tools is used.
    auto* tips = dialog.findChild<CGUIExtToolTipCtrl*>();
    QVERIFY(tips);
    QStringList tipped;
    QStringList tipTexts;
    // The tools must be registered in radio order and all carry the title "Information". The texts
    // are compared in that same order.
    for (const TOOLTIPCTRLEX& tool : tips->Tools()) {
        tipped << tool.pWnd->objectName();
        tipTexts << tool.strText;
        QCOMPARE(tool.strTitle, QString("Information"));
    }
    QCOMPARE(tipped, kRotationRadios + kSequenceRadios);
    QCOMPARE(tipTexts,
             (QStringList{
                 "Select this option to prevent your desktop wallpaper to be updated by the manager.\n"
                 "You can always update it manually.",
                 "Select this option to update your desktop wallpaper every 1, 2, 3, ..., minutes.",
                 "Select this option to update your desktop wallpaper only once every day at a precise "
                 "hour.",
                 "Select this option to cycle the wallpapers randomly.",
                 "Select this option to cycle the wallpapers from the first to the last.",
                 "Selectg this option to cycle the wallpapers from the last to the first",
                 "Select this option to cycle the wallpapers randomly, showing each one once before any is "
                 "shown again."}));

    for (QWidget* control : {static_cast<QWidget*>(Minutes(dialog)), static_cast<QWidget*>(Picker(dialog))})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    // Covers every radio and push button, not only the three dialog buttons.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
}

void ScheduleDialogTest::theMainWindowsCommandOpensTheDialog() {
    IsolatedHome home;
    COVDatabase database;
    database.Initialize();
    database.LoadCollection();
    MemorySettingsBackend settings;
    ManualClock clock;
    RandomSource random;
    QuietDesktop desktop;
    // RunCommand shows the dialog modally and does not return until it closes. The timer below
    // therefore answers the dialog from inside that loop.
    CMainFrame frame(FrameServices{database, settings, clock, random, desktop, {}, false, {}});

    QString opened;
    QTimer answer;
    // Fires every 20 ms and does nothing until a schedule dialog is the active modal widget. Once
    // opened is set, it ignores any further dialog, so it acts only once.
    connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CScheduleDialog*>(QApplication::activeModalWidget());
        if (!dialog || !opened.isEmpty())
            return;
        opened = dialog->windowTitle();
        Radio(*dialog, "rotationNone")->click();
        Button(*dialog, "okButton")->click();
    });
    answer.start(20);
    frame.RunCommand(CommandId::ManageScheduleSequences);
    // Stopping after RunCommand returns means no further timeouts run while the results are
    // checked.
    answer.stop();
    QCOMPARE(opened, QString("Schedule and Sequences"));
    QCOMPARE(Read(settings, kWallpaperRotation), 1);
    QCOMPARE(Read(settings, kAutoChange), 0);
    // The tray tooltip must reflect the turned-off automatic change as soon as the dialog is
    // accepted.
    QVERIFY(frame.TrayToolTip().endsWith("(AUTOMATIC WALLPAPER UPDATE IS DISABLED)"));
}

QTEST_MAIN(ScheduleDialogTest)
#include "cscheduledialog_test.moc"

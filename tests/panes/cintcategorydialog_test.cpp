// The category settings pane over a real collection: what each control writes into the data files,
// the root's and Default's rules, the enable rules, the period across the new year, Apply, Help and
// a failed save.

#include "categorypreview.h"
#include "cguiextmsgwnd.h"
#include "cguiexttooltipctrl.h"
#include "cintcategorydialog.h"
#include "colourpickerbutton.h"
#include "recordingpanehost.h"
#include "resourceids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>

namespace {

// Tests the category settings pane over a RecordingPaneHost, whose database and counters of help
// topics, wallpaper refreshes and save-error dialogs the tests read. init gives each test a fresh
// host with Nature, and cleanup destroys the pane before the host it refers to. Open sets the
// selected category before building and showing the pane, and LoadSettings re-reads it after the
// selection changes. Tests pick combo entries by text and read the category back through a fresh
// load from disk, showing each control writes to the data file at once, without Apply.
const QString kDefaultEntry = QStringLiteral("Default - (Value from 'All Categories')");

// Gives every item text of a combo box in list order.
QStringList Entries(const QComboBox& combo) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.append(combo.itemText(i));
    return entries;
}

// Selects an entry by its exact text. If the text is missing, QVERIFY2 fails with the entry as its
// message and returns before setCurrentIndex can be given -1. The pane reacts to this change made
// in code, as the Stored reads after it show.
void Choose(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->setCurrentIndex(index);
}

// The month and day a period bound holds, as the data file writes it.
std::string Day(int64_t stamp) {
    return FormatPeriodDay(stamp);
}

} // namespace

class CategoryPaneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RecordingPaneHost> m_host;
    std::unique_ptr<CIntCategoryDialog> m_pane;

    // A missing control stops the whole run through qFatal instead of a null dereference in the
    // test.
    template <typename T> T* Find(const char* name) {
        T* child = m_pane->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    // The category must be set before the pane is built, because the pane loads it on
    // construction. Waiting for exposure makes isVisible and the key clicks reliable.
    void Open(const QString& category) {
        m_host->selectedCategory = category;
        m_pane = std::make_unique<CIntCategoryDialog>(*m_host);
        m_pane->resize(490, 420);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }
    // A fresh load from disk sees only what was saved. A missing category comes back as a record
    // named "(missing)", whose fields then fail the comparisons.
    COVCategory Stored(const std::string& name) {
        const COVDatabase fresh = m_host->LoadFromDisk();
        const COVCategory* record = fresh.FindCategory(name);
        return record ? *record : COVCategory{"(missing)"};
    }

private slots:
    // Each test gets a new host holding Nature, so values written by one test never reach the
    // next.
    void init() { m_host = std::make_unique<RecordingPaneHost>(std::vector<std::string>{"Nature"}); }
    // The pane is reset first because it holds a reference to the host.
    void cleanup() {
        m_pane.reset();
        m_host.reset();
    }

    // An empty name selects the root, which has no Default entries and no time frame controls.
    void theRootShowsNoDefaultEntriesAndNoTimeFrame() {
        Open(QString());
        for (const char* list : {"resizePosition", "resizeQuality", "backgroundColorMode"})
            QVERIFY2(!Entries(*Find<QComboBox>(list)).contains(kDefaultEntry), list);
        QCOMPARE(Entries(*Find<QComboBox>("resizePosition")),
                 QStringList({"Best Fit", "Center", "Tile", "Stretch"}));
        for (const char* control : {"validTimeFrameGroup", "validTimeFrame", "periodFrom", "periodTo"})
            QVERIFY2(!Find<QWidget>(control)->isVisible(), control);
        QCOMPARE(
            Find<CGUIExtMsgWnd>("explanation")->Text(),
            QStringLiteral("Parameters specified in this root category ('All Categories') will be used in "
                           "each category where the parameter is set to 'Default'."));
        // The new root's own values: Best Fit, Best Quality, Global Tint.
        QCOMPARE(Find<QComboBox>("resizePosition")->currentText(), QStringLiteral("Best Fit"));
        QCOMPARE(Find<QComboBox>("resizeQuality")->currentText(), QStringLiteral("Best Quality"));
        QCOMPARE(Find<QComboBox>("backgroundColorMode")->currentText(), QStringLiteral("Global Tint"));

        // A named category brings the Default entries and the time frame back, and the way back
        // takes them out again.
        m_host->selectedCategory = QStringLiteral("Nature");
        m_pane->LoadSettings();
        QCOMPARE(Entries(*Find<QComboBox>("resizePosition")),
                 QStringList({kDefaultEntry, "Best Fit", "Center", "Tile", "Stretch"}));
        QCOMPARE(Entries(*Find<QComboBox>("resizeQuality")),
                 QStringList({kDefaultEntry, "Best Quality", "Keep Pixel Appearance"}));
        QCOMPARE(Entries(*Find<QComboBox>("backgroundColorMode")),
                 QStringList({kDefaultEntry, "Global Tint", "Custom", "Random"}));
        QCOMPARE(Entries(*Find<QComboBox>("validTimeFrame")),
                 QStringList({"Shown Everyday", "Shown On A Specific Period"}));
        for (const char* list : {"resizePosition", "resizeQuality", "backgroundColorMode"})
            QCOMPARE(Find<QComboBox>(list)->currentText(), kDefaultEntry);
        for (const char* control : {"validTimeFrameGroup", "validTimeFrame", "periodFrom", "periodTo"})
            QVERIFY2(Find<QWidget>(control)->isVisible(), control);
        QCOMPARE(
            Find<CGUIExtMsgWnd>("explanation")->Text(),
            QStringLiteral("Parameters other than 'Default' specified in this category will be used instead "
                           "of the ones specified in the root ('All Categories')."));
        m_host->selectedCategory = QString();
        m_pane->LoadSettings();
        QVERIFY(!Entries(*Find<QComboBox>("resizeQuality")).contains(kDefaultEntry));
        QVERIFY(!Find<QWidget>("validTimeFrameGroup")->isVisible());
    }

    // Each row gives the numbers expected in the file after choosing one entry. The stored numbers
    // do not follow list order: Best Fit 1, Tile 2, Center 3, Stretch 4; Best Quality 1, Keep
    // Pixel Appearance 2; every day 1, a period 2. Default is 0 throughout.
    void eachListWritesItsValueIntoTheDataFile_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("timeFrame");
        // Nature starts with Default position, quality and colour, shown every day.
        QTest::newRow("Best Fit") << "resizePosition"
                                  << "Best Fit" << 1 << 0 << "Default" << 1;
        QTest::newRow("Center") << "resizePosition"
                                << "Center" << 3 << 0 << "Default" << 1;
        QTest::newRow("Tile") << "resizePosition"
                              << "Tile" << 2 << 0 << "Default" << 1;
        QTest::newRow("Stretch") << "resizePosition"
                                 << "Stretch" << 4 << 0 << "Default" << 1;
        QTest::newRow("Best Quality") << "resizeQuality"
                                      << "Best Quality" << 0 << 1 << "Default" << 1;
        QTest::newRow("Keep Pixel Appearance") << "resizeQuality"
                                               << "Keep Pixel Appearance" << 0 << 2 << "Default" << 1;
        QTest::newRow("Global Tint") << "backgroundColorMode"
                                     << "Global Tint" << 0 << 0 << "Global Tint" << 1;
        QTest::newRow("Random") << "backgroundColorMode"
                                << "Random" << 0 << 0 << "Random" << 1;
        // Custom with no colour picked yet stores "0".
        QTest::newRow("Custom") << "backgroundColorMode"
                                << "Custom" << 0 << 0 << "0" << 1;
        QTest::newRow("Specific Period") << "validTimeFrame"
                                         << "Shown On A Specific Period" << 0 << 0 << "Default" << 2;
    }
    // Choosing an entry writes it to the file at once. Choosing Default or every day again writes
    // 0, 0, "Default" and 1 back.
    void eachListWritesItsValueIntoTheDataFile() {
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(int, quality);
        QFETCH(QString, colour);
        QFETCH(int, timeFrame);
        Open(QStringLiteral("Nature"));
        Choose(Find<QComboBox>(qPrintable(list)), entry);
        const COVCategory stored = Stored("Nature");
        QCOMPARE(stored.ResizePosition, position);
        QCOMPARE(stored.ResizeQuality, quality);
        QCOMPARE(QString::fromStdString(stored.BackgroundColor), colour);
        QCOMPARE(stored.ValidTimeFrame, timeFrame);

        // Back to Default (or every day) writes that again.
        Choose(Find<QComboBox>(qPrintable(list)),
               list == "validTimeFrame" ? QStringLiteral("Shown Everyday") : kDefaultEntry);
        const COVCategory back = Stored("Nature");
        QCOMPARE(back.ResizePosition, 0);
        QCOMPARE(back.ResizeQuality, 0);
        QCOMPARE(back.BackgroundColor, std::string("Default"));
        QCOMPARE(back.ValidTimeFrame, 1);
    }

    // Values are set in memory before Open and never saved, so the pane shows them without the
    // file holding them.
    void theListsShowTheStoredValues() {
        COVCategory* nature = m_host->database.FindCategory("Nature");
        nature->ResizePosition = RP_Stretch;
        nature->ResizeQuality = RQ_KeepPixelAppearance;
        // Stored as red + green × 256 + blue × 65536: 255 + 16711680 = 16711935.
        nature->BackgroundColor = "16711935"; // magenta: red 255, blue 255
        Open(QStringLiteral("Nature"));
        QCOMPARE(Find<QComboBox>("resizePosition")->currentText(), QStringLiteral("Stretch"));
        QCOMPARE(Find<QComboBox>("resizeQuality")->currentText(), QStringLiteral("Keep Pixel Appearance"));
        QCOMPARE(Find<QComboBox>("backgroundColorMode")->currentText(), QStringLiteral("Custom"));
        QCOMPARE(Find<ColourPickerButton>("backgroundColorButton")->Colour(), QColor(255, 0, 255));
        QVERIFY(!Find<QWidget>("backgroundColorButton")->isHidden());

        // A colour text that is no number shows as black; an unknown position as Best Fit.
        nature->BackgroundColor = "teal";
        // 9 is outside the position numbers, so the list falls back to Best Fit.
        nature->ResizePosition = 9;
        m_pane->LoadSettings();
        QCOMPARE(Find<ColourPickerButton>("backgroundColorButton")->Colour(), QColor(Qt::black));
        QCOMPARE(Find<QComboBox>("resizePosition")->currentText(), QStringLiteral("Best Fit"));
        // Loading writes nothing.
        QCOMPARE(Stored("Nature").ResizePosition, RP_Default);
    }

    void aRootLeftAtDefaultShowsAndComposesAsANewRoot() {
        // A square screen leaves margins around the built-in 16:10 sample picture, so that the
        // background colour shows in the preview.
        m_host->database.Changer().Screen = ScreenLayout::Single(400, 400);
        Open(QStringLiteral("Nature"));
        auto* preview = Find<CategoryPreview>("preview");
        // Waits until the first thumbnail is composed before using it as the reference image.
        QVERIFY(
            QTest::qWaitFor([preview] { return !preview->IsComposing() && !preview->Thumbnail().isNull(); }));
        // Nature left at Default under the root a new collection has: Best Fit, Best Quality, Global Tint.
        const QImage expected = preview->Thumbnail();
        // The top-left pixel lies in the margin, so a colour other than black shows the background
        // is drawn there.
        QVERIFY(expected.pixelColor(0, 0) != QColor(Qt::black));

        const std::filesystem::path categories = m_host->ProfileFolder() / "Categories.dat";
        const std::string nature = "<Category><Name>Nature</Name><ResizePosition>Default</ResizePosition>"
                                   "<ResizeQuality>Default</ResizeQuality>"
                                   "<BackgroundColor>Default</BackgroundColor></Category>";
        // The root is written once with no fields at all and once with every field set to Default.
        // Both must compose Nature's preview like a new root and show as Best Fit, Best Quality
        // and Global Tint.
        for (const std::string root :
             {"<Category><Name></Name></Category>",
              "<Category><Name></Name><ResizePosition>Default</ResizePosition><ResizeQuality>Default</"
              "ResizeQuality><BackgroundColor>Default</BackgroundColor></Category>"}) {
            // The data file is written raw and reloaded into the host's database, bypassing the
            // pane.
            const std::string file = "<FileInfo><Version>1.0</Version></FileInfo>\n<Categories>" + root +
                                     nature + "</Categories>\n";
            WriteFileBytes(categories, file);
            QVERIFY(m_host->database.LoadCollection());

            m_host->selectedCategory = QStringLiteral("Nature");
            // The spy is made before LoadSettings so a thumbnail that is ready quickly is not
            // missed.
            QSignalSpy composed(preview, &CategoryPreview::thumbnailReady);
            m_pane->LoadSettings();
            QVERIFY(composed.wait());
            QCOMPARE(preview->Thumbnail(), expected);

            m_host->selectedCategory = QString();
            m_pane->LoadSettings();
            QCOMPARE(Find<QComboBox>("resizePosition")->currentText(), QStringLiteral("Best Fit"));
            QCOMPARE(Find<QComboBox>("resizeQuality")->currentText(), QStringLiteral("Best Quality"));
            QCOMPARE(Find<QComboBox>("backgroundColorMode")->currentText(), QStringLiteral("Global Tint"));
            QVERIFY(Find<QWidget>("backgroundColorButton")->isHidden());
            // The file is byte for byte as written, so showing the root did not rewrite it.
            QCOMPARE(ReadFileBytes(categories), file);
        }
    }

    // Tile and Stretch disable the colour group, its list and its button; the other entries enable
    // them. The sequence goes back and forth to check both directions.
    void tileAndStretchGreyTheBackgroundColour() {
        Open(QStringLiteral("Nature"));
        auto* position = Find<QComboBox>("resizePosition");
        const struct {
            const char* entry;
            bool enabled;
        } cases[] = {{"Tile", false},    {"Center", true}, {"Stretch", false},
                     {"Best Fit", true}, {"Tile", false},  {"Default - (Value from 'All Categories')", true}};
        for (const auto& c : cases) {
            Choose(position, QLatin1String(c.entry));
            QVERIFY2(Find<QGroupBox>("backgroundColorGroup")->isEnabled() == c.enabled, c.entry);
            QVERIFY2(Find<QComboBox>("backgroundColorMode")->isEnabled() == c.enabled, c.entry);
            QVERIFY2(Find<QPushButton>("backgroundColorButton")->isEnabled() == c.enabled, c.entry);
        }
    }

    // The picker button is hidden until Custom is chosen. Each accepted colour from its dialog is
    // saved at once as a number.
    void customStoresThePickersColour() {
        Open(QStringLiteral("Nature"));
        auto* button = Find<ColourPickerButton>("backgroundColorButton");
        QVERIFY(button->isHidden());
        Choose(Find<QComboBox>("backgroundColorMode"), QStringLiteral("Custom"));
        QVERIFY(!button->isHidden());
        QCOMPARE(Stored("Nature").BackgroundColor, std::string("0"));

        const struct {
            QColor colour;
            const char* stored;
        } cases[] = {{QColor(255, 0, 0), "255"},
                     {QColor(0, 0, 255), "16711680"},
                     {QColor(0x12, 0x34, 0x56), "5649426"}}; // 0x563412
        for (const auto& c : cases) {
            // Clicking the button opens its QColorDialog; the test sets the colour and accepts it
            // as a user would.
            QTest::mouseClick(button, Qt::LeftButton);
            QColorDialog* dialog = button->Dialog();
            QVERIFY(dialog);
            dialog->setCurrentColor(c.colour);
            dialog->accept();
            QCOMPARE(Stored("Nature").BackgroundColor, std::string(c.stored));
            QCOMPARE(button->Colour(), c.colour);
        }
        // The colour is shown again after a reload, and another mode hides the button.
        m_pane->LoadSettings();
        QCOMPARE(button->Colour(), QColor(0x12, 0x34, 0x56));
        Choose(Find<QComboBox>("backgroundColorMode"), QStringLiteral("Random"));
        QVERIFY(button->isHidden());
        QCOMPARE(Stored("Nature").BackgroundColor, std::string("Random"));
    }

    // The edits show month and day only. Their year is 2000, a leap year, so February 29 can be
    // chosen.
    void thePeriodStoresMonthAndDayAcrossTheNewYear() {
        Open(QStringLiteral("Nature"));
        auto* from = Find<QDateTimeEdit>("periodFrom");
        auto* to = Find<QDateTimeEdit>("periodTo");
        QCOMPARE(from->displayFormat(), QStringLiteral("MMMM d"));
        QCOMPARE(from->date(), QDate(2000, 1, 1));
        QCOMPARE(to->date(), QDate(2000, 12, 31));
        // The period edits and the To label stay disabled while the category is shown every day.
        QVERIFY(!from->isEnabled());
        QVERIFY(!Find<QLabel>("toLabel")->isEnabled());

        Choose(Find<QComboBox>("validTimeFrame"), QStringLiteral("Shown On A Specific Period"));
        QVERIFY(from->isEnabled());
        QVERIFY(to->isEnabled());
        from->setDate(QDate(2000, 12, 1));
        // A To day before the From day makes a period across the new year, and it is stored as
        // given.
        to->setDate(QDate(2000, 2, 29));
        const COVCategory stored = Stored("Nature");
        QCOMPARE(stored.ValidTimeFrame, 2);
        QCOMPARE(Day(stored.TimeFrom), std::string("12/01"));
        QCOMPARE(Day(stored.TimeTo), std::string("02/29"));
        const std::string file = ReadFileBytes(m_host->ProfileFolder() / "Categories.dat");
        QVERIFY(file.find("<TimeFrom>12/01</TimeFrom>") != std::string::npos);
        QVERIFY(file.find("<TimeTo>02/29</TimeTo>") != std::string::npos);

        // The arrows step December into January of the same year: the period wraps, the year stays.
        from->setFocus();
        from->setCurrentSection(QDateTimeEdit::MonthSection);
        from->stepUp();
        QCOMPARE(from->date(), QDate(2000, 1, 1));
        QCOMPARE(Day(Stored("Nature").TimeFrom), std::string("01/01"));
        from->stepDown();
        QCOMPARE(Day(Stored("Nature").TimeFrom), std::string("12/01"));

        // Every day keeps the dates in the record; choosing the period again shows them unchanged.
        Choose(Find<QComboBox>("validTimeFrame"), QStringLiteral("Shown Everyday"));
        // Read from the in-memory record: switching to every day keeps the dates.
        QCOMPARE(Day(m_host->database.FindCategory("Nature")->TimeFrom), std::string("12/01"));
        Choose(Find<QComboBox>("validTimeFrame"), QStringLiteral("Shown On A Specific Period"));
        QCOMPARE(Day(Stored("Nature").TimeTo), std::string("02/29"));
        // A reload shows the same dates again in both edits.
        m_pane->LoadSettings();
        QCOMPARE(from->date(), QDate(2000, 12, 1));
        QCOMPARE(to->date(), QDate(2000, 2, 29));
    }

    // Each tool's title must be Information. The map is keyed by control name, so the comparison
    // also checks that exactly these five controls carry tips, with their embedded line breaks.
    void theControlsCarryTheirTips() {
        Open(QStringLiteral("Nature"));
        auto* tips = m_pane->findChild<CGUIExtToolTipCtrl*>();
        QVERIFY(tips);
        QMap<QString, QString> found;
        for (const TOOLTIPCTRLEX& tool : tips->Tools()) {
            QCOMPARE(tool.strTitle, QStringLiteral("Information"));
            found.insert(tool.pWnd->objectName(), tool.strText);
        }
        const QMap<QString, QString> expected = {
            {"resizePosition", "This option affects the screen position of each wallpaper."},
            {"resizeQuality",
             "This option affects the quality of the image when the \noriginal image needs to be "
             "resized to fit your desktop. "},
            {"backgroundColorMode", "This parameter represents the background color of images resized \nwith "
                                    "the value 'Best Fit' or "
                                    "'Center' to whatever you specified. \nThe background color is "
                                    "represented by the space left around "
                                    "the \nimage if it does not fill the entire screen."},
            {"validTimeFrame",
             "Determine the period of the year the \nwallpapers are displayed on your desktop."},
            {"applyButton",
             "Click the 'Apply' button to immediately update your desktop wallpaper with the options "
             "above. \nThis function may or may not show a different wallpaper depending on the "
             "options you changed."}};
        QCOMPARE(found, expected);
    }

    // After the open category is deleted and saved, choices in the pane change neither the file
    // nor the controls' shown values.
    void aRemovedCategoryIgnoresChanges() {
        Open(QStringLiteral("Nature"));
        m_host->database.DeleteCategory("Nature");
        m_host->database.SaveAll();
        const std::string before = ReadFileBytes(m_host->ProfileFolder() / "Categories.dat");
        Choose(Find<QComboBox>("resizePosition"), QStringLiteral("Tile"));
        Choose(Find<QComboBox>("backgroundColorMode"), QStringLiteral("Random"));
        QCOMPARE(ReadFileBytes(m_host->ProfileFolder() / "Categories.dat"), before);
        // A reload keeps the controls as they are.
        m_pane->LoadSettings();
        QCOMPARE(Find<QComboBox>("resizePosition")->currentText(), QStringLiteral("Tile"));
    }

    // With the categories file blocked, a choice must reach the host's save-error dialog once. The
    // in-memory record still takes the new quality.
    void aFailedSaveReachesTheSaveErrorDialog() {
        Open(QStringLiteral("Nature"));
        m_host->BlockCategoriesFile();
        Choose(Find<QComboBox>("resizeQuality"), QStringLiteral("Best Quality"));
        QVERIFY(QTest::qWaitFor([this] { return m_host->saveErrorDialogs == 1; }));
        QCOMPARE(m_host->database.FindCategory("Nature")->ResizeQuality, RQ_Best);
    }

    // The wait cursor is set when the click returns and removed later, so the test waits for it to
    // clear before ending.
    void applyRefreshesTheWallpaperUnderAWaitCursor() {
        Open(QStringLiteral("Nature"));
        QTest::mouseClick(Find<QPushButton>("applyButton"), Qt::LeftButton);
        QCOMPARE(m_host->wallpaperRefreshes, 1);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
    }

    // Key and modifiers are stored as ints in the data columns and cast back when the test runs.
    void enterInThePaneRunsApply_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return in a list") << "resizePosition" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter in a list")
            << "resizeQuality" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("keypad Enter on Apply")
            << "applyButton" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Return on a choice") << "validTimeFrame" << int(Qt::Key_Return) << int(Qt::NoModifier);
    }

    // Apply is the default button, so Return or keypad Enter in a list, on Apply or on a choice
    // refreshes the wallpaper once and asks for no help.
    void enterInThePaneRunsApply() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Open(QStringLiteral("Nature"));
        QVERIFY(Find<QPushButton>("applyButton")->isDefault());
        auto* focused = m_pane->findChild<QWidget*>(control);
        QVERIFY(focused && focused->isEnabled());
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_host->wallpaperRefreshes, 1);
        QVERIFY(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
        QCOMPARE(m_host->helpContexts, QList<int>());
    }

    // A focused button takes Enter itself, so Help is pressed and Apply is not.
    void enterOnAFocusedButtonPressesThatButton() {
        Open(QStringLiteral("Nature"));
        Find<QPushButton>("helpButton")->setFocus();
        QTest::keyClick(Find<QPushButton>("helpButton"), Qt::Key_Return);
        QCOMPARE(m_host->helpContexts, QList<int>{HelpContext::CategorySettingsPane});
        QCOMPARE(m_host->wallpaperRefreshes, 0);
    }

    // The Help button and F1 in a list each ask for the pane's topic.
    void helpAndF1OpenThePanesTopic() {
        Open(QStringLiteral("Nature"));
        QTest::mouseClick(Find<QPushButton>("helpButton"), Qt::LeftButton);
        Find<QComboBox>("resizePosition")->setFocus();
        QTest::keyClick(Find<QComboBox>("resizePosition"), Qt::Key_F1);
        QCOMPARE(m_host->helpContexts,
                 (QList<int>{HelpContext::CategorySettingsPane, HelpContext::CategorySettingsPane}));
    }

    // The pane sits inside a main window whose action has the standard help shortcut. F1 in the
    // pane must reach the pane's help and never the window's action.
    void f1InThePaneIsNotTheMainWindowsHelp() {
        m_host->selectedCategory = QStringLiteral("Nature");
        QMainWindow window;
        auto* windowHelp = new QAction(QStringLiteral("Help"), &window);
        windowHelp->setShortcut(QKeySequence::HelpContents);
        window.addAction(windowHelp);
        int windowHelpOpened = 0;
        connect(windowHelp, &QAction::triggered, this, [&] { ++windowHelpOpened; });
        // setCentralWidget gives ownership to the window, which is destroyed at the end of the
        // test, before cleanup destroys the host.
        auto* pane = new CIntCategoryDialog(*m_host);
        window.setCentralWidget(pane);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = pane->findChild<QComboBox*>(QStringLiteral("resizeQuality"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F1);
        QCOMPARE(m_host->helpContexts, QList<int>{HelpContext::CategorySettingsPane});
        QCOMPARE(windowHelpOpened, 0);
    }

    // Center gives a different thumbnail. Back at Default, Nature takes the root's Best Fit again,
    // so the first thumbnail returns.
    void thePreviewFollowsTheSettings() {
        Open(QStringLiteral("Nature"));
        auto* preview = Find<CategoryPreview>("preview");
        QVERIFY(
            QTest::qWaitFor([preview] { return !preview->IsComposing() && !preview->Thumbnail().isNull(); }));
        const QImage first = preview->Thumbnail();
        Choose(Find<QComboBox>("resizePosition"), QStringLiteral("Center"));
        QVERIFY(QTest::qWaitFor([preview] { return !preview->IsComposing(); }));
        QVERIFY(preview->Thumbnail() != first);
        Choose(Find<QComboBox>("resizePosition"), kDefaultEntry);
        QVERIFY(QTest::qWaitFor([preview] { return !preview->IsComposing(); }));
        QCOMPARE(preview->Thumbnail(), first);
    }
};

// Runs every slot of CategoryPaneTest with the given arguments and returns qExec's result, which
// is zero when all pass.
int RunCategoryPaneTests(int argc, char** argv) {
    CategoryPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cintcategorydialog_test.moc"

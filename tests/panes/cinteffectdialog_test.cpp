// The effects pane over a real collection: adding, deleting and moving effects (also between the
// interleaved records of other categories), the probability box, the blend list and the order
// message, Apply, Help and a failed save, each read back from the data files.

#include "categorypreview.h"
#include "cguiextmsgwnd.h"
#include "cguiexttooltipctrl.h"
#include "cinteffectdialog.h"
#include "recordingpanehost.h"
#include "resourceids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

using Records = std::vector<COVEffect>;

const QString kNoEffect = QStringLiteral("There is no effect in the list. No effect will be applied.");

// Builds the exact order message the pane is expected to show. The names are already joined by ",
// " in the order the composition applies them; for example, Order("Negative") is the text for the
// replace mode with a single own effect.
QString Order(const QString& names) {
    return QStringLiteral(
               "The resulting effects in this category will be applied in the following order: %1.")
        .arg(names);
}

} // namespace

// Each slot gets a fresh host through init. The slot plants effect records, opens the pane over a
// category, and then checks both the widgets and what a fresh load from disk returns.
class EffectPaneTest : public QObject {
    Q_OBJECT

private:
    // The host owns the database and the profile folder. It also counts what the pane asks of it
    // (wallpaperRefreshes, helpContexts, saveErrorDialogs), and the tests read those counters.
    std::unique_ptr<RecordingPaneHost> m_host;
    // Built anew by Open from *m_host, so cleanup releases it before the host.
    std::unique_ptr<CIntEffectDialog> m_pane;

    // Looks a child up by type and object name. qFatal stops the run at once, so a renamed or
    // missing control fails with its name instead of a null dereference later.
    template <typename T> T* Find(const char* name) {
        T* child = m_pane->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QTableWidget* List() { return Find<QTableWidget>("effectList"); }
    // Flattens the table into "name probability" strings, taking column 1 as displayed with its
    // percent sign, e.g. "Blur 40%".
    QStringList Rows() {
        QStringList rows;
        for (int row = 0; row < List()->rowCount(); ++row)
            rows.append(List()->item(row, 0)->text() + " " + List()->item(row, 1)->text());
        return rows;
    }
    // Returns the top row of the first selected range, or -1 when nothing is selected; the
    // assertions treat the list as single-selection.
    int Selected() {
        const auto ranges = List()->selectedRanges();
        return ranges.isEmpty() ? -1 : ranges.first().topRow();
    }
    // The category is set before construction because the pane reads it from the host when built.
    // Later changes need LoadEffects. The fixed size gives the column-width test a known start,
    // and waiting for exposure makes visibility and geometry checks meaningful.
    void Open(const QString& category) {
        m_host->selectedCategory = category;
        m_pane = std::make_unique<CIntEffectDialog>(*m_host);
        m_pane->resize(490, 460);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }
    // The collection's effect list with these records, saved.
    void Plant(const Records& records) {
        // Replaces the whole effect list in memory and writes every data file, so the pane and the
        // disk start out in agreement.
        m_host->database.Effects() = records;
        m_host->database.SaveAll();
    }
    // Reloads from disk, so assertions see what the pane actually saved, not the shared in-memory
    // database.
    Records StoredEffects() { return m_host->LoadFromDisk().Effects(); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // Matches actions by their data, which holds the plain name; the text doubles "&". The menu is
    // hidden after the trigger, so the next call's wait sees it open again.
    void ChooseFromAddMenu(const QString& name) {
        Click("addButton");
        auto* menu = Find<QMenu>("effectMenu");
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        for (QAction* action : menu->actions()) {
            if (action->data().toString() == name) {
                action->trigger();
                menu->hide();
                return;
            }
        }
        QFAIL(qPrintable("no menu entry " + name));
    }

private slots:
    void init() {
        // Two categories: "Cities" lets the move test interleave another category's record between
        // Nature's.
        m_host = std::make_unique<RecordingPaneHost>(std::vector<std::string>{"Nature", "Cities"});
    }
    void cleanup() {
        // Pane first, then the host it was built from.
        m_pane.reset();
        m_host.reset();
    }

    void theAddMenuOffersEveryEffectAndAppendsItAtFullChance() {
        Plant({{"Blur", "Nature", 40}});
        Open(QStringLiteral("Nature"));
        Click("addButton");
        auto* menu = Find<QMenu>("effectMenu");
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QStringList names;
        for (QAction* action : menu->actions())
            names.append(action->data().toString());
        // All sixteen effects in this fixed order, which is not alphabetical ("Repeat Tile"
        // follows "Ripples").
        QCOMPARE(names,
                 QStringList({"Black & White", "Blur", "Chess Board", "Interlace", "Mirror", "Negative",
                              "Pixelate", "Puzzle", "Ripples", "Repeat Tile", "Repeat Seamless",
                              "Rotate RGB 1", "Rotate RGB 2", "Saturation", "Tiles", "Weave"}));
        // In a QAction text a single "&" marks a mnemonic, so the literal ampersand appears
        // doubled there while the data keeps the plain name.
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Black && White"));
        menu->hide();

        ChooseFromAddMenu(QStringLiteral("Black & White"));
        ChooseFromAddMenu(QStringLiteral("Blur"));
        // New effects go to the end at 100% in the order chosen; the same effect may appear twice.
        QCOMPARE(Rows(), QStringList({"Blur 40%", "Black & White 100%", "Blur 100%"}));
        QCOMPARE(
            StoredEffects(),
            (Records{{"Blur", "Nature", 40}, {"Black & White", "Nature", 100}, {"Blur", "Nature", 100}}));
    }

    void deleteRemovesTheSelectedRecordAndKeepsARowSelected() {
        // The record with an empty category belongs to the root and is not listed. The lowercase
        // "nature" record is shown as a Nature row (see the rows below), so the list holds Blur,
        // Negative and Tiles.
        Plant({{"Blur", "Nature", 100},
               {"Mirror", "", 100},
               {"Negative", "nature", 30},
               {"Tiles", "Nature", 20}});
        Open(QStringLiteral("Nature"));
        // With no row selected, Delete is disabled and the probability box and its label are
        // hidden.
        QVERIFY(!Find<QPushButton>("deleteButton")->isEnabled());
        QVERIFY(Find<QSpinBox>("probability")->isHidden());
        QVERIFY(Find<QLabel>("probabilityLabel")->isHidden());

        // Row 2 is Tiles, the fourth record, and the box shows its 20.
        List()->selectRow(2);
        QVERIFY(Find<QPushButton>("deleteButton")->isEnabled());
        QVERIFY(!Find<QSpinBox>("probability")->isHidden());
        QCOMPARE(Find<QSpinBox>("probability")->value(), 20);
        // Only that record leaves the file; the root's Mirror and the lowercase Negative keep
        // their places.
        Click("deleteButton");
        // The last row went: the new last row is selected.
        QCOMPARE(Rows(), QStringList({"Blur 100%", "Negative 30%"}));
        QCOMPARE(Selected(), 1);
        QCOMPARE(Find<QSpinBox>("probability")->value(), 30);
        QCOMPARE(StoredEffects(),
                 (Records{{"Blur", "Nature", 100}, {"Mirror", "", 100}, {"Negative", "nature", 30}}));

        // The Delete key in the list does the same, without a question.
        List()->setFocus();
        // Removing row 1 leaves one row, and the selection falls to row 0.
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(StoredEffects(), (Records{{"Blur", "Nature", 100}, {"Mirror", "", 100}}));
        QCOMPARE(Selected(), 0);
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(StoredEffects(), (Records{{"Mirror", "", 100}}));
        // With no own record left, nothing is selected, and the root record is untouched.
        QCOMPARE(Selected(), -1);
        QVERIFY(!Find<QPushButton>("deleteButton")->isEnabled());
    }

    void movesSwapOnlyTheTwoRecordsAmongOtherCategories() {
        const Records planted = {{"Blur", "Nature", 10},
                                 {"Mirror", "Cities", 20},
                                 {"Negative", "Nature", 30},
                                 {"Tiles", "", 40},
                                 {"Weave", "Nature", 50}};
        // Nature's rows are records 0, 2 and 4 of the file.
        Plant(planted);
        Open(QStringLiteral("Nature"));
        QCOMPARE(Rows(), QStringList({"Blur 10%", "Negative 30%", "Weave 50%"}));
        List()->selectRow(2);
        QVERIFY(Find<QPushButton>("moveUpButton")->isEnabled());
        QVERIFY(!Find<QPushButton>("moveDownButton")->isEnabled());

        // Moving Weave up exchanges file positions 4 and 2 only; the Cities record at 1 and the
        // root record at 3 stay where they were.
        Click("moveUpButton");
        QCOMPARE(Selected(), 1);
        QCOMPARE(Rows(), QStringList({"Blur 10%", "Weave 50%", "Negative 30%"}));
        QCOMPARE(StoredEffects(), (Records{{"Blur", "Nature", 10},
                                           {"Mirror", "Cities", 20},
                                           {"Weave", "Nature", 50},
                                           {"Tiles", "", 40},
                                           {"Negative", "Nature", 30}}));
        // Now positions 2 and 0 are exchanged: Weave to 0, Blur to 2, and Move Up is disabled at
        // the top row.
        Click("moveUpButton");
        QCOMPARE(Selected(), 0);
        QVERIFY(!Find<QPushButton>("moveUpButton")->isEnabled());
        QCOMPARE(StoredEffects(), (Records{{"Weave", "Nature", 50},
                                           {"Mirror", "Cities", 20},
                                           {"Blur", "Nature", 10},
                                           {"Tiles", "", 40},
                                           {"Negative", "Nature", 30}}));
        // Down twice undoes both swaps (0↔2, then 2↔4), restoring the planted file byte for byte
        // as records.
        Click("moveDownButton");
        Click("moveDownButton");
        QCOMPARE(Selected(), 2);
        QCOMPARE(Rows(), QStringList({"Blur 10%", "Negative 30%", "Weave 50%"}));
        QCOMPARE(StoredEffects(), planted);
    }

    void theProbabilityIsSavedAtEveryChange() {
        // The Nature effect is record 1, so [1] reads it back and record 0, a root record, must
        // not change.
        Plant({{"Mirror", "", 100}, {"Blur", "Nature", 100}});
        Open(QStringLiteral("Nature"));
        List()->selectRow(0);
        auto* box = Find<QSpinBox>("probability");
        box->setFocus();
        box->selectAll();
        // Each keystroke is saved: "5" stores 5, then "0" makes 50. The box keeps focus while the
        // row text is refreshed.
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(StoredEffects()[1].ActiveProbability, 5);
        QTest::keyClick(box, Qt::Key_0);
        QCOMPARE(StoredEffects()[1].ActiveProbability, 50);
        QCOMPARE(Rows(), QStringList({"Blur 50%"}));
        QCOMPARE(box->text(), QStringLiteral("50"));
        QVERIFY(box->hasFocus());
        // Stepping the box saves the same way, 50 to 51.
        box->stepUp();
        QCOMPARE(StoredEffects()[1].ActiveProbability, 51);
        QCOMPARE(StoredEffects()[0], (COVEffect{"Mirror", "", 100}));

        // An emptied box stores nothing and says nothing; the next digit is stored.
        const std::string before = ReadFileBytes(m_host->ProfileFolder() / "Effects.dat");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QCOMPARE(ReadFileBytes(m_host->ProfileFolder() / "Effects.dat"), before);
        // The in-memory record also keeps 51 rather than becoming zero.
        QCOMPARE(m_host->database.Effects()[1].ActiveProbability, 51);
        // No visible message box: an empty value is not reported.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMessageBox*>(window) && window->isVisible()));
        // The first digit typed into the empty box is stored as is, 7.
        QTest::keyClick(box, Qt::Key_7);
        QCOMPARE(StoredEffects()[1].ActiveProbability, 7);
    }

    void theOrderMessageFollowsTheBlendMode() {
        // The root holds Blur and Mirror, and Nature holds Negative; the blend list starts on
        // "after".
        Plant({{"Blur", "", 100}, {"Negative", "Nature", 100}, {"Mirror", "", 100}});
        Open(QStringLiteral("Nature"));
        auto* blend = Find<QComboBox>("blendMode");
        auto* message = Find<CGUIExtMsgWnd>("effectOrder");
        QCOMPARE(blend->count(), 3);
        QCOMPARE(blend->currentText(), QStringLiteral("Apply the effects after 'All Categories'"));
        // In "after" mode, the root's effects come first in file order, then the category's own.
        QCOMPARE(message->Text(), Order("Blur, Mirror, Negative"));

        // Each case gives a list entry, the constant stored for it, and the expected message.
        // "Before" puts the own effects first; "replace" keeps only them.
        const struct {
            const char* entry;
            int32_t stored;
            QString text;
        } cases[] = {
            {"Apply the effects before 'All Categories'", BM_ApplyBefore, Order("Negative, Blur, Mirror")},
            {"Consider only these effects", BM_Replace, Order("Negative")},
            {"Apply the effects after 'All Categories'", BM_ApplyAfter, Order("Blur, Mirror, Negative")}};
        for (const auto& c : cases) {
            blend->setCurrentIndex(blend->findText(QLatin1String(c.entry)));
            QCOMPARE(message->Text(), c.text);
            // Every change of the blend list is written at once, read back here from the
            // category's stored BlendMode.
            QCOMPARE(m_host->LoadFromDisk().FindCategory("Nature")->BlendMode, c.stored);
        }

        // Only its own effects, and it has none: nothing is applied, whatever the root holds.
        blend->setCurrentIndex(2);
        // Deleting Nature's only record under replace mode leaves nothing to apply. The message
        // then shows kNoEffect and stays visible, even though the root still has two effects.
        List()->selectRow(0);
        Click("deleteButton");
        QCOMPARE(message->Text(), kNoEffect);
        QVERIFY(message->isVisible());
        // A blend mode read from the file is shown.
        m_host->database.FindCategory("Nature")->BlendMode = BM_ApplyBefore;
        m_pane->LoadEffects();
        QCOMPARE(blend->currentIndex(), 1);
    }

    void theRootEditsItsOwnEffectsWithoutBlendListOrMessage() {
        Plant({{"Blur", "", 100}, {"Negative", "Nature", 100}});
        // An empty category name opens the pane on the root.
        Open(QString());
        QVERIFY(Find<QComboBox>("blendMode")->isHidden());
        QVERIFY(Find<CGUIExtMsgWnd>("effectOrder")->isHidden());
        // Only records with an empty category are listed; Nature's Negative is not.
        QCOMPARE(Rows(), QStringList({"Blur 100%"}));
        // The new record gets the empty category and is appended after the Nature record.
        ChooseFromAddMenu(QStringLiteral("Weave"));
        QCOMPARE(StoredEffects(),
                 (Records{{"Blur", "", 100}, {"Negative", "Nature", 100}, {"Weave", "", 100}}));
        // Going to a named category brings both back.
        m_host->selectedCategory = QStringLiteral("Nature");
        // Changing the host's category is not seen by the pane by itself. LoadEffects refreshes
        // the rows, and UpdateEffectButtons refreshes which controls show.
        m_pane->LoadEffects();
        m_pane->UpdateEffectButtons();
        QVERIFY(!Find<QComboBox>("blendMode")->isHidden());
        QVERIFY(!Find<CGUIExtMsgWnd>("effectOrder")->isHidden());
    }

    void aRemovedCategoryGetsNoEffects() {
        Plant({{"Blur", "Nature", 100}});
        Open(QStringLiteral("Nature"));
        // The category is removed and saved behind the pane's back.
        m_host->database.DeleteCategory("Nature");
        m_host->database.SaveAll();
        ChooseFromAddMenu(QStringLiteral("Mirror"));
        // The file ends empty: the Blur record is gone with its category, and the added Mirror is
        // not stored.
        QCOMPARE(StoredEffects(), Records{});
        // The list keeps what it showed; its commands find nothing to change.
        QCOMPARE(Rows(), QStringList({"Blur 100%"}));
        List()->selectRow(0);
        // Delete finds no matching record, and the file stays empty.
        Click("deleteButton");
        QCOMPARE(StoredEffects(), Records{});
    }

    void theControlsCarryTheirTips() {
        Open(QStringLiteral("Nature"));
        auto* tips = m_pane->findChild<CGUIExtToolTipCtrl*>();
        QVERIFY(tips);
        QMap<QString, QString> found;
        // Keyed by the object name of each tool's window, so the map comparison also fails on any
        // extra or missing tool.
        for (const TOOLTIPCTRLEX& tool : tips->Tools())
            found.insert(tool.pWnd->objectName(), tool.strText);
        const QMap<QString, QString> expected = {
            {"probability",
             "This number represents the percentage of chance that \nthe wallpaper manager applies "
             "the selected effect."},
            {"applyButton",
             "Click the 'Apply' button to immediately update your desktop wallpaper with the options "
             "above.\nThis function may or may not show a different wallpaper depending on the "
             "options you changed."}};
        QCOMPARE(found, expected);
    }

    void theColumnsShareTheListsWidth() {
        Open(QStringLiteral("Nature"));
        // The probability column is fixed at 100 and the effect column takes the rest of the
        // viewport: for a viewport w wide, column 0 is w - 100.
        QCOMPARE(List()->columnWidth(1), 100);
        QCOMPARE(List()->columnWidth(0), List()->viewport()->width() - 100);
        m_pane->resize(640, 500);
        // The split follows a resize at once, without waiting.
        QCOMPARE(List()->columnWidth(0), List()->viewport()->width() - 100);
        QCOMPARE(List()->horizontalHeaderItem(0)->text(), QStringLiteral("Effect"));
        QCOMPARE(List()->horizontalHeaderItem(1)->text(), QStringLiteral("Probability"));
    }

    void aFailedSaveReachesTheSaveErrorDialog() {
        Open(QStringLiteral("Nature"));
        std::filesystem::remove(m_host->ProfileFolder() / "Effects.dat");
        // The data file's path becomes a directory holding an entry, so the save cannot write the
        // file.
        std::filesystem::create_directories(m_host->ProfileFolder() / "Effects.dat" / "keep");
        ChooseFromAddMenu(QStringLiteral("Mirror"));
        // Waited for rather than checked at once; the error may reach the host later.
        QVERIFY(QTest::qWaitFor([this] { return m_host->saveErrorDialogs == 1; }));
        // The added row stays in the list after the failed save.
        QCOMPARE(Rows(), QStringList({"Mirror 100%"}));
    }

    void enterInThePaneRunsApply_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return in the effect list")
            << "effectList" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter in the effect list")
            << "effectList" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Return in the blend mode")
            << "blendMode" << int(Qt::Key_Return) << int(Qt::NoModifier);
    }

    void enterInThePaneRunsApply() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Plant({{"Blur", "Nature", 100}});
        Open(QStringLiteral("Nature"));
        // As the default button, Apply receives Return and Enter from child controls that do not
        // consume them.
        QVERIFY(Find<QPushButton>("applyButton")->isDefault());
        auto* focused = m_pane->findChild<QWidget*>(control);
        QVERIFY(focused && focused->isEnabled());
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one refresh, and the key neither edits nor deletes the row.
        QCOMPARE(m_host->wallpaperRefreshes, 1);
        // The wait cursor set by Apply is removed later, not within the key handler.
        QVERIFY(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
        QCOMPARE(Rows(), QStringList{"Blur 100%"});
    }

    void applyAndHelp() {
        Open(QStringLiteral("Nature"));
        Click("applyButton");
        QCOMPARE(m_host->wallpaperRefreshes, 1);
        // Right after the click the wait cursor is up; it is cleared afterwards.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
        Click("helpButton");
        List()->setFocus();
        QTest::keyClick(List(), Qt::Key_F1);
        // The button and F1 in the list each report the same context, once per press.
        QCOMPARE(m_host->helpContexts, (QList<int>{HelpContext::EffectsPane, HelpContext::EffectsPane}));
    }

    void thePreviewShowsTheEffects() {
        Open(QStringLiteral("Nature"));
        auto* preview = Find<CategoryPreview>("preview");
        // Waits until the first composition has finished and produced a thumbnail.
        QVERIFY(
            QTest::qWaitFor([preview] { return !preview->IsComposing() && !preview->Thumbnail().isNull(); }));
        const QImage plain = preview->Thumbnail();
        ChooseFromAddMenu(QStringLiteral("Negative"));
        QVERIFY(QTest::qWaitFor([preview] { return !preview->IsComposing(); }));
        const QImage negative = preview->Thumbnail();
        QVERIFY(negative != plain);
        // Inverted twice is the plain picture again; the order is what the composition applies.
        ChooseFromAddMenu(QStringLiteral("Negative"));
        QVERIFY(QTest::qWaitFor([preview] { return !preview->IsComposing(); }));
        // The second Negative restores the exact pixels of the plain thumbnail.
        QCOMPARE(preview->Thumbnail(), plain);
    }
};

int RunEffectPaneTests(int argc, char** argv) {
    EffectPaneTest test;
    // qExec returns 0 when every test passes and otherwise a nonzero failure count.
    return QTest::qExec(&test, argc, argv);
}

#include "cinteffectdialog_test.moc"

// Every pane and dialog rendered on the offscreen platform with a light, a dark and two high-contrast
// palettes, read back from its pixels: each text stands out from the colour under it, no message
// panel's text reaches the panel's frame, and a theme change while a window is open repaints it.
// Run once at the screen's own scale and once at a pixel ratio of two.

#include "cbackuprestoredatadialog.h"
#include "ccleanwallpaperlistdialog.h"
#include "cgeneralsettingsdialog.h"
#include "cguiextbutton.h"
#include "cguiextmsgwnd.h"
#include "cguiextstringpromptdialog.h"
#include "cguiexttooltipctrl.h"
#include "cintcategorydialog.h"
#include "cinteffectdialog.h"
#include "cintstartpagedialog.h"
#include "cintwallpaperdialog.h"
#include "cmanageuserprofilesdialog.h"
#include "cscheduledialog.h"
#include "manualclock.h"
#include "recordingpanehost.h"
#include "surfacepixels.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What the surfaces are shown over: a collection with two categories, a wallpaper and effects.
struct World {
    World() {
        host.database.AddWallpaperPath(WPT_File, "Nature", (host.home.home() / "lake.png").string());
        host.database.AddEffect("Blur", "");
        host.database.AddEffect("Negative", "Nature");
        host.database.SaveAll();
    }

    RecordingPaneHost host{{"Nature", "Cities"}};
    MemorySettingsBackend settings;
    ManualClock clock{1700000000};
};

using Factory = std::function<std::unique_ptr<QWidget>(World&)>;
} // namespace
Q_DECLARE_METATYPE(Factory)
namespace {

// A pane over the category selected, at the size the main window gives it at first.
template <typename Pane> Factory PaneOver(const char* category) {
    return [category](World& world) -> std::unique_ptr<QWidget> {
        world.host.selectedCategory = QString::fromUtf8(category);
        auto pane = std::make_unique<Pane>(world.host);
        pane->resize(560, 440);
        return pane;
    };
}

// The texts of a window as widget and rectangle in the widget; disabled texts are left out, as
// WCAG leaves them out.
struct Text {
    QWidget* widget;
    QRect rect;
};

QList<Text> TextsOf(QWidget& window) {
    QList<Text> texts;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().trimmed().isEmpty())
                texts.append({label, label->contentsRect()});
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            texts.append({box, box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box)});
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            texts.append(
                {radio, radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (group->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            texts.append({group, group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                QStyle::SC_GroupBoxLabel, group)});
        } else if (auto* button = qobject_cast<CGUIExtButton*>(widget)) {
            if (!button->text().isEmpty())
                texts.append({button, button->rect()});
        } else if (qobject_cast<CGUIExtMsgWnd*>(widget)) {
            texts.append({widget, widget->rect()});
        }
    }
    return texts;
}

QString Describe(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return QStringLiteral("label \"%1\"").arg(label->text().left(40));
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("\"%1\" (%2)").arg(button->text(), widget->metaObject()->className());
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return QStringLiteral("group \"%1\"").arg(group->title());
    return QStringLiteral("%1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
}

// How far a text stands out from what it is painted on. The program's own gradient surfaces change
// colour from row to row: their ground is read row by row at their right edge, inside the frame.
double TextContrast(const QImage& image, const Text& text) {
    const QRect rect = DeviceRect(image, RectInWindow(*text.widget, text.rect));
    if (qobject_cast<CGUIExtButton*>(text.widget) || qobject_cast<CGUIExtMsgWnd*>(text.widget)) {
        const int inset = int(std::ceil(2 * image.devicePixelRatio()));
        QRect inside = rect.adjusted(inset, inset, -inset, -inset);
        // A button's icon sits in its first 20 pixels; only its text is measured.
        if (qobject_cast<CGUIExtButton*>(text.widget))
            inside.setLeft(rect.left() + int(std::lround(22 * image.devicePixelRatio())));
        return StrongestContrastOverRows(image, inside, inside.right());
    }
    return StrongestContrast(image, rect, CommonColour(image, rect));
}

// The message panel's text keeps off its frame: the rows next to the frame at the top and bottom
// and the columns next to it at the sides show only the gradient.
QString TextAtFrame(const QImage& image, const CGUIExtMsgWnd& panel) {
    const QRect rect = DeviceRect(image, RectInWindow(panel, panel.rect()));
    // The one-pixel frame may spread over a further device pixel on a scaled screen.
    const int frame = int(std::ceil(1.5 * image.devicePixelRatio()));
    const int clear = int(std::ceil(2 * image.devicePixelRatio()));
    const int left = rect.left() + frame;
    const int right = rect.right() - frame;
    for (int row = 0; row < clear; ++row) {
        for (int y : {rect.top() + frame + row, rect.bottom() - frame - row}) {
            if (!RowIsGround(image, y, left, right, QColor(image.pixel(right, y))))
                return QStringLiteral("text in device row %1 of %2").arg(y - rect.top()).arg(rect.height());
        }
    }
    for (int y = rect.top() + frame; y <= rect.bottom() - frame; ++y) {
        const QColor ground(image.pixel(right, y));
        for (int column = 0; column < clear; ++column) {
            if (QColor(image.pixel(left + column, y)) != ground)
                return QStringLiteral("text in device column %1").arg(column + frame);
        }
    }
    return {};
}

// Shows the window and renders it, no control having the focus: a focus frame is no text.
QImage ShownAndRendered(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never exposed");
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    return Rendered(window);
}

// The colour of the window's rendering at a logical point.
QColor PixelAt(const QImage& image, QPoint point) {
    return QColor(image.pixel(DeviceRect(image, QRect(point, QSize(1, 1))).topLeft()));
}

} // namespace

class ReadableSurfacesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(PaletteOf(Theme::Light)); }

    void everyTextStandsOutFromItsGround_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("theme");
        const std::pair<const char*, Factory> surfaces[] = {
            {"start page", PaneOver<CIntStartPageDialog>("")},
            {"wallpapers, no category", PaneOver<CIntWallpaperDialog>("")},
            {"wallpapers of a category", PaneOver<CIntWallpaperDialog>("Nature")},
            {"category settings, all categories", PaneOver<CIntCategoryDialog>("")},
            {"category settings of a category", PaneOver<CIntCategoryDialog>("Nature")},
            {"effects, all categories", PaneOver<CIntEffectDialog>("")},
            {"effects of a category", PaneOver<CIntEffectDialog>("Nature")},
            {"General Settings",
             [](World& world) { return std::make_unique<CGeneralSettingsDialog>(world.settings); }},
            {"Schedule", [](World& world) { return std::make_unique<CScheduleDialog>(world.settings); }},
            {"user profiles",
             [](World& world) {
                 return std::make_unique<CManageUserProfilesDialog>(world.host.database, world.settings);
             }},
            {"backup and restore",
             [](World& world) {
                 return std::make_unique<CBackupRestoreDataDialog>(world.host.database, world.settings,
                                                                   world.clock);
             }},
            {"clean the list",
             [](World& world) { return std::make_unique<CCleanWallpaperListDialog>(world.host.database); }},
            {"text prompt",
             [](World&) {
                 return std::make_unique<CGUIExtStringPromptDialog>(QStringLiteral("New Category"));
             }},
        };
        for (Theme theme : {Theme::Light, Theme::Dark, Theme::WhiteOnBlack, Theme::BlackOnWhite}) {
            for (const auto& [name, make] : surfaces)
                QTest::addRow("%s, %s", name, NameOf(theme)) << make << int(theme);
        }
    }

    void everyTextStandsOutFromItsGround() {
        QFETCH(Factory, make);
        QFETCH(int, theme);
        QApplication::setPalette(PaletteOf(Theme(theme)));
        World world;
        const std::unique_ptr<QWidget> window = make(world);
        const QImage image = ShownAndRendered(*window);
        const QList<Text> texts = TextsOf(*window);
        QVERIFY(!texts.isEmpty());
        for (const Text& text : texts) {
            const double contrast = TextContrast(image, text);
            QVERIFY2(
                contrast >= kReadableContrast,
                qPrintable(
                    QStringLiteral("%1 stands at %2:1").arg(Describe(text.widget)).arg(contrast, 0, 'f', 2)));
        }
    }

    void messagePanelsKeepTheirTextOffTheFrame_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("width");
        // The wallpaper pane's panel has the pane's width; the others share a row with the preview
        // and the buttons and are looked at from the width the main window first gives them.
        const struct {
            const char* name;
            Factory make;
            QList<int> widths;
        } panes[] = {
            {"wallpapers, no category", PaneOver<CIntWallpaperDialog>(""), {560, 420, 320}},
            {"category settings, all categories", PaneOver<CIntCategoryDialog>(""), {560, 480}},
            {"category settings of a category", PaneOver<CIntCategoryDialog>("Nature"), {560, 480}},
            {"effects of a category", PaneOver<CIntEffectDialog>("Nature"), {560, 480}},
        };
        for (const auto& pane : panes) {
            for (int width : pane.widths) {
                for (Theme theme : {Theme::Light, Theme::Dark})
                    QTest::addRow("%s, %d wide, %s", pane.name, width, NameOf(theme))
                        << pane.make << int(theme) << width;
            }
        }
    }

    void messagePanelsKeepTheirTextOffTheFrame() {
        QFETCH(Factory, make);
        QFETCH(int, theme);
        QFETCH(int, width);
        QApplication::setPalette(PaletteOf(Theme(theme)));
        World world;
        const std::unique_ptr<QWidget> pane = make(world);
        // Never narrower than the pane's layout allows.
        pane->resize(std::max(width, pane->minimumSizeHint().width()), 440);
        const QImage image = ShownAndRendered(*pane);
        const QList<CGUIExtMsgWnd*> panels = pane->findChildren<CGUIExtMsgWnd*>();
        QCOMPARE(panels.size(), 1);
        CGUIExtMsgWnd& panel = *panels.front();
        QVERIFY(panel.isVisible());
        QVERIFY(!panel.Lines().isEmpty());
        // Laid out at least as high as its lines need at its width.
        QVERIFY2(panel.height() >= panel.heightForWidth(panel.width()),
                 qPrintable(QStringLiteral("%1 high, needs %2")
                                .arg(panel.height())
                                .arg(panel.heightForWidth(panel.width()))));
        const QString touching = TextAtFrame(image, panel);
        QVERIFY2(touching.isEmpty(), qPrintable(touching));
        // And the text is there, standing out.
        QVERIFY(TextContrast(image, {&panel, panel.rect()}) >= kReadableContrast);
        // Nothing else of the pane lies over the panel.
        for (QWidget* sibling : pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != &panel && sibling->isVisible())
                QVERIFY2(!sibling->geometry().intersects(panel.geometry()), qPrintable(Describe(sibling)));
        }
    }

    // Under a dark theme the pictures of the buttons, made for light grounds, keep a readable edge.
    void picturesKeepTheirEdgesOnDarkGrounds_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QStringList>("buttons");
        const QStringList helpAndApply{"helpButton", "applyButton"};
        for (Theme theme : {Theme::Dark, Theme::WhiteOnBlack}) {
            QTest::addRow("start page, %s", NameOf(theme))
                << PaneOver<CIntStartPageDialog>("") << int(theme)
                << QStringList{"manageWallpapersButton", "helpButton"};
            QTest::addRow("wallpapers, %s", NameOf(theme))
                << PaneOver<CIntWallpaperDialog>("Nature") << int(theme)
                << QStringList{"addWallpapersButton", "helpButton"};
            QTest::addRow("category settings, %s", NameOf(theme))
                << PaneOver<CIntCategoryDialog>("Nature") << int(theme) << helpAndApply;
            QTest::addRow("effects, %s", NameOf(theme))
                << PaneOver<CIntEffectDialog>("Nature") << int(theme) << helpAndApply;
        }
    }

    void picturesKeepTheirEdgesOnDarkGrounds() {
        QFETCH(Factory, make);
        QFETCH(int, theme);
        QFETCH(QStringList, buttons);
        QApplication::setPalette(PaletteOf(Theme(theme)));
        World world;
        const std::unique_ptr<QWidget> pane = make(world);
        const QImage image = ShownAndRendered(*pane);
        for (const QString& name : buttons) {
            auto* button = pane->findChild<CGUIExtButton*>(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            // The picture sits at the left, four pixels in, sixteen wide, centred up and down.
            const QRect around(2, button->height() / 2 - 10, 20, 20);
            const QRect rect = DeviceRect(image, RectInWindow(*button, around));
            const int groundX =
                DeviceRect(image, RectInWindow(*button, QRect(button->width() - 3, 0, 1, 1))).x();
            const double weakest = WeakestEdgeContrast(image, rect, groundX);
            QVERIFY2(
                weakest >= kReadableContrast,
                qPrintable(QStringLiteral("%1's picture edge at %2:1").arg(name).arg(weakest, 0, 'f', 2)));
        }
    }

    void theBalloonReadsInEveryTheme_data() {
        QTest::addColumn<int>("theme");
        for (Theme theme : {Theme::Light, Theme::Dark, Theme::WhiteOnBlack, Theme::BlackOnWhite})
            QTest::addRow("%s", NameOf(theme)) << int(theme);
    }

    void theBalloonReadsInEveryTheme() {
        QFETCH(int, theme);
        QApplication::setPalette(PaletteOf(Theme(theme)));
        QWidget owner;
        owner.setGeometry(100, 100, 300, 200);
        auto* button = new CGUIExtButton(QStringLiteral("First"), &owner);
        button->setGeometry(10, 10, 80, 24);
        CGUIExtToolTipCtrl tips(&owner);
        tips.AddTool(button, QStringLiteral("Delete the selected wallpapers"));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QCursor::setPos(button->mapToGlobal(QPoint(5, 5)));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        tips.OnTimer(CGUIExtToolTipCtrl::kShowTimer);
        QVERIFY(tips.IsShown());
        const QImage image = Rendered(tips);
        const QRect body = DeviceRect(image, tips.Shape().body);
        const QColor fill = CommonColour(image, body);
        // The title right of the icon, the text under both.
        const QRect title = DeviceRect(image, QRect(35, tips.Shape().body.top() + 6, body.width(), 16));
        const QRect text = DeviceRect(image, QRect(11, tips.Shape().body.top() + 29, body.width(), 14));
        QVERIFY(StrongestContrast(image, title, fill) >= kReadableContrast);
        QVERIFY(StrongestContrast(image, text, fill) >= kReadableContrast);
    }

    // The theme changes while the windows are open, as when the desktop switches to its dark style.
    void aThemeChangeRepaints() {
        QApplication::setPalette(PaletteOf(Theme::Light));
        World world;
        const std::unique_ptr<QWidget> start = PaneOver<CIntStartPageDialog>("")(world);
        const std::unique_ptr<QWidget> wallpapers = PaneOver<CIntWallpaperDialog>("")(world);
        for (QWidget* pane : {start.get(), wallpapers.get()}) {
            pane->show();
            QVERIFY(QTest::qWaitForWindowExposed(pane));
        }
        auto* panel = wallpapers->findChild<CGUIExtMsgWnd*>();
        const QPoint inPanel = panel->geometry().bottomRight() - QPoint(3, 3);
        QCOMPARE(PixelAt(Rendered(*start), {2, 2}), QColor(240, 240, 240));
        const QColor lightPanel = PixelAt(Rendered(*wallpapers), inPanel);

        QApplication::setPalette(PaletteOf(Theme::Dark));
        QApplication::processEvents();
        const QImage darkStart = Rendered(*start);
        QCOMPARE(PixelAt(darkStart, {2, 2}), QColor(53, 53, 53));
        for (const Text& text : TextsOf(*start))
            QVERIFY2(TextContrast(darkStart, text) >= kReadableContrast, qPrintable(Describe(text.widget)));
        const QImage darkWallpapers = Rendered(*wallpapers);
        const QColor darkPanel = PixelAt(darkWallpapers, inPanel);
        QVERIFY(darkPanel != lightPanel);
        QVERIFY(IsDarkWindow(darkPanel));
        QVERIFY(TextContrast(darkWallpapers, {panel, panel->rect()}) >= kReadableContrast);

        // And back.
        QApplication::setPalette(PaletteOf(Theme::Light));
        QApplication::processEvents();
        QCOMPARE(PixelAt(Rendered(*start), {2, 2}), QColor(240, 240, 240));
        QCOMPARE(PixelAt(Rendered(*wallpapers), inPanel), lightPanel);
    }
};

QTEST_MAIN(ReadableSurfacesTest)

#include "readablesurfaces_test.moc"

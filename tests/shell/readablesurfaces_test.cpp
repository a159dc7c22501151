// Every pane and dialog rendered on the offscreen platform with a light, a dark and two high-contrast
// palettes, read back from its pixels: each text stands out from the colour under it, no message
// panel's text reaches the panel's frame, and a theme change while a window is open repaints it.
// Under the light palette the toolkit's own surfaces are painted as they were before they followed
// the theme, pixel for pixel. Run once at the screen's own scale and once at a pixel ratio of two.

#include "cbackuprestoredatadialog.h"
#include "ccleanwallpaperlistdialog.h"
#include "cgeneralsettingsdialog.h"
#include "cguiextbutton.h"
#include "cguiextdialogbackground.h"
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
#include <QPainter>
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
// A surface of the toolkit on its own, and how it is to look at a logical size.
using Surface = std::function<std::unique_ptr<QWidget>()>;
using Painting = std::function<void(QPainter&, QSize)>;
} // namespace
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Surface)
Q_DECLARE_METATYPE(Painting)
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

// The toolkit's surfaces as the program painted them before they followed the theme, with the
// numbers it painted them with: under a light theme they are painted so still.

// The dialog background, a light grey.
void PaintClassicDialogBackground(QPainter& painter, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(240, 240, 240));
}

// A message panel on the dialog background, kPanelInset pixels in from each side: one line per row
// from blue-grey at the top to white at the bottom, in a dark grey frame. On a scaled screen the
// last column of device pixels is left to the background.
constexpr int kPanelInset = 6;
void PaintClassicMessagePanel(QPainter& painter, QSize size) {
    PaintClassicDialogBackground(painter, size);
    painter.translate(kPanelInset, kPanelInset);
    const int w = size.width() - 2 * kPanelInset;
    const int h = size.height() - 2 * kPanelInset;
    painter.setClipRect(0, 0, w, h);
    for (int y = 0; y <= h; ++y) {
        const double t = double(y) / h;
        painter.setPen(QColor(int(200 + 55 * t), int(215 + 40 * t), int(225 + 30 * t)));
        painter.drawLine(0, y, w - 1, y);
    }
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, w - 1, h - 1);
}

// A gradient button: grey rows with a little more blue, brightening to white toward the top (the
// bottom when sunken), lighter under the mouse, with a light and a dark border; both dark grey under
// the mouse.
Painting ClassicButton(bool sunken, bool hover) {
    return [sunken, hover](QPainter& painter, QSize size) {
        const int w = size.width();
        const int h = size.height();
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        const int dim = hover ? 210 : 192;
        for (int y = 0; y < h; ++y) {
            const int k = sunken ? y : h - y;
            const int level = dim + (255 - dim) * k / h;
            painter.setPen(QColor(level, level, std::min(level + 10, 255)));
            painter.drawLine(0, y, w - 1, y);
        }
        const QColor light(170, 170, 170);
        const QColor dark(128, 128, 128);
        const QColor hovered(64, 64, 64);
        painter.setPen(hover ? hovered : sunken ? dark : light);
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, 0, 0, h - 1);
        painter.setPen(hover ? hovered : sunken ? light : dark);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
        painter.drawLine(0, h - 1, w - 1, h - 1);
    };
}

// An empty group frame of the style's, inside a window of the classic dialog background.
std::unique_ptr<QWidget> WindowWithGroup(QColor background) {
    auto window = std::make_unique<QWidget>();
    if (background.isValid()) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, background);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    } else {
        CGUIExtDialogBackground().Apply(*window);
    }
    (new QGroupBox(window.get()))->setGeometry(10, 10, 100, 60);
    return window;
}

// The colour nothing is painted with: a pixel of it was never painted.
const QColor kUnpainted(255, 0, 255);

// What widget paints by itself (no window background of Qt's), at a device pixel ratio.
QImage PaintedAt(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUnpainted);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

QImage PaintingAt(const Painting& paint, QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUnpainted);
    QPainter painter(&image);
    paint(painter, size);
    return image;
}

// The first device pixel where two renderings differ; empty where none does.
QString FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("rendered at another size");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel %1,%2 is %3, was %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        }
    }
    return {};
}

// A font whose letters have whole pixels of the text's own colour in every stem, whatever the family.
QFont InkFont() {
    QFont font;
    font.setPixelSize(48);
    return font;
}

// The darkest pixel of the device rectangle: where the text's ink covers a whole pixel.
QColor DarkestPixel(const QImage& image, const QRect& rect) {
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
        }
    }
    return QColor(darkest);
}
} // namespace

class ReadableSurfacesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(PaletteOf(Theme::Light)); }

    // Under a light theme the toolkit paints its surfaces as it always did, pixel for pixel, at the
    // screen's own scale and at twice it. The surfaces carry no text: their grounds are compared.
    void aLightThemeKeepsTheClassicSurfaces_data() {
        QTest::addColumn<Surface>("make");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<Painting>("classic");
        const auto background = [] {
            auto window = std::make_unique<QWidget>();
            window->resize(120, 80);
            CGUIExtDialogBackground().Apply(*window);
            return window;
        };
        const auto group = [] {
            auto window = WindowWithGroup(QColor());
            window->resize(120, 80);
            return window;
        };
        const auto classicGroup = [](QPainter& painter, QSize size) {
            const auto window = WindowWithGroup(QColor(240, 240, 240));
            window->resize(size);
            window->render(&painter, {}, {}, QWidget::DrawChildren);
        };
        const auto panel = [](QSize size) {
            return [size] {
                auto window = std::make_unique<QWidget>();
                CGUIExtDialogBackground().Apply(*window);
                window->resize(size + 2 * QSize(kPanelInset, kPanelInset));
                (new CGUIExtMsgWnd(window.get()))->setGeometry(QRect(QPoint(kPanelInset, kPanelInset), size));
                return window;
            };
        };
        const auto button = [](QSize size, bool sunken, bool enabled) {
            return [size, sunken, enabled] {
                auto button = std::make_unique<CGUIExtButton>();
                button->resize(size);
                button->SetLatchedMode(true);
                button->SetLatchedState(!sunken);
                button->setEnabled(enabled);
                return button;
            };
        };
        QTest::newRow("dialog background")
            << Surface(background) << false << Painting(PaintClassicDialogBackground);
        QTest::newRow("group frame") << Surface(group) << false << Painting(classicGroup);
        for (QSize size : {QSize(300, 40), QSize(301, 61), QSize(97, 9)})
            QTest::addRow("message panel %dx%d", size.width(), size.height())
                << Surface(panel(size)) << false << Painting(PaintClassicMessagePanel);
        for (QSize size : {QSize(80, 24), QSize(91, 59)}) {
            for (bool sunken : {false, true}) {
                QTest::addRow("button %dx%d%s", size.width(), size.height(), sunken ? ", sunken" : "")
                    << Surface(button(size, sunken, true)) << false << Painting(ClassicButton(sunken, false));
                QTest::addRow("button %dx%d%s, mouse over", size.width(), size.height(),
                              sunken ? ", sunken" : "")
                    << Surface(button(size, sunken, true)) << true << Painting(ClassicButton(sunken, true));
            }
            QTest::addRow("button %dx%d, disabled", size.width(), size.height())
                << Surface(button(size, false, false)) << false << Painting(ClassicButton(false, false));
        }
    }

    void aLightThemeKeepsTheClassicSurfaces() {
        QFETCH(Surface, make);
        QFETCH(bool, hover);
        QFETCH(Painting, classic);
        const std::unique_ptr<QWidget> surface = make();
        surface->move(100, 100);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        auto* button = qobject_cast<CGUIExtButton*>(surface.get());
        if (hover) {
            const QPoint middle = surface->rect().center();
            QCursor::setPos(surface->mapToGlobal(middle));
            QTest::mouseMove(surface.get(), middle);
            QTRY_VERIFY(button->IsHovered());
        }
        if (button)
            button->clearFocus();
        for (qreal ratio : {1.0, 2.0}) {
            const QString difference =
                FirstDifference(PaintedAt(*surface, ratio), PaintingAt(classic, surface->size(), ratio));
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("at %1x: %2").arg(ratio).arg(difference)));
        }
        QCursor::setPos(0, 0);
    }

    // And writes on them in the colours it always did.
    void aLightThemeKeepsTheClassicTextColours_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("ink");
        const auto panel = [](World&) -> std::unique_ptr<QWidget> {
            auto panel = std::make_unique<CGUIExtMsgWnd>();
            panel->setFont(InkFont());
            panel->resize(200, 100);
            panel->SetText(QStringLiteral("I I"));
            return panel;
        };
        const auto button = [](bool enabled) {
            return [enabled](World&) -> std::unique_ptr<QWidget> {
                auto button = std::make_unique<CGUIExtButton>(QStringLiteral("I I"));
                button->setFont(InkFont());
                button->resize(160, 80);
                button->setEnabled(enabled);
                return button;
            };
        };
        QTest::newRow("message panel") << Factory(panel) << QString() << QColor(0, 0, 0);
        QTest::newRow("button") << Factory(button(true)) << QString() << QColor(0, 0, 0);
        QTest::newRow("disabled button") << Factory(button(false)) << QString() << QColor(128, 128, 128);
        QTest::newRow("start page link")
            << PaneOver<CIntStartPageDialog>("") << QStringLiteral("galleryLink") << QColor(0, 0, 255);
    }

    void aLightThemeKeepsTheClassicTextColours() {
        QFETCH(Factory, make);
        QFETCH(QString, text);
        QFETCH(QColor, ink);
        World world;
        const std::unique_ptr<QWidget> window = make(world);
        const QImage image = ShownAndRendered(*window);
        QWidget* written = text.isEmpty() ? window.get() : window->findChild<QWidget*>(text);
        QVERIFY(written);
        // Inside the frame of the toolkit's own surfaces.
        const QRect inside = text.isEmpty() ? written->rect().adjusted(2, 2, -2, -2) : written->rect();
        QCOMPARE(DarkestPixel(image, DeviceRect(image, RectInWindow(*written, inside))), ink);
    }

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
        if (Theme(theme) == Theme::Light) {
            // The classic balloon: white in a mid-grey outline, on every side, at every scale.
            QCOMPARE(fill, QColor(Qt::white));
            const int ratio = int(image.devicePixelRatio());
            const int middleY = body.center().y();
            const int middleX = body.center().x();
            for (int k = 0; k < ratio; ++k) {
                QCOMPARE(QColor(image.pixel(body.left() + k, middleY)), QColor(128, 128, 128));
                QCOMPARE(QColor(image.pixel(body.right() - k, middleY)), QColor(128, 128, 128));
                QCOMPARE(QColor(image.pixel(middleX, body.bottom() - k)), QColor(128, 128, 128));
            }
            QCOMPARE(QColor(image.pixel(body.left() + ratio, middleY)), QColor(Qt::white));
            QCOMPARE(QColor(image.pixel(middleX, body.bottom() - ratio)), QColor(Qt::white));
        }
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

/*
 * Runs one check for new wallpapers and shows what it finds. Start puts up an animated tray icon
 * and starts a FeedCheck. Its ready signal keeps up to kSlotCount entries in m_slots, filtered
 * through the hidden list in mode 0, and fetches their thumbnails; only once those are in are the
 * rows built and laid out, and the window or a popup shown. Clicks, keys and the hide buttons
 * change which slots are shown through timed animations whose state feeds NuvoraLayout::LayOut.
 * Every end of the run goes through RequestUnload, and TearDown writes the hidden list when the
 * user changed it.
 */
#include "cnuvorawnd.h"

#include "animatedtrayicon.h"
#include "feedcheck.h"
#include "feedentries.h"
#include "hiddenlist.h"
#include "hidebutton.h"
#include "nuvorabuildsettings.h"
#include "nuvoraicons.h"
#include "popupnotification.h"
#include "surfacelook.h"
#include "systemproxyfactory.h"
#include "thumbnaildownloads.h"
#include "thumbnailpicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include <algorithm>

using NuvoraLayout::Animation;

namespace {

const char* const kWindowTitle = QT_TRANSLATE_NOOP("CNuvoraWnd", "New Wallpapers");
const char* const kShowAll = QT_TRANSLATE_NOOP("CNuvoraWnd", "Show All New Wallpapers");
const char* const kHideAll = QT_TRANSLATE_NOOP("CNuvoraWnd", "Hide All New Wallpapers");
const char* const kFoundText =
    QT_TRANSLATE_NOOP("CNuvoraWnd", "There are new wallpapers available \nfrom Tellbrook");
const char* const kFailedText =
    QT_TRANSLATE_NOOP("CNuvoraWnd", "New wallpapers could not be read \nfrom Tellbrook");
const char* const kNothingNewText = QT_TRANSLATE_NOOP("CNuvoraWnd", "There are no new wallpapers.");
// Tray frames change every 500 ms. An animation first waits kPauseMs, then moves the animated row
// height by kStep pixels every kStepMs.
constexpr int kAnimationFrameMs = 500;
constexpr int kPauseMs = 100;
constexpr int kStepMs = 10;
constexpr int kStep = 4;

// The title stays untranslated and only the suffix is translated. The suffixes begin with " : ",
// giving, for example, the title followed by " : New Wallpapers".
QString TrayText(const char* suffix) {
    return QString::fromUtf8(NuvoraBuildSettings::kApplicationTitle) +
           QCoreApplication::translate("CNuvoraWnd", suffix);
}

// The thumbnail by its content; a larger one is shrunk into the 64 x 48 cell.
QPixmap LoadPicture(const std::string& path) {
    // No file means a null pixmap, so the row shows no picture.
    if (path.empty())
        return {};
    const QImage image = ReadThumbnailPicture(QFile::decodeName(QByteArray::fromStdString(path)));
    if (image.isNull())
        return {};
    const QSize cell(64, 48);
    // Only a larger picture is scaled, keeping its proportions. For example, 128 x 96 becomes 64 x
    // 48, while 32 x 32 stays as it is.
    if (image.width() > cell.width() || image.height() > cell.height())
        return QPixmap::fromImage(image.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QPixmap::fromImage(image);
}

QSize TextSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

} // namespace

CNuvoraWnd::CNuvoraWnd(int mode, NuvoraParams params, QString feedRequestUrl, bool trayAvailable,
                       int timeoutMs)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mode(mode & 0xff), m_params(std::move(params)), m_feedRequestUrl(std::move(feedRequestUrl)),
      m_trayAvailable(trayAvailable), m_timeoutMs(timeoutMs) {
    setWindowTitle(tr(kWindowTitle));
    setWindowIcon(NuvoraIcons::Icon(NuvoraIcons::kWindow));
    // Closing this window never quits the host application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The background is painted with the rest, in the colours of the theme's look.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The network manager takes ownership of the factory.
    m_network.setProxyFactory(new SystemProxyFactory);

    m_bold = QApplication::font();
    m_bold.setWeight(QFont::Bold);
    m_boldItalic = m_bold;
    m_boldItalic.setItalic(true);
    m_boldUnderlined = m_bold;
    m_boldUnderlined.setUnderline(true);

    // Centred across, its top well above the middle, but never above the work area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect full = screen->geometry();
        const QRect work = screen->availableGeometry();
        // On a 1920 x 1080 screen the window goes to 808, 240. On a 600-high screen 300 - 300
        // gives 0, and the work area's top is used if it lies lower.
        move(std::max(work.left(), full.width() / 2 - 152), std::max(work.top(), full.height() / 2 - 300));
    }
    // Both timers are single-shot, and every step restarts them, so at most one is running at a
    // time.
    m_pauseTimer.setSingleShot(true);
    m_stepTimer.setSingleShot(true);
    connect(&m_pauseTimer, &QTimer::timeout, this, [this] { OnTimer(kPauseTimer); });
    connect(&m_stepTimer, &QTimer::timeout, this, [this] { OnTimer(kStepTimer); });
}

CNuvoraWnd::~CNuvoraWnd() {
    // Freed while its window lives: the teardown still keeps the user's choices.
    TearDown();
}

void CNuvoraWnd::Start() {
    m_trayMenu = std::make_unique<QMenu>(tr(kWindowTitle));
    QAction* show = m_trayMenu->addAction(tr("Show New Wallpapers"));
    show->setStatusTip(tr("Show new wallpapers."));
    connect(show, &QAction::triggered, this, &CNuvoraWnd::ShowFromTray);
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this,
            [this, show] { show->setEnabled(m_found && !m_tornDown); });

    m_tray = std::make_unique<AnimatedTrayIcon>(
        NuvoraIcons::kNuvora, TrayText(QT_TRANSLATE_NOOP("CNuvoraWnd", " : New Wallpapers")));
    connect(m_tray.get(), &AnimatedTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A right click that OnTrayActivated did not handle opens the menu instead.
                if (!OnTrayActivated(reason) && reason == QSystemTrayIcon::Context)
                    m_trayMenu->popup(QCursor::pos());
            });
    // Stopping first puts back the resting icon before the checking frames start.
    m_tray->StopAnimation();
    m_tray->SetAnimation({std::begin(NuvoraIcons::kChecking), std::end(NuvoraIcons::kChecking)});
    m_tray->SetToolTip(TrayText(QT_TRANSLATE_NOOP("CNuvoraWnd", " : Checking For New Wallpapers")));
    m_tray->StartAnimation(kAnimationFrameMs);
    m_tray->Show();

    // The check starts only after the tray is up, so its result always finds m_tray set.
    m_feedCheck =
        std::make_unique<FeedCheck>(m_network, m_feedRequestUrl, FeedCheck::CacheFolder(), m_timeoutMs);
    connect(m_feedCheck.get(), &FeedCheck::ready, this, &CNuvoraWnd::OnFeedReady);
    connect(m_feedCheck.get(), &FeedCheck::failed, this, &CNuvoraWnd::OnFeedFailed);
    m_feedCheck->Start();
}

void CNuvoraWnd::Focus() {
    // A window not yet shown (still checking, or nothing found) is not brought up.
    if (!isVisible())
        return;
    raise();
    activateWindow();
    setFocus();
}

// --- The check's result ---

void CNuvoraWnd::OnFeedReady() {
    // A reference, so that HiddenList::Apply clears m_bShow in the feed's own entries before they
    // are copied.
    std::vector<CNewWallpaperDef>& entries = m_feedCheck->Entries();
    // In mode 0 an empty feed goes on: no thumbnails are fetched, and OnThumbnailsIn finds no
    // shown slot and ends quietly.
    if (entries.empty() && m_mode != 0) {
        // The user asked: an answer of nothing is still an answer.
        TellAndUnload(tr(kNothingNewText));
        return;
    }
    if (m_mode == 0)
        HiddenList::Apply(HiddenList::FilePath(m_params.dataFolder), entries);
    // Hidden entries are copied too, keeping their slots, so that the hidden list can be written
    // back from m_slots.
    m_slots.assign(entries.begin(), entries.begin() + std::min<ptrdiff_t>(kSlotCount, std::ssize(entries)));
    // The window shows once the thumbnails are in; until then nothing waits on them.
    m_thumbnails = std::make_unique<ThumbnailDownloads>(m_network, m_params.thumbnailFolder, m_timeoutMs);
    connect(m_thumbnails.get(), &ThumbnailDownloads::finished, this, &CNuvoraWnd::OnThumbnailsIn);
    m_thumbnails->Start(m_slots);
}

void CNuvoraWnd::OnFeedFailed() {
    // In mode 0 a failed check ends with no popup at all.
    if (m_mode != 0) {
        TellAndUnload(tr(kFailedText));
        return;
    }
    m_tray->StopAnimation();
    m_tray->Hide();
    RequestUnload();
    emit checkDone();
}

void CNuvoraWnd::TellAndUnload(const QString& text) {
    m_tray->StopAnimation();
    m_tray->Hide();
    // The unload waits for OnPopupClosed, so the popup stays up for its time.
    m_unloadAfterPopup = true;
    ShowPopup(text);
    emit checkDone();
}

void CNuvoraWnd::OnThumbnailsIn() {
    for (int slot = 0; slot < std::ssize(m_slots); ++slot)
        CreateRow(slot);
    RunLayout();
    // A feed whose kept entries are all hidden ends the run the same way as an empty one.
    if (!AnyShown()) {
        RequestUnload();
        emit checkDone();
        return;
    }
    m_found = true;
    if (m_mode != 0) {
        m_tray->StopAnimation();
        m_tray->SetIcon(NuvoraIcons::kFound);
        showNormal();
        activateWindow();
        setFocus();
        RunLayout();
    } else {
        // In mode 0 the window waits: the popup announces it and the tray blinks between two
        // pictures until ShowFromTray.
        ShowPopup(tr(kFoundText));
        m_tray->StopAnimation();
        m_tray->SetAnimation({NuvoraIcons::kFound, NuvoraIcons::kFoundBlink});
        m_tray->SetToolTip(TrayText(QT_TRANSLATE_NOOP("CNuvoraWnd", " : New Wallpapers Found")));
        m_tray->StartAnimation(kAnimationFrameMs);
        // The popup cannot open the window; without a tray nothing else could.
        if (!m_trayAvailable)
            ShowFromTray();
    }
    emit checkDone();
}

void CNuvoraWnd::CreateRow(int slot) {
    const auto i = static_cast<size_t>(slot);
    const CNewWallpaperDef& entry = m_slots[i];
    const QString title = QString::fromStdString(entry.m_strTitle);
    auto* picture = new QLabel(this);
    // Placeholder geometry; RunLayout replaces it. The label and button are children of this
    // window and are freed with it.
    picture->setGeometry(6, 29 + NuvoraLayout::kRowHeight * slot, 64, 48);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(LoadPicture(entry.m_strThumbnailFile));
    picture->setCursor(Qt::PointingHandCursor);
    picture->setAccessibleName(title);
    auto* hide = new HideButton(this);
    hide->setToolTip(tr("Hide"));
    hide->setAccessibleName(tr("Hide %1").arg(title));
    // slot is captured by value, so each button hides its own row.
    connect(hide, &HideButton::clicked, this, [this, slot] { HideSlot(slot); });
    // RunLayout and SetRowShown rely on every slot of m_slots having its widgets, so CreateRow
    // must run for each before them.
    m_pictures[i] = picture;
    m_hideButtons[i] = hide;
    picture->setVisible(entry.m_bShow);
    hide->setVisible(entry.m_bShow);
}

// Replaces any earlier popup.
void CNuvoraWnd::ShowPopup(const QString& text) {
    m_popup = std::make_unique<PopupNotification>(text, NuvoraIcons::Icon(NuvoraIcons::kFound),
                                                  NuvoraIcons::Icon(NuvoraIcons::kPopupClose));
    m_popup->SetTimes(250, 4000);
    connect(m_popup.get(), &PopupNotification::itemClicked, m_popup.get(), &PopupNotification::Close);
    // Queued, so that the reset in OnPopupClosed does not delete the popup while it is still
    // emitting closed.
    connect(m_popup.get(), &PopupNotification::closed, this, &CNuvoraWnd::OnPopupClosed,
            Qt::QueuedConnection);
    m_popup->Show();
}

void CNuvoraWnd::OnPopupClosed() {
    m_popup.reset();
    if (m_unloadAfterPopup)
        RequestUnload();
}

// --- Layout and painting ---

bool CNuvoraWnd::IsShown(int slot) const {
    // Indexes outside m_slots are never shown. That covers -1, the slots past the feed's entries
    // and the link items.
    return slot >= 0 && slot < std::ssize(m_slots) && m_slots[static_cast<size_t>(slot)].m_bShow;
}

bool CNuvoraWnd::AnyShown() const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const CNewWallpaperDef& entry) { return entry.m_bShow; });
}

void CNuvoraWnd::RunLayout() {
    // The input covers all kSlotCount slots; title sizes are filled only for slots that exist. The
    // previous row heights come from the last layout.
    NuvoraLayout::Input input;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto i = static_cast<size_t>(slot);
        input.shown[i] = IsShown(slot);
        input.previousRowHeights[i] = m_layout.rows[i].height();
        if (slot < std::ssize(m_slots))
            input.titleSizes[i] = TextSize(m_bold, QString::fromStdString(m_slots[i].m_strTitle));
    }
    input.showAllSize = TextSize(m_bold, tr(kShowAll));
    input.hideAllSize = TextSize(m_bold, tr(kHideAll));
    input.animation = m_animation;
    input.animatedSlot = m_animatedSlot;
    input.animationHeight = m_animationHeight;
    m_layout = NuvoraLayout::LayOut(input);
    // Only existing slots have widgets to move.
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        const auto i = static_cast<size_t>(slot);
        m_pictures[i]->setGeometry(m_layout.thumbnails[i]);
        m_hideButtons[i]->setGeometry(m_layout.hideButtons[i]);
    }
    // The window cannot be resized: its width is fixed and its height is the content's.
    setFixedSize(NuvoraLayout::kContentWidth, m_layout.contentHeight);
    update();
}

void CNuvoraWnd::paintEvent(QPaintEvent*) {
    const NewsWindowLook look = LookFor(palette()).newsWindow;
    QPainter painter(this);
    // The widget is marked opaque, so the whole rectangle must be filled here.
    painter.fillRect(rect(), look.background);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setFont(m_boldItalic);
    painter.setPen(look.text);
    painter.drawText(QRect(16, 6, width() - 16, height()), flags, tr(kWindowTitle));
    painter.setFont(m_boldUnderlined);
    painter.setPen(look.link);
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        if (IsShown(slot))
            painter.drawText(m_layout.titles[static_cast<size_t>(slot)], flags,
                             QString::fromStdString(m_slots[static_cast<size_t>(slot)].m_strTitle));
    }
    painter.drawText(m_layout.showAllLink, flags, tr(kShowAll));
    painter.drawText(m_layout.hideAllLink, flags, tr(kHideAll));
    // A hidden slot gives an empty rectangle, so no frame is drawn for it.
    const QRect keyRect = m_keyItem == kShowAllItem   ? m_layout.showAllLink
                          : m_keyItem == kHideAllItem ? m_layout.hideAllLink
                          : IsShown(m_keyItem)        ? m_layout.titles[static_cast<size_t>(m_keyItem)]
                                                      : QRect();
    // A dotted frame marks the item the arrow keys are on.
    if (isActiveWindow() && !keyRect.isEmpty()) {
        painter.setPen(QPen(look.link, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(keyRect.adjusted(-2, 0, 1, -1));
    }
}

// --- Mouse, hiding and showing ---

void CNuvoraWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    bool hot = m_layout.showAllLink.contains(point) || m_layout.hideAllLink.contains(point);
    // Only shown rows count, so a hidden row's old rectangles never show the hand cursor.
    for (int slot = 0; slot < std::ssize(m_slots) && !hot; ++slot) {
        const auto i = static_cast<size_t>(slot);
        hot = IsShown(slot) && (m_layout.thumbnails[i].contains(point) || m_layout.titles[i].contains(point));
    }
    setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CNuvoraWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // Rows are tested before the two links.
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        const auto i = static_cast<size_t>(slot);
        if (IsShown(slot) && (m_layout.thumbnails[i].contains(point) || m_layout.titles[i].contains(point))) {
            Activate(slot);
            return;
        }
    }
    if (m_layout.showAllLink.contains(point))
        Activate(kShowAllItem);
    else if (m_layout.hideAllLink.contains(point))
        Activate(kHideAllItem);
}

// The keyboard walks the shown titles and the two links with the arrow keys and opens the one it
// is on with Enter or Space, as a click would.
void CNuvoraWnd::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step != 0) {
        constexpr int kItems = kHideAllItem + 1;
        // With no item yet, Down starts from 0 and Up from kHideAllItem, since (0 - 1 + kItems) %
        // kItems is kHideAllItem. The items from kSlotCount up are the links and are never
        // skipped, so the loop always ends.
        int item = m_keyItem < 0 ? (step > 0 ? -1 : 0) : m_keyItem;
        do
            item = (item + step + kItems) % kItems;
        while (item < kSlotCount && !IsShown(item));
        m_keyItem = item;
        update();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               event->key() == Qt::Key_Space) {
        Activate(m_keyItem);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CNuvoraWnd::Activate(int item) {
    if (item == kShowAllItem) {
        // Showing all does not mark the hidden list changed; hiding does.
        Animate(Animation::ShowAll, -1);
    } else if (item == kHideAllItem) {
        m_hiddenListChanged = true;
        Animate(Animation::HideAll, -1);
    } else if (IsShown(item)) {
        // Only web pages are opened: a feed must not start programs or open local files.
        const std::string& address = m_slots[static_cast<size_t>(item)].m_strGalleryURL;
        // FeedEntries::IsWebAddress decides what counts as a web page.
        if (FeedEntries::IsWebAddress(address))
            QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    }
}

void CNuvoraWnd::HideSlot(int slot) {
    if (!IsShown(slot))
        return;
    m_hiddenListChanged = true;
    // The row stays shown while it shrinks; OnTimer clears m_bShow when the height reaches 0.
    Animate(Animation::HideOne, slot);
}

void CNuvoraWnd::Animate(Animation animation, int slot) {
    FinishAnimation();
    m_animation = animation;
    // -1 marks the animations that move every row.
    m_animatedSlot = slot;
    m_pauseTimer.start(kPauseMs);
}

// A new animation first completes the one still running, so that a row the user hid is hidden.
void CNuvoraWnd::FinishAnimation() {
    // With neither timer running there is nothing to finish.
    if (!m_pauseTimer.isActive() && !m_stepTimer.isActive())
        return;
    m_pauseTimer.stop();
    m_stepTimer.stop();
    // Jumps to the state the animation would end in.
    if (m_animation == Animation::ShowAll) {
        SetAllRowsShown(true);
        m_animationHeight = NuvoraLayout::kRowHeight;
    } else if (m_animation == Animation::HideOne) {
        SetRowShown(m_animatedSlot, false);
        m_animationHeight = 0;
    } else if (m_animation == Animation::HideAll) {
        SetAllRowsShown(false);
        m_animationHeight = 0;
    }
    m_animatedSlot = -1;
    RunLayout();
}

void CNuvoraWnd::SetRowShown(int slot, bool shown) {
    if (slot < 0 || slot >= std::ssize(m_slots))
        return;
    const auto i = static_cast<size_t>(slot);
    m_slots[i].m_bShow = shown;
    m_pictures[i]->setVisible(shown);
    m_hideButtons[i]->setVisible(shown);
}

void CNuvoraWnd::SetAllRowsShown(bool shown) {
    for (int slot = 0; slot < std::ssize(m_slots); ++slot)
        SetRowShown(slot, shown);
}

bool CNuvoraWnd::IsTimerActive(int timerId) const {
    // Any id other than kPauseTimer means the step timer.
    return (timerId == kPauseTimer ? m_pauseTimer : m_stepTimer).isActive();
}

void CNuvoraWnd::OnTimer(int timerId) {
    if (timerId == kPauseTimer) {
        m_pauseTimer.stop();
        // Showing all makes every row visible at height 0 to grow; hiding starts from the full row
        // height and shrinks.
        if (m_animation == Animation::ShowAll) {
            m_animationHeight = 0;
            SetAllRowsShown(true);
        } else {
            m_animationHeight = NuvoraLayout::kRowHeight;
        }
        m_stepTimer.start(kStepMs);
        return;
    }
    m_stepTimer.stop();
    if (m_animation == Animation::ShowAll) {
        // Grows 0, 4, 8... The last step is clamped to kRowHeight.
        m_animationHeight += kStep;
        if (m_animationHeight < NuvoraLayout::kRowHeight) {
            RunLayout();
            m_stepTimer.start(kStepMs);
            return;
        }
        m_animationHeight = NuvoraLayout::kRowHeight;
        m_animatedSlot = -1;
        RunLayout();
        return;
    }
    m_animationHeight -= kStep;
    if (m_animationHeight > 0) {
        RunLayout();
        m_stepTimer.start(kStepMs);
        return;
    }
    // Only here are hidden rows really hidden, so the hidden list sees them.
    if (m_animation == Animation::HideOne)
        SetRowShown(m_animatedSlot, false);
    else
        SetAllRowsShown(false);
    m_animationHeight = 0;
    m_animatedSlot = -1;
    // With no row left the window closes, queued so that the close runs after this handler
    // returns; closeEvent then ends the run.
    if (AnyShown())
        RunLayout();
    else
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
}

// --- Tray icon ---

bool CNuvoraWnd::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    // Returns true when the activation was handled. A single or right click opens the window only
    // while it is hidden, whereas a double click is always taken.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::Context:
        if (isHidden() && m_found && !m_tornDown) {
            ShowFromTray();
            return true;
        }
        return false;
    case QSystemTrayIcon::DoubleClick:
        // The menu's default command.
        if (m_found && !m_tornDown)
            ShowFromTray();
        return true;
    default:
        return false;
    }
}

void CNuvoraWnd::ShowFromTray() {
    // Nothing happens before a find or after the teardown.
    if (!m_found || m_tornDown)
        return;
    // Stops the blinking and leaves the found picture.
    m_tray->StopAnimation();
    m_tray->SetIcon(NuvoraIcons::kFound);
    showNormal();
    raise();
    activateWindow();
    RunLayout();
}

// --- The end of the run ---

void CNuvoraWnd::closeEvent(QCloseEvent* event) {
    // Closing the window hides every wallpaper it lists, so that they are not announced again,
    // whatever an unfinished animation was about to do.
    FinishAnimation();
    // Every entry then goes into the hidden list when TearDown writes it.
    SetAllRowsShown(false);
    m_hiddenListChanged = true;
    event->accept();
    TearDown();
}

void CNuvoraWnd::TearDown() {
    // Runs once, whether called from closeEvent or from the destructor.
    if (m_tornDown)
        return;
    // A row the user has just hidden counts, even while it is still shrinking.
    FinishAnimation();
    // Set after FinishAnimation, whose RunLayout still needs the rows.
    m_tornDown = true;
    m_popup.reset();
    if (m_tray)
        m_tray->Hide();
    // The list is written only when the user hid something, and from every slot's m_bShow.
    if (m_hiddenListChanged)
        HiddenList::Write(HiddenList::FilePath(m_params.dataFolder), m_slots);
    RequestUnload();
}

void CNuvoraWnd::RequestUnload() {
    // Always queued: the host frees this library while handling it.
    if (m_params.owner)
        QMetaObject::invokeMethod(m_params.owner, "UnloadDLL", Qt::QueuedConnection,
                                  Q_ARG(quintptr, m_params.handle));
}

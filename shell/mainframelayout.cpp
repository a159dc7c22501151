// The main frame's window layout: the one the user left, restored and saved in the settings, and
// the first window's size and place when there is none yet.

#include "cmainframe.h"

#include "ccategoryview.h"
#include "cdefaultview.h"
#include "settingstable.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

void CMainFrame::RestoreLayout() {
    const std::string geometry = Read(m_services.settings, kNormalLayoutGeometry);
    if (!geometry.empty())
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
    const std::string state = Read(m_services.settings, kCommandBarsState);
    if (!state.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
    statusBar()->setVisible(Read(m_services.settings, kCommandBarsStatusBar) != 0);
    if (geometry.empty())
        PlaceFirstWindow();
    UpdateCommandStates();
}

void CMainFrame::PlaceFirstWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size the frame's own layout asks for around panes that all fit, with the tree at its
    // usual width; the minimums are only lent for the measurement, so that a window made smaller
    // later (or a small screen) scrolls the pane instead of refusing.
    const QSize viewMinimum = m_defaultView->minimumSize();
    const int treeMinimum = m_categoryView->minimumWidth();
    const int treeWidth = FirstTreeWidth(*m_categoryView);
    m_categoryView->setMinimumWidth(treeWidth);
    const auto frameAround = [this](QSize view) {
        m_defaultView->setMinimumSize(view);
        // The frame's layout keeps its last measurement of the splitter until told that it changed.
        centralWidget()->updateGeometry();
        layout()->invalidate();
        return layout()->totalMinimumSize();
    };
    // The panes at their preferred width; a window made wider by its own minimum gives them that
    // width too, where their wrapped texts need less height.
    const QRect area = screen->availableGeometry();
    const QSize preferred = m_defaultView->RoomForEveryPane();
    const int frameWidth = frameAround(preferred).width();
    const int width = std::min(std::max(frameWidth, minimumWidth()), area.width());
    const QSize wanted = frameAround(m_defaultView->RoomForEveryPane(preferred.width() + width - frameWidth));
    m_defaultView->setMinimumSize(viewMinimum);
    m_categoryView->setMinimumWidth(treeMinimum);
    centralWidget()->updateGeometry();

    QRect placed(QPoint(), wanted.expandedTo(minimumSize()).boundedTo(area.size()));
    placed.moveCenter(area.center());
    setGeometry(placed);
    static_cast<QSplitter*>(centralWidget())->setSizes({treeWidth, placed.width() - treeWidth});
}

void CMainFrame::SaveLayout() {
    if (!m_everShown)
        return;
    Write(m_services.settings, kCommandBarsState, saveState().toBase64().toStdString());
    Write(m_services.settings, kCommandBarsStatusBar, statusBar()->isVisibleTo(this) ? 1 : 0);
    Write(m_services.settings, kNormalLayoutGeometry, saveGeometry().toBase64().toStdString());
}

// At first the tree is wide enough for its root, "All Categories" in the user's language: the text
// in bold beside its small icon, indented as a tree item; never narrower than 150.
int CMainFrame::FirstTreeWidth(const CCategoryView& tree) {
    QFont bold = tree.font();
    bold.setBold(true);
    const int rootWidth = QFontMetrics(bold).horizontalAdvance(CCategoryView::tr("All Categories")) +
                          tree.style()->pixelMetric(QStyle::PM_SmallIconSize) + tree.indentation() + 16;
    return std::max(150, rootWidth + 2 * tree.frameWidth());
}

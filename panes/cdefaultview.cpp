#include "cdefaultview.h"

#include "cintcategorydialog.h"
#include "cinteffectdialog.h"
#include "cintstartpagedialog.h"
#include "cintwallpaperdialog.h"
#include "cpanehost.h"
#include "resourceids.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A pane of the view and how it reloads.
struct MadePane {
    QWidget* widget = nullptr;
    std::function<void()> reload;
};

MadePane MakePane(int pane, CPaneHost& host) {
    switch (pane) {
    case PaneNumber::StartPage:
        return {new CIntStartPageDialog(host), nullptr};
    case PaneNumber::Wallpapers: {
        auto* wallpapers = new CIntWallpaperDialog(host);
        return {wallpapers, [wallpapers] { wallpapers->ReloadList(); }};
    }
    case PaneNumber::CategorySettings: {
        auto* settings = new CIntCategoryDialog(host);
        return {settings, [settings] { settings->LoadSettings(); }};
    }
    case PaneNumber::Effects: {
        auto* effects = new CIntEffectDialog(host);
        return {effects, [effects] {
                    effects->LoadEffects();
                    effects->UpdateEffectButtons();
                }};
    }
    default:
        return {};
    }
}

} // namespace

CDefaultView::CDefaultView(CPaneHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("paneHost"));
    // A pane that needs more room than the window gives it scrolls instead of being cut off.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

void CDefaultView::SelectPane(int pane) {
    if (pane == m_nCurrentPane)
        return;
    m_nCurrentPane = pane;
    if (m_pane) {
        // The pane may be the one asking for the switch (the start page's button): it goes once
        // its own handler has returned.
        m_scroll->takeWidget();
        m_pane->hide();
        m_pane->deleteLater();
    }
    MadePane made = MakePane(pane, m_host);
    m_pane = made.widget;
    m_reload = std::move(made.reload);
    if (m_pane) {
        m_scroll->setWidget(m_pane);
        m_pane->show();
    }
    emit paneSelected(pane);
}

QSize CDefaultView::RoomForEveryPane(int width) {
    std::vector<std::unique_ptr<QWidget>> panes;
    QSize room(width, 0);
    for (int pane :
         {PaneNumber::StartPage, PaneNumber::Wallpapers, PaneNumber::CategorySettings, PaneNumber::Effects}) {
        panes.emplace_back(MakePane(pane, m_host).widget);
        QWidget& widget = *panes.back();
        widget.ensurePolished();
        // A pane whose height follows its width takes its height below, at the width they all get:
        // its preferred height is the one at its own, narrower preferred width.
        const QSize hint = widget.sizeHint();
        room = room.expandedTo(widget.hasHeightForWidth() ? QSize(hint.width(), 0) : hint)
                   .expandedTo(widget.minimumSizeHint())
                   .expandedTo(widget.minimumSize());
    }
    // Wrapped texts grow in height as the width shrinks: the scroll area asks for that height.
    for (const std::unique_ptr<QWidget>& widget : panes) {
        if (widget->hasHeightForWidth())
            room.setHeight(std::max(room.height(), widget->heightForWidth(room.width())));
    }
    return room;
}

void CDefaultView::RefreshPanes() {
    if (m_reload)
        m_reload();
}

#include "cdefaultview.h"

#include "cintcategorydialog.h"
#include "cinteffectdialog.h"
#include "cintstartpagedialog.h"
#include "cpanehost.h"
#include "resourceids.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// TEMPORARY: stands in for the wallpaper, category settings and effects panes until their classes
// join the view. It names its pane and the category it was loaded for, and has their reload
// methods.
class TemporaryPane final : public QLabel {
public:
    TemporaryPane(CPaneHost& host, const QString& title, QWidget* parent)
        : QLabel(parent), m_host(host), m_title(title) {
        setAlignment(Qt::AlignCenter);
        Load();
    }
    void ReloadList() { Load(); }

private:
    void Load() {
        const QString category = m_host.GetSelectedCategory();
        setText(m_title + QStringLiteral(": ") + (category.isEmpty() ? tr("All Categories") : category));
    }

    CPaneHost& m_host;
    QString m_title;
};

// A pane of the view and how it reloads.
struct MadePane {
    QWidget* widget = nullptr;
    std::function<void()> reload;
};

MadePane MakePane(int pane, CPaneHost& host, QWidget* parent) {
    switch (pane) {
    case PaneNumber::StartPage:
        return {new CIntStartPageDialog(host, parent), nullptr};
    case PaneNumber::Wallpapers: {
        auto* wallpapers = new TemporaryPane(host, QObject::tr("Wallpapers"), parent);
        return {wallpapers, [wallpapers] { wallpapers->ReloadList(); }};
    }
    case PaneNumber::CategorySettings: {
        auto* settings = new CIntCategoryDialog(host, parent);
        return {settings, [settings] { settings->LoadSettings(); }};
    }
    case PaneNumber::Effects: {
        auto* effects = new CIntEffectDialog(host, parent);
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
    : QWidget(parent), m_host(host), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("paneHost"));
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void CDefaultView::SelectPane(int pane) {
    if (pane == m_nCurrentPane)
        return;
    m_nCurrentPane = pane;
    m_reload = nullptr;
    if (m_pane) {
        // The pane may be the one asking for the switch (the start page's button): it goes once
        // its own handler has returned.
        m_pane->hide();
        m_layout->removeWidget(m_pane);
        m_pane->deleteLater();
    }
    MadePane made = MakePane(pane, m_host, this);
    m_pane = made.widget;
    m_reload = std::move(made.reload);
    if (m_pane) {
        m_layout->addWidget(m_pane);
        m_pane->show();
    }
    emit paneSelected(pane);
}

void CDefaultView::RefreshPanes() {
    if (m_reload)
        m_reload();
}

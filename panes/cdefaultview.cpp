#include "cdefaultview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kPaneTitles[] = {"Start Page", "Wallpapers", "Category Settings", "Effects"};

} // namespace

CDefaultView::CDefaultView(QWidget* parent) : QWidget(parent), m_title(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
}

void CDefaultView::SelectPane(int pane) {
    if (pane < 1 || pane > 4)
        return;
    m_pane = pane;
    m_title->setText(tr(kPaneTitles[pane - 1]));
    emit paneSelected(pane);
}

void CDefaultView::RefreshPanes() {
    SelectPane(m_pane);
}

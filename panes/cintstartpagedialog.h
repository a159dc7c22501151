#pragma once

#include "cguiextdialogbackground.h"

#include <QWidget>

#include <utility>
#include <vector>

class CGUIExtButton;
class CPaneHost;
class QLabel;
class QVBoxLayout;

// The start page, the first pane of the main window: the way to the wallpaper list and links to
// the wallpaper gallery and the tutorials on the web. It shows the same whatever category is
// selected, and has nothing to reload.
class CIntStartPageDialog final : public QWidget {
    Q_OBJECT

public:
    explicit CIntStartPageDialog(CPaneHost& host, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    // A line of static text, and the link under it; both left out when the address is empty.
    void AddLink(QVBoxLayout* layout, const QString& text, const QString& address, const char* name);
    // Writes the links in the link colour of the theme's look.
    void ColourLinks();

    CPaneHost& m_host;
    CGUIExtDialogBackground m_background;
    std::vector<std::pair<QLabel*, QString>> m_links; // each link with its address
};

/*
 * Builds the start page: a group with a short text and a button that switches to the wallpapers
 * pane, a group of web links whose addresses come from the host, and a Help button that the pane's
 * help key also triggers. Each link is a rich-text label recorded with its address in m_links, and
 * ColourLinks rewrites the HTML of every recorded label, both when a link is added and on each
 * palette change, so the link colour follows the theme's look. A link with an empty address is
 * left out entirely, and the online group hides when neither link remains.
 */
#include "cintstartpagedialog.h"

#include "cguiextbutton.h"
#include "cguiextfont.h"
#include "cpanehost.h"
#include "iconbutton.h"
#include "panehelpkey.h"
#include "resourceids.h"
#include "surfacelook.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Plain text so that markup characters in a translated string show as they are; word wrap lets the
// line follow the group's width.
QLabel* MakeText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

CIntStartPageDialog::CIntStartPageDialog(CPaneHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("startPage"));
    m_background.Apply(*this);

    auto* manageGroup = new QGroupBox(tr("Manage Wallpapers"), this);
    manageGroup->setObjectName(QStringLiteral("manageGroup"));
    auto* manageText = MakeText(
        tr("Manage your wallpaper list.  Add, edit and remove wallpaper from your list."), manageGroup);
    auto* manage = MakeIconButton(tr("Manage Wallpapers"), "manageWallpapersButton",
                                  BitmapId::ManageWallpapers, manageGroup);
    auto* manageRow = new QHBoxLayout;
    manageRow->addWidget(manage);
    manageRow->addStretch();
    auto* manageLayout = new QVBoxLayout(manageGroup);
    manageLayout->addWidget(manageText);
    manageLayout->addLayout(manageRow);

    auto* onlineGroup = new QGroupBox(tr("Online Resources"), this);
    onlineGroup->setObjectName(QStringLiteral("onlineGroup"));
    auto* onlineLayout = new QVBoxLayout(onlineGroup);
    // The addresses are read once, here; the labels keep their own copies.
    const PaneWebLinks links = m_host.WebLinks();
    AddLink(onlineLayout, tr("Get hundreds of free wallpaper online to add to Orviascape."), links.gallery,
            "galleryLink");
    AddLink(onlineLayout, tr("Tutorials to learn cool tricks to better use of your manager."),
            links.tutorials, "tutorialsLink");
    // AddLink adds nothing for an empty address, so with both addresses empty the layout stays
    // empty and the whole group is hidden.
    onlineGroup->setVisible(!onlineLayout->isEmpty());

    // The group captions are bold; the controls inside keep the pane's own font.
    MakeGroupCaptionsBold({manageGroup, onlineGroup}, *this);

    auto* help = MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this);
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(help);

    // The groups take the width; the Help button keeps to the bottom right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(manageGroup);
    layout->addWidget(onlineGroup);
    layout->addStretch();
    layout->addLayout(helpRow);

    connect(manage, &QPushButton::clicked, this, [this] { m_host.SelectPane(PaneNumber::Wallpapers); });
    // One lambda serves both the button and the help key, so both open the same help topic.
    const auto openHelp = [this] { m_host.OpenHelpPage(HelpContext::StartPage); };
    connect(help, &QPushButton::clicked, this, openHelp);
    new PaneHelpKey(*this, openHelp);
}

void CIntStartPageDialog::AddLink(QVBoxLayout* layout, const QString& text, const QString& address,
                                  const char* name) {
    // An empty address leaves out the text line as well as the link, not just the link.
    if (address.isEmpty())
        return;
    // Both labels are parented to the layout's widget, the online group, so they are destroyed
    // with it.
    QWidget* group = layout->parentWidget();
    layout->addWidget(MakeText(text, group));
    auto* link = new QLabel(group);
    link->setObjectName(QLatin1String(name));
    link->setTextFormat(Qt::RichText);
    // The label is recorded before ColourLinks runs so that it gets its text at once; ColourLinks
    // rewrites every recorded link, not only this one.
    m_links.emplace_back(link, address);
    ColourLinks();
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setAccessibleName(address);
    link->setToolTip(address);
    // The address is captured by value, and the click goes to the host; QLabel's own opening of
    // external links is off by default.
    connect(link, &QLabel::linkActivated, this, [this, address] { m_host.OpenWebPage(address); });
    layout->addWidget(link);
}

void CIntStartPageDialog::ColourLinks() {
    // name() gives the colour as "#rrggbb"; the address is HTML-escaped in both the href and the
    // visible text, so an ampersand or quote in it cannot break the markup.
    const QString colour = LookFor(palette()).link.name();
    for (const auto& [link, address] : m_links)
        link->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2\">%3</a>")
                          .arg(address.toHtmlEscaped(), colour, address.toHtmlEscaped()));
}

void CIntStartPageDialog::changeEvent(QEvent* event) {
    // A theme switch changes the palette; the links get the new colour before the base class
    // handles the event.
    if (event->type() == QEvent::PaletteChange)
        ColourLinks();
    QWidget::changeEvent(event);
}

/*
 * Builds the About box: the application icon on the left and, beside it, the title in a larger
 * bold font, the version, a short line of text and up to two web links taken from the build
 * settings. The fixed size constraint on the outer layout keeps the box at exactly the size its
 * contents ask for.
 */
#include "caboutdialog.h"

#include "applicationidentity.h"
#include "buildsettings.h"
#include "desktoplinks.h"
#include "resourceicon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A link line, or nothing when the build has no address for it.
void AddLink(QVBoxLayout* layout, const QString& text, const char* address) {
    // An empty address leaves the layout untouched, so a build without that page shows no line for
    // it at all.
    if (*address == '\0')
        return;
    // The address is HTML-escaped because it is placed inside the href attribute of the label's
    // rich text.
    auto* label =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QString(address).toHtmlEscaped(), text));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links itself; each click goes through OpenWebPage with the link's
    // address.
    QObject::connect(label, &QLabel::linkActivated, [](const QString& link) { OpenWebPage(link); });
    layout->addWidget(label);
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    const QString title = QString::fromStdString(GetApplicationTitle());
    setWindowTitle(tr("About %1").arg(title));

    auto* icon = new QLabel;
    icon->setPixmap(ApplicationIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QVBoxLayout;
    auto* name = new QLabel(title);
    QFont bold = name->font();
    bold.setBold(true);
    // 1.4 times the label's own point size: a default 10-point font gives a 14-point title.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    text->addWidget(name);
    text->addWidget(new QLabel(tr("Version %1").arg(QString::fromStdString(GetApplicationVersion()))));
    text->addWidget(new QLabel(tr("A desktop wallpaper manager by Tellbrook.")));
    text->addSpacing(8);
    AddLink(text, tr("Tellbrook Home Page"), BuildSettings::kHomePageUrl);
    AddLink(text, tr("Orvia Wallpapers Gallery"), BuildSettings::kGalleryUrl);
    text->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize the box.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

/*
 * Builds the "About This Wallpaper" dialog from key and value pairs, one form row per pair in the
 * order given. Each row gets a caption from kCaptions, a web page becomes a link, and sizes and
 * fetch times are put into the user's locale. ShowWallpaperCredit loads the current profile's
 * credits file, lets DescribeWallpaper pick the lines for the path and shows the dialog modally.
 */
#include "wallpapercreditdialog.h"

#include "covdatabase.h"
#include "sourceprofile.h"
#include "wallpapercredit.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A key as DescribeWallpaper writes it, with its untranslated caption marked for translation.
struct KeyCaption {
    const char* key;
    const char* caption;
};

// The table's order does not set the rows' order. A key missing from it is shown under the key
// itself.
constexpr KeyCaption kCaptions[] = {
    {"title", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Title:")},
    {"author", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Author:")},
    {"licence", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Licence:")},
    {"page", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Page:")},
    {"address", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Downloaded from:")},
    {"source", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Online source:")},
    {"fetched", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Fetched:")},
    {"path", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "File:")},
    {"size", QT_TRANSLATE_NOOP("WallpaperCreditDialog", "Size:")},
};

// size holds a byte count shown with the locale's data size units. A value that is not a number
// reads as 0 through toLongLong.
QString ValueText(const std::string& key, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (key == "size")
        return QLocale().formattedDataSize(text.toLongLong());
    if (key == "fetched") {
        // fetched is read as ISO 8601 and shown in local time in the short format. Text that does
        // not parse is shown as stored.
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        return when.isValid() ? QLocale().toString(when.toLocalTime(), QLocale::ShortFormat) : text;
    }
    return text;
}

} // namespace

// A linear search of the table. For an unknown key the key itself is the caption, untranslated.
QString WallpaperCreditDialog::Caption(const std::string& key) {
    for (const KeyCaption& row : kCaptions) {
        if (key == row.key)
            return tr(row.caption);
    }
    return QString::fromStdString(key);
}

WallpaperCreditDialog::WallpaperCreditDialog(const std::vector<std::pair<std::string, std::string>>& lines,
                                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About This Wallpaper"));
    auto* form = new QFormLayout;
    for (const auto& [key, value] : lines) {
        auto* label = new QLabel;
        const QUrl url(QString::fromStdString(value));
        // Only a page on the web is offered to open; anything else stays text.
        if (key == "page" && (url.scheme() == "http" || url.scheme() == "https")) {
            // The href takes the fully encoded address and the link text the readable one. Both
            // are HTML-escaped, so quotes or angle brackets in the address stay text inside the
            // markup.
            label->setText(
                QString("<a href=\"%1\">%2</a>")
                    .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), url.toString().toHtmlEscaped()));
            label->setTextFormat(Qt::RichText);
            label->setOpenExternalLinks(true);
        } else {
            // Plain text format, so that markup in a stored value shows as written.
            label->setTextFormat(Qt::PlainText);
            label->setText(ValueText(key, value));
        }
        // The object name is the key with "Label" added, for example "pageLabel".
        label->setObjectName(QString::fromStdString(key) + "Label");
        label->setWordWrap(true);
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse |
                                       Qt::TextSelectableByKeyboard);
        label->setAccessibleName(Caption(key));
        form->addRow(Caption(key), label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so rejected closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// The credits are loaded afresh on each call; exec blocks until the dialog is closed.
void ShowWallpaperCredit(QWidget* parent, const COVDatabase& database, const std::string& path) {
    CreditList credits;
    credits.Load(database.ProfileFilePath(kCreditsFile));
    WallpaperCreditDialog dialog(DescribeWallpaper(credits, path), parent);
    dialog.exec();
}

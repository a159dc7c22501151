/*
 * Runs a modal directory-only file dialog and returns its first selected path, or an empty string
 * when it is cancelled or nothing is selected.
 */
#include "choosefolder.h"

#include <QFileDialog>

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
    QFileDialog browser(parent, title, start);
    browser.setObjectName(QStringLiteral("folderBrowser"));
    browser.setFileMode(QFileDialog::Directory);
    browser.setOption(QFileDialog::ShowDirsOnly);
    if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty())
        return {};
    return browser.selectedFiles().front();
}

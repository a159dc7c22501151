#pragma once

#include <QDialog>

// The About box: the program's name, its version and links to the maker's web pages.
class CAboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

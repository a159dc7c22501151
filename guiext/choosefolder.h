#pragma once

#include <QString>

class QWidget;

// Asks for a folder with the desktop's folder chooser, opened in start; empty when none was chosen.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);

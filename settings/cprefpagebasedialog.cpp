/*
 * Gives each settings page the shared dialog background when constructed.
 */
#include "cprefpagebasedialog.h"

CPrefPageBaseDialog::CPrefPageBaseDialog(QWidget* parent) : QWidget(parent) {
    m_background.Apply(*this);
}

#pragma once

#include <QString>

class CPrefPageBaseDialog;
class QTreeWidgetItem;

// One page of a settings dialog: its entry in the dialog's tree, the caption shown above it while
// it is selected, and the page itself. A record without a page is passed over.
struct PREF_DIALOG_DATA {
    QTreeWidgetItem* hItem = nullptr;
    QString strCaption;
    CPrefPageBaseDialog* pPage = nullptr;
};

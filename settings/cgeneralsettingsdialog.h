#pragma once

#include "cgeneralsettingspagegeneral.h"
#include "cguiextdialogbackground.h"
#include "cguiextfont.h"
#include "prefdialogdata.h"

#include <QDialog>

#include <vector>

class CGUIExtButton;
class OnlineSourcesAccess;
class QLabel;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsBackend;

// "General Settings": the program-wide options on four pages (General, New Wallpapers, New
// Versions, Clipboard Images), picked from a tree at the left. Every page is loaded when the dialog
// opens; OK saves them all, Cancel and Escape save nothing. Changes made on a page stay while other
// pages are looked at.
class CGeneralSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    // monitors: what the General page's Monitors group offers (nothing with fewer than two monitors).
    // sources: the running program's online sources; without them there is no "Online Sources" page.
    explicit CGeneralSettingsDialog(SettingsBackend& settings, QWidget* parent = nullptr,
                                    MonitorChoices monitors = {}, OnlineSourcesAccess* sources = nullptr);
    ~CGeneralSettingsDialog() override;

    const std::vector<PREF_DIALOG_DATA>& Pages() const { return m_pages; }
    // Leaves out the page of that object name, for a feature this build does not have; it is neither
    // shown nor saved.
    void RemovePage(const QString& objectName);
    // Why the General page's lock-screen choice does not apply to this desktop; empty when it does.
    void SetLockScreenUnavailable(const QString& reason);

public slots:
    // Validates every page, then saves every page and closes; a page that refuses keeps it open.
    void accept() override;

signals:
    // The Help button or F1: the help page at helpContext.
    void helpRequested(int helpContext);

private:
    void AddPage(const QString& caption, CPrefPageBaseDialog* page);
    // Shows the page of current once the page of previous agrees to be left.
    void OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    const PREF_DIALOG_DATA* FindPage(const QTreeWidgetItem* item) const;

    CGUIExtDialogBackground m_background;
    CGUIExtFont m_captionFont;
    QTreeWidget* m_tree;
    QLabel* m_caption;
    QWidget* m_pageFrame;
    QStackedLayout* m_pageStack = nullptr;
    CGUIExtButton* m_help;
    CGUIExtButton* m_ok;
    CGUIExtButton* m_cancel;
    std::vector<PREF_DIALOG_DATA> m_pages;
};

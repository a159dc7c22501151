#pragma once

#include "cguiextdialogbackground.h"

#include <QDialog>

#include <string>
#include <vector>

class CGUIExtButton;
class QLabel;
class QListWidget;

// "Excluded Pictures": the pictures of the profile's folders that "Don't Show This Wallpaper Again"
// left out of the rotation, one a row. "Show Again" takes the selected ones off the list, "Empty
// List" all of them; either way they come back as candidates at the next change. Each change of
// the list is written to the file at once.
class CExcludedPicturesDialog final : public QDialog {
    Q_OBJECT

public:
    // listPath: the profile's list of excluded pictures.
    explicit CExcludedPicturesDialog(std::string listPath, QWidget* parent = nullptr);

    // The pictures listed now.
    const std::vector<std::string>& Pictures() const { return m_pictures; }

private:
    void ShowPictures();
    void OnShowAgain();
    void OnEmptyList();
    // Writes pictures as the list and shows them; tells the user when the file cannot be written.
    void Keep(std::vector<std::string> pictures);

    std::string m_listPath;
    std::vector<std::string> m_pictures;
    CGUIExtDialogBackground m_background;
    QLabel* m_introduction;
    QListWidget* m_list;
    CGUIExtButton* m_showAgain;
    CGUIExtButton* m_emptyList;
    CGUIExtButton* m_close;
};

#pragma once

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class COVDatabase;

// "About This Wallpaper": the title, author, licence and page of a picture an online source
// brought, with a link to its page; the path and size of any other picture.
class WallpaperCreditDialog final : public QDialog {
    Q_OBJECT

public:
    // lines as DescribeWallpaper gives them.
    WallpaperCreditDialog(const std::vector<std::pair<std::string, std::string>>& lines,
                          QWidget* parent = nullptr);

    // The caption a key of DescribeWallpaper is shown under, in the user's language.
    static QString Caption(const std::string& key);
};

// Shows the dialog for the picture at path, with the credits of the database's current profile.
void ShowWallpaperCredit(QWidget* parent, const COVDatabase& database, const std::string& path);

// Shows the category settings pane and the effects pane side by side over a sample collection in a
// temporary home, for looking at them on a desktop. Not a test and not installed.
//
//   panesviewer [CATEGORY]      (no category: All Categories)

#include "cintcategorydialog.h"
#include "cinteffectdialog.h"
#include "recordingpanehost.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// A picture of two colours with a disc, so that positions and effects show.
void WritePicture(const std::filesystem::path& path, QColor top, QColor bottom, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(250, 240, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(size.width() / 3, size.height() / 3), size.height() / 6, size.height() / 6);
    painter.end();
    image.save(QString::fromStdString(path.string()));
}

} // namespace

int main(int argc, char** argv) {
    // Whatever Qt itself keeps (the colour dialog's custom colours) stays in a temporary home too,
    // also when it is written as the application ends.
    IsolatedHome qtHome;
    QApplication app(argc, argv);
    RecordingPaneHost world({"Nature", "Cities"});
    COVDatabase& database = world.database;
    const std::filesystem::path pictures = world.home.home() / "Pictures";
    std::filesystem::create_directories(pictures / "nature");
    WritePicture(pictures / "nature/lake.png", QColor(40, 90, 170), QColor(30, 120, 60), {1200, 900});
    WritePicture(pictures / "city.png", QColor(200, 120, 60), QColor(40, 40, 60), {1600, 900});
    database.AddWallpaperPath(WPT_Folder, "Nature", (pictures / "nature").string());
    database.AddWallpaperPath(WPT_File, "Cities", (pictures / "city.png").string());
    database.AddEffect("Blur", "");
    database.AddEffect("Mirror", "");
    database.AddEffect("Negative", "Nature");
    database.AddEffect("Puzzle", "Nature");
    database.Effects().back().ActiveProbability = 60;
    COVCategory* nature = database.FindCategory("Nature");
    nature->ResizePosition = RP_Center;
    nature->BackgroundColor = "7368816";
    nature->ValidTimeFrame = VTF_ShownOnASpecificPeriod;
    nature->TimeFrom = MakePeriodDay(12, 1);
    nature->TimeTo = MakePeriodDay(2, 28);
    database.SaveAll();
    world.selectedCategory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Panes: %1").arg(world.selectedCategory));
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CIntCategoryDialog(world));
    layout->addWidget(new CIntEffectDialog(world));
    window.resize(1000, 470);
    window.show();
    return app.exec();
}

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

// Icons need a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
#ifdef ORVIASCAPE_WITHOUT_SVG_PLUGINS
    // A plug-in folder of our own that holds only Qt's platforms: no SVG image reader, no SVG icon
    // engine.
    QTemporaryDir plugins;
    const QString platforms = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    if (!plugins.isValid() || !QFile::link(platforms, plugins.filePath(QStringLiteral("platforms")))) {
        std::fprintf(stderr, "cannot make a plug-in folder without the SVG plug-ins\n");
        return 1;
    }
    qunsetenv("QT_PLUGIN_PATH");
    QCoreApplication::setLibraryPaths({plugins.path()});
#endif
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

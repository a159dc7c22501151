// What the running program keeps after its wallpaper work: the composition's buffers of a large
// screen go back to the system once a change has ended, instead of staying with the allocator
// while the program idles.

#include "framefixture.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

// The resident memory of this process, in bytes.
long long ResidentBytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

constexpr long long kMiB = 1024 * 1024;

} // namespace

class MemoryAfterChangeTest : public QObject {
    Q_OBJECT

private slots:
    void changesOnALargeScreenLeaveNoBuffersBehind();
};

void MemoryAfterChangeTest::changesOnALargeScreenLeaveNoBuffersBehind() {
    FrameWorld world;
    // A 2560 x 1440 screen: each composition holds canvases of some 10 to 15 MiB, below the size
    // the allocator always maps apart (and unmaps at once) but far above what it hands back unasked.
    world.screenWidth = 2560;
    world.screenHeight = 1440;
    world.frame->SetUpFrame();
    QApplication::processEvents();
    // The first change also loads what every later one shares (decoders, the worker's arena).
    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    const long long before = ResidentBytes();
    for (int change = 0; change < 3; ++change) {
        world.frame->ChangeDesktopWallpaper();
        world.WaitForWork();
    }
    QCOMPARE(world.desktop.applied.size(), size_t(4));
    const long long kept = ResidentBytes() - before;
    qInfo("resident after the first change %.1f MiB, kept by three more changes %.1f MiB",
          double(before) / kMiB, double(kept) / kMiB);
    QVERIFY2(kept < 8 * kMiB, qPrintable(QString("%1 MiB kept").arg(double(kept) / kMiB)));
}

QTEST_MAIN(MemoryAfterChangeTest)
#include "memoryafterchange_test.moc"

#include "childprocess.h"
#include "headlesssway.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The probe's line, run with platform (Qt's platform plug-in) and the extra environment.
QString ProbeToken(const QString& platform, const QStringList& command, const QStringList& environment = {}) {
    QProcess probe;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    probe.setProcessEnvironment(variables);
    QStringList arguments = command;
    probe.start(arguments.takeFirst(), arguments);
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return QStringLiteral("(the probe failed: %1)")
            .arg(QString::fromLocal8Bit(probe.readAllStandardError()));
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

} // namespace

// A Wayland compositor with xdg-activation hands out a token for the window.
TEST(ActivationToken, AWaylandCompositorGivesATokenForTheWindow) {
    for (const char* program : {"sway", "grim"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
    }
    HeadlessSway sway;
    const QString run = QString::fromStdString(sway.run().string());
    const QString token = ProbeToken(
        QStringLiteral("wayland"), HeadlessSway::asItsUser({QStringLiteral(ACTIVATION_TOKEN_PROBE)}),
        {"XDG_RUNTIME_DIR=" + run, "HOME=" + run, QStringLiteral("WAYLAND_DISPLAY=wayland-1")});
    EXPECT_FALSE(token.isEmpty());
    EXPECT_FALSE(token.startsWith('(')) << token.toStdString();
}

// On X11 the token is a startup notification id that ends in the time of the user's last input,
// and each is unique; a platform with no desktop gives none.
TEST(ActivationToken, X11GivesAStartupIdWithTheTimeAndOffscreenNone) {
    VirtualDisplay screen(320, 200);
    const QString token = ProbeToken(QStringLiteral("xcb"), {QStringLiteral(ACTIVATION_TOKEN_PROBE)});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^orviascape-[0-9]+-[^ ]+-1_TIME[1-9][0-9]*$"))
                    .match(token)
                    .hasMatch())
        << token.toStdString();
    EXPECT_EQ(ProbeToken(QStringLiteral("offscreen"), {QStringLiteral(ACTIVATION_TOKEN_PROBE)}), QString());
}

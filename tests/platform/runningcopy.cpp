// A running copy for the single-instance tests: an InstanceServer whose handler answers
//   who                          -> its name (the first argument) as output
//   reply STATUS OUTPUT ERROR    -> that reply, at once, ERROR as a message of no command
//   later STATUS OUTPUT ERROR    -> that reply, 300 ms later
//   exit                         -> "bye", then it ends normally
//   anything else                -> status 0 and the words joined with "|" as output
// Says "listening" on its output once it can be reached; "locked" when another copy holds the lock,
// or "refused: " and the reason, and ends. A second argument sets the idle timeout in milliseconds.
#include "instanceserver.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[1]);
    InstanceServer server;
    if (argc > 2)
        server.setIdleTimeout(QString::fromLocal8Bit(argv[2]).toInt());
    server.setRequestHandler([&](const QStringList& words, InstanceServer::ReplyFunction reply) {
        const QString command = words.value(0);
        if (command == QLatin1String("who")) {
            reply({0, name, {}});
        } else if ((command == QLatin1String("reply") || command == QLatin1String("later")) &&
                   words.size() == 4) {
            InstanceReply answer{words[1].toInt(), words[2], {}};
            if (!words[3].isEmpty())
                answer.messages.append({{}, {}, words[3], {}});
            if (command == QLatin1String("reply"))
                reply(answer);
            else
                QTimer::singleShot(300, &app, [reply, answer] { reply(answer); });
        } else if (command == QLatin1String("exit")) {
            reply({0, QStringLiteral("bye"), {}});
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        } else {
            reply({0, words.join(QLatin1Char('|')), {}});
        }
    });

    QString error;
    const bool listening = server.listen(&error);
    if (listening)
        std::printf("listening\n");
    else if (error.isEmpty())
        std::printf("locked\n");
    else
        std::printf("refused: %s\n", qPrintable(error));
    std::fflush(stdout);
    return listening ? app.exec() : 1;
}

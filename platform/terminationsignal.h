#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, as the session or a service manager sends it to end the program, turned into a Qt signal
// on the thread that made this object, so that the program can end as its Exit command ends it
// instead of being cut off. One object a process; while it lives, SIGTERM no longer ends the process
// by itself.
class TerminationSignal final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void received();

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};

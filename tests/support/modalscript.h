#pragma once

// Answers the modal windows a test's action opens, one step each and in order. A window that no
// step expects is logged and rejected, so that a wrong turn fails the test instead of hanging it.
// Progress dialogs are waited out, not answered. While a step runs, windows it opens are left to it
// (a step may run a script of its own), and a modal window already open when the script starts is
// not the script's to answer.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

inline void RejectModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

class ModalScript final {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript(QStringList& log, std::vector<Step> steps)
        : m_log(log), m_steps(std::move(steps)), m_alreadyOpen(QApplication::activeModalWidget()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Next(); });
        m_timer.start(10);
    }

    // Whether every step has run.
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Next() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_alreadyOpen || m_inStep || qobject_cast<QProgressDialog*>(modal))
            return;
        if (m_next == m_steps.size()) {
            m_log << "unexpected " + modal->windowTitle();
            RejectModal(modal);
            return;
        }
        m_inStep = true;
        m_steps[m_next++](modal);
        m_inStep = false;
    }

    QStringList& m_log;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_inStep = false;
    QPointer<QWidget> m_alreadyOpen;
    QTimer m_timer;
};

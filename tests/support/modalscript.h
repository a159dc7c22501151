#pragma once

// Answers the modal windows a test's action opens, one step each and in order. A window that no
// step expects is logged and rejected, so that a wrong turn fails the test instead of hanging it.
// Progress dialogs are waited out, not answered.

#include <QApplication>
#include <QDialog>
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

    ModalScript(QStringList& log, std::vector<Step> steps) : m_log(log), m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Next(); });
        m_timer.start(10);
    }

    // Whether every step has run.
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Next() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QProgressDialog*>(modal))
            return;
        if (m_next == m_steps.size()) {
            m_log << "unexpected " + modal->windowTitle();
            RejectModal(modal);
            return;
        }
        m_steps[m_next++](modal);
    }

    QStringList& m_log;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};

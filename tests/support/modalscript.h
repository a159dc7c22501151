#pragma once

// Answers the modal windows a widget test opens (name prompts, message boxes), one scripted step
// each, from a timer that polls for the active modal window while the test's call runs its loop.

#include "cguiextstringpromptdialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

inline void Reject(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

// Answers the modal windows that open, one step each and in order. A window that no step expects is
// logged and rejected, so that a wrong turn fails the test instead of hanging it.
class ModalScript final {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript(QStringList& log, std::vector<Step> steps) : m_log(log), m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Next(); });
        m_timer.start(10);
    }

private:
    void Next() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (m_next == m_steps.size()) {
            m_log << "unexpected " + modal->windowTitle();
            Reject(modal);
            return;
        }
        m_steps[m_next++](modal);
    }

    QStringList& m_log;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};

// A name prompt: logs its title and the text it offered, then enters typed and presses OK, or
// presses Cancel when cancel is set.
inline ModalScript::Step Prompt(QStringList& log, const QString& typed, bool cancel = false) {
    return [&log, typed, cancel](QWidget* modal) {
        auto* prompt = qobject_cast<CGUIExtStringPromptDialog*>(modal);
        if (!prompt) {
            log << "not a prompt: " + modal->windowTitle();
            return Reject(modal);
        }
        auto* edit = prompt->findChild<QLineEdit*>("textEdit");
        log << "prompt " + prompt->windowTitle() + " [" + edit->text() + "]";
        if (cancel)
            return prompt->findChild<QPushButton*>("cancelButton")->click();
        edit->setText(typed);
        prompt->findChild<QPushButton*>("okButton")->click();
    };
}

inline ModalScript::Step Cancel(QStringList& log) {
    return Prompt(log, {}, true);
}

// A message box: logs its icon, text and default button, then presses answer.
inline ModalScript::Step Message(QStringList& log, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    return [&log, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            log << "not a message: " + modal->windowTitle();
            return Reject(modal);
        }
        static const std::map<QMessageBox::Icon, QString> kIcons = {{QMessageBox::Information, "information"},
                                                                    {QMessageBox::Warning, "warning"},
                                                                    {QMessageBox::Critical, "error"},
                                                                    {QMessageBox::Question, "question"}};
        QString line = kIcons.at(box->icon()) + ": " + box->text();
        if (box->defaultButton() && box->standardButton(box->defaultButton()) == QMessageBox::No)
            line += " [No]";
        log << line;
        box->button(answer)->click();
    };
}

#pragma once

// Answers the modal windows a test's action opens (name prompts, message boxes, dialogs), one step
// each and in order, from a timer that polls for the active modal window while the test's call runs
// its loop. A window that no step expects is logged and rejected, so that a wrong turn fails the test
// instead of hanging it. Progress dialogs are waited out, not answered. While a step runs, windows it
// opens are left to it (a step may run a script of its own), and a modal window already open when
// the script starts is not the script's to answer.

#include "cguiextstringpromptdialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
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
            Reject(modal);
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

// The name a step logs for a message box's icon.
inline QString IconName(QMessageBox::Icon icon) {
    static const std::map<QMessageBox::Icon, QString> kIcons = {{QMessageBox::NoIcon, "none"},
                                                                {QMessageBox::Information, "information"},
                                                                {QMessageBox::Warning, "warning"},
                                                                {QMessageBox::Critical, "error"},
                                                                {QMessageBox::Question, "question"}};
    return kIcons.at(icon);
}

// A message box: logs its icon, caption and text as "icon [caption] text", then presses OK.
inline ModalScript::Step CaptionedMessage(QStringList& log) {
    return [&log](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            log << "not a message: " + modal->windowTitle();
            return Reject(modal);
        }
        log << IconName(box->icon()) + " [" + box->windowTitle() + "] " + box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// A message box: logs its icon, text and default button, then presses answer.
inline ModalScript::Step Message(QStringList& log, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    return [&log, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            log << "not a message: " + modal->windowTitle();
            return Reject(modal);
        }
        QString line = IconName(box->icon()) + ": " + box->text();
        if (box->defaultButton() && box->standardButton(box->defaultButton()) == QMessageBox::No)
            line += " [No]";
        log << line;
        box->button(answer)->click();
    };
}

// The text prompt: OK only with a text, the text handed back after OK, keyboard and accessible names.

#include "cguiextbutton.h"
#include "cguiextstringpromptdialog.h"

#include <QLineEdit>
#include <QTest>

class PromptTest : public QObject {
    Q_OBJECT

private slots:
    // The line edit and the buttons are found by their object names, textEdit and okButton.
    void okOnlyWithAText() {
        CGUIExtStringPromptDialog dialog(QStringLiteral("New Category"));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"));
        auto* ok = dialog.findChild<CGUIExtButton*>(QStringLiteral("okButton"));
        QVERIFY(edit && ok);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!ok->isEnabled());
        // Enter does nothing while OK is off.
        QTest::keyClick(edit, Qt::Key_Return);
        // With OK disabled, Return leaves the dialog open.
        QVERIFY(dialog.isVisible());

        QTest::keyClick(edit, Qt::Key_N);
        // One character enables OK, and deleting it disables OK again.
        QVERIFY(ok->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("Nature"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Return with a text accepts the dialog, and Text returns what was typed.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Text(), QStringLiteral("Nature"));
    }

    void startsWithTheGivenText() {
        CGUIExtStringPromptDialog dialog(QStringLiteral("Rename"));
        // SetText before the dialog is shown fills the edit and enables OK. Text returns it
        // without the dialog being accepted.
        dialog.SetText(QStringLiteral("Old name"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"))->text(),
                 QStringLiteral("Old name"));
        QVERIFY(dialog.findChild<CGUIExtButton*>(QStringLiteral("okButton"))->isEnabled());
        QCOMPARE(dialog.Text(), QStringLiteral("Old name"));
    }

    void escapeCancels() {
        CGUIExtStringPromptDialog dialog(QStringLiteral("Rename"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("textEdit")), QStringLiteral("x"));
        // Escape rejects even when text has been typed.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void growsInWidthOnlyOnTheDialogGrey() {
        CGUIExtStringPromptDialog dialog(QStringLiteral("Rename"));
        // The window colour is a fixed light grey. Height is fixed, while width can grow.
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(240, 240, 240));
        QCOMPARE(dialog.minimumHeight(), dialog.maximumHeight());
        QVERIFY(dialog.maximumWidth() > dialog.minimumWidth());
    }

    void everyControlIsNamed() {
        CGUIExtStringPromptDialog dialog(QStringLiteral("New Category"));
        // The edit is named for screen readers by the title given to the constructor.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"))->accessibleName(),
                 QStringLiteral("New Category"));
        QCOMPARE(dialog.findChild<CGUIExtButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.findChild<CGUIExtButton*>(QStringLiteral("cancelButton"))->text(),
                 QStringLiteral("Cancel"));
    }
};

// Runs every slot of PromptTest. The result is zero when all pass.
int RunPromptTests(int argc, char** argv) {
    PromptTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cguiextstringpromptdialog_test.moc"

/*
 * Collects the user-visible strings of a widget tree into one list, root first and then every
 * descendant, so that a test can look for a text, or rule one out, anywhere in a window.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

// Every text the widgets under root show or read out: captions, titles, tooltips, accessible names
// and descriptions, drop-down and tree entries, placeholders.
inline QStringList ShownTexts(const QWidget* root) {
    QStringList texts;
    QList<const QWidget*> widgets{root};
    // findChildren searches recursively, so grandchildren and deeper widgets are included.
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription() << widget->whatsThis();
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        if (auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        if (auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            // The iterator visits nested items as well as top-level ones; it takes a non-const
            // tree, hence the cast.
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
                for (int column = 0; column < tree->columnCount(); ++column)
                    texts << (*it)->text(column) << (*it)->toolTip(column);
            }
        }
    }
    // Widgets without a tooltip, title or name add empty strings above; they are dropped here,
    // while duplicates stay.
    texts.removeAll(QString());
    return texts;
}

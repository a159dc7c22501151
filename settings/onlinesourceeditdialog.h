#pragma once

#include "onlinesource.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

// Adds or edits an online source: its kind, address, name, category, how many pictures it keeps and
// every how many days it is fetched. An edited source keeps its kind and name, which name its folder.
class OnlineSourceEditDialog final : public QDialog {
    Q_OBJECT

public:
    // editing: the source is an existing one. takenNames: names no new source may have.
    OnlineSourceEditDialog(const OnlineSource& source, bool editing, std::vector<std::string> takenNames,
                           QWidget* parent = nullptr);

    // The source as the controls give it.
    OnlineSource Source() const;
    // Why the controls do not give a source yet; empty when they do.
    QString Problem() const;

private:
    void Update();

    bool m_editing;
    OnlineSource m_source;
    std::vector<std::string> m_takenNames;
    QComboBox* m_kind;
    QLineEdit* m_address;
    QLineEdit* m_name;
    QLineEdit* m_category;
    QSpinBox* m_keep;
    QSpinBox* m_interval;
    QDialogButtonBox* m_buttons;
};

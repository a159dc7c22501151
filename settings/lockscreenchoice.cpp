#include "lockscreenchoice.h"

#include "settingstable.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

LockScreenChoice::LockScreenChoice(QWidget* parent)
    : QWidget(parent), m_box(new QCheckBox(tr("Show the wallpaper on the lock screen too"), this)),
      m_note(new QLabel(this)) {
    setObjectName(QStringLiteral("lockScreenChoice"));
    m_box->setObjectName(QStringLiteral("lockScreen"));
    m_note->setObjectName(QStringLiteral("lockScreenNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    auto* noteRow = new QHBoxLayout;
    // Indented under the box it explains, as the box's own text is.
    noteRow->addSpacing(20);
    noteRow->addWidget(m_note, 1);
    layout->addLayout(noteRow);
}

void LockScreenChoice::Load(SettingsBackend& settings) {
    m_box->setChecked(Read(settings, kLockScreen) != 0);
}

void LockScreenChoice::Save(SettingsBackend& settings) const {
    Write(settings, kLockScreen, m_box->isChecked() ? 1 : 0);
}

void LockScreenChoice::SetUnavailable(const QString& reason) {
    m_box->setEnabled(reason.isEmpty());
    m_note->setText(reason);
    m_note->setVisible(!reason.isEmpty());
    // A screen reader meets the reason with the box, which it cannot reach while disabled.
    m_box->setAccessibleDescription(reason);
}

/*
 * Builds the dialog that adds or edits one online source: its kind, address, name, category, how
 * many pictures to keep and its fetch interval. Source() builds an OnlineSource from the controls
 * over a copy of the one passed in; it fills an empty name from the placeholder and an empty
 * category from the name. Problem() checks that result. Every change of kind, address or name
 * reruns Update, which adapts the address field and placeholders and enables OK only when there is
 * no problem; the problem is then shown beneath the form.
 */
#include "onlinesourceeditdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pairs each kind with its untranslated label; the label is only marked for translation here and
// is translated when the combo is filled.
struct KindChoice {
    SourceKind kind;
    const char* text;
};

constexpr KindChoice kKinds[] = {
    {SourceKind::Feed, QT_TRANSLATE_NOOP("OnlineSourceEditDialog", "Feed (RSS, Media RSS or Atom)")},
    {SourceKind::Bing, QT_TRANSLATE_NOOP("OnlineSourceEditDialog", "Bing picture of the day")},
    {SourceKind::Commons,
     QT_TRANSLATE_NOOP("OnlineSourceEditDialog", "Wikimedia Commons picture of the day")},
    {SourceKind::Apod, QT_TRANSLATE_NOOP("OnlineSourceEditDialog", "NASA Astronomy Picture of the Day")},
    {SourceKind::Wallhaven, QT_TRANSLATE_NOOP("OnlineSourceEditDialog", "Wallhaven search")},
};

bool IsWebAddress(const QString& text) {
    const QUrl url(text.trimmed());
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

} // namespace

OnlineSourceEditDialog::OnlineSourceEditDialog(const OnlineSource& source, bool editing,
                                               std::vector<std::string> takenNames, QWidget* parent)
    : QDialog(parent), m_editing(editing), m_source(source), m_takenNames(std::move(takenNames)),
      m_kind(new QComboBox(this)), m_address(new QLineEdit(this)), m_name(new QLineEdit(this)),
      m_category(new QLineEdit(this)), m_keep(new QSpinBox(this)), m_interval(new QSpinBox(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("onlineSourceEditDialog"));
    setWindowTitle(editing ? tr("Edit Online Source") : tr("Add Online Source"));
    for (const KindChoice& choice : kKinds)
        m_kind->addItem(tr(choice.text), int(choice.kind));
    // The kind's entry is found by its numeric value, stored as item data.
    m_kind->setCurrentIndex(m_kind->findData(int(source.Kind)));
    // When editing, the kind and the name cannot change.
    m_kind->setEnabled(!editing);
    m_address->setText(QString::fromStdString(source.Address));
    m_name->setText(QString::fromStdString(source.Name));
    m_name->setEnabled(!editing);
    m_category->setText(QString::fromStdString(source.Category));
    m_keep->setRange(0, 9999);
    // The minimum, 0, shows as "All".
    m_keep->setSpecialValueText(tr("All"));
    m_keep->setValue(source.Keep);
    // QSpinBox clamps a stored interval outside 1 to 365 to the nearer bound.
    m_interval->setRange(1, 365);
    m_interval->setSuffix(tr(" days"));
    m_interval->setValue(source.IntervalDays);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_address->setObjectName(QStringLiteral("address"));
    m_name->setObjectName(QStringLiteral("name"));
    m_category->setObjectName(QStringLiteral("category"));
    m_keep->setObjectName(QStringLiteral("keep"));
    m_interval->setObjectName(QStringLiteral("interval"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Kind:"), m_kind);
    form->addRow(tr("&Address:"), m_address);
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Category:"), m_category);
    form->addRow(tr("&Keep newest pictures:"), m_keep);
    form->addRow(tr("&Fetch every:"), m_interval);
    auto* problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("problem"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Update runs first so the OK button matches the controls; the label then shows the same
    // Problem text that decided it.
    auto update = [this, problem] {
        Update();
        problem->setText(Problem());
    };
    connect(m_kind, &QComboBox::currentIndexChanged, this, update);
    connect(m_address, &QLineEdit::textChanged, this, update);
    connect(m_name, &QLineEdit::textChanged, this, update);
    // Running once here makes the placeholders, the OK button and the label consistent before the
    // dialog is shown.
    update();
}

void OnlineSourceEditDialog::Update() {
    const auto kind = SourceKind(m_kind->currentData().toInt());
    // Bing and Commons take no address, and Source() drops a disabled address even if it holds
    // text.
    const bool takesAddress =
        kind == SourceKind::Feed || kind == SourceKind::Wallhaven || kind == SourceKind::Apod;
    m_address->setEnabled(takesAddress);
    m_address->setPlaceholderText(kind == SourceKind::Feed ? tr("https://example.org/feed.xml")
                                  : kind == SourceKind::Wallhaven
                                      ? tr("Words, or a search address from the site")
                                  : kind == SourceKind::Apod ? tr("Your own API key (empty: the demo key)")
                                                             : QString());
    // The name's placeholder is the default name for the kind and address, and it is what Source()
    // uses when the name is left empty.
    m_name->setPlaceholderText(
        QString::fromStdString(DefaultSourceName(kind, m_address->text().trimmed().toStdString())));
    // The category's placeholder follows the typed name or, without one, the default name, just as
    // Source() fills an empty category.
    m_category->setPlaceholderText(m_name->text().isEmpty() ? m_name->placeholderText() : m_name->text());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(Problem().isEmpty());
}

OnlineSource OnlineSourceEditDialog::Source() const {
    OnlineSource source = m_source;
    source.Kind = SourceKind(m_kind->currentData().toInt());
    source.Address = m_address->isEnabled() ? m_address->text().trimmed().toStdString() : std::string();
    // The name is trimmed, and an empty one takes the default name from the placeholder.
    source.Name = m_name->text().trimmed().isEmpty() ? m_name->placeholderText().toStdString()
                                                     : m_name->text().trimmed().toStdString();
    source.Category =
        m_category->text().trimmed().isEmpty() ? source.Name : m_category->text().trimmed().toStdString();
    source.Keep = m_keep->value();
    source.IntervalDays = m_interval->value();
    return source;
}

QString OnlineSourceEditDialog::Problem() const {
    // The checks run in order and only the first problem found is reported; an empty string means
    // OK is allowed.
    const OnlineSource source = Source();
    if (source.Kind == SourceKind::Feed && !IsWebAddress(QString::fromStdString(source.Address)))
        return tr("A feed needs its http or https address.");
    if (source.Kind == SourceKind::Wallhaven && source.Address.empty())
        return tr("A Wallhaven source needs the words or the address of a search.");
    if (!IsValidSourceName(source.Name))
        return tr(
            "The name names the source's folder: it may not be empty, \".\" or \"..\", nor hold \"/\".");
    // Only an added source is checked against taken names, because an edited one keeps its own
    // name, which is among them.
    if (!m_editing && std::find(m_takenNames.begin(), m_takenNames.end(), source.Name) != m_takenNames.end())
        return tr("A source of that name exists already.");
    return {};
}

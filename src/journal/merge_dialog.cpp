/*
 * Shows two buildings to be merged and lets the user pick whose address stays. The constructor
 * orders the pair so that the building with the later last inspection becomes first_. Each
 * building appears as a radio button labelled by Describe, and the first is checked. Kept and
 * Merged both read the same button and return opposite members of the pair, so the two ids always
 * differ unless the summaries share one.
 */
#include "journal/merge_dialog.h"

#include "common/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A longer address is cut with "…" and shown whole in the tooltip.
constexpr int MaxChoiceWidth = 460;

} // namespace

// Only a strictly later date on the second summary swaps the pair, so on equal last dates the
// first argument stays first.
MergeDialog::MergeDialog(const journal::ObjectSummary& first, const journal::ObjectSummary& second,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      first_(first.lastDate < second.lastDate ? second : first),
      second_(first.lastDate < second.lastDate ? first : second) {
    setWindowTitle(QStringLiteral("Объединить объекты"));
    setObjectName(QStringLiteral("MergeDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(
        QStringLiteral("Это одно здание? Проверки обоих объектов будут собраны под одним "
                       "адресом. Какой адрес оставить?"),
        this);
    question->setObjectName(QStringLiteral("MergeQuestion"));
    question->setWordWrap(true);
    layout->addWidget(question);
    // The label is cut to MaxChoiceWidth pixels in the dialog's font, while the tooltip keeps the
    // whole description.
    auto choice = [this, layout](const journal::ObjectSummary& object, const char* name) {
        const QString text = Describe(object);
        auto* button =
            new QRadioButton(fontMetrics().elidedText(text, Qt::ElideRight, MaxChoiceWidth), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(text);
        layout->addWidget(button);
        return button;
    };
    keepFirst_ = choice(first_, "KeepFirst");
    keepSecond_ = choice(second_, "KeepSecond");
    // Checking the later-inspected building makes it the default, so accepting at once keeps its
    // address.
    keepFirst_->setChecked(true);
    // The question wraps at the width of the choices, no narrower than a short sentence.
    question->setMinimumWidth(
        std::max({keepFirst_->sizeHint().width(), keepSecond_->sizeHint().width(), 320}));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* merge =
        buttons->addButton(QStringLiteral("Объединить"), QDialogButtonBox::AcceptRole);
    merge->setObjectName(QStringLiteral("MergeButton"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    merge->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // With SetFixedSize the dialog takes exactly the layout's size hint and cannot be resized by
    // the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepFirst_->setFocus();
}

// Only keepSecond_ is read, so a dialog left as opened keeps first_ and merges second_.
journal::ObjectId MergeDialog::Kept() const {
    return keepSecond_->isChecked() ? second_.id : first_.id;
}

journal::ObjectId MergeDialog::Merged() const {
    return keepSecond_->isChecked() ? first_.id : second_.id;
}

// Empty locality or address parts are left out before joining, so no stray comma appears. For
// example, an empty locality with address "ул. Ленина, 5" and name "Жилой дом" gives "ул. Ленина,
// 5 — Жилой дом, проверка " followed by the formatted date.
QString MergeDialog::Describe(const journal::ObjectSummary& object) {
    QStringList place;
    for (const std::string& part : {object.locality, object.address})
        if (!part.empty())
            place << common::ToQString(part);
    QString text = place.join(QStringLiteral(", "));
    if (!object.objectName.empty())
        text += QStringLiteral(" — ") + common::ToQString(object.objectName);
    return text + QStringLiteral(", проверка %1")
                      .arg(common::ToQString(common::FormatDate(object.lastDate)));
}

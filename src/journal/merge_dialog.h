#pragma once

#include "journal/journal.h"

#include <QDialog>

class QRadioButton;

// "Объединить объекты": two buildings of the journal that are one, and the user's choice of
// the address that stays. The one inspected last is offered first.
class MergeDialog : public QDialog {
    Q_OBJECT

public:
    MergeDialog(const journal::ObjectSummary& first, const journal::ObjectSummary& second,
                QWidget* parent = nullptr);

    // The building whose address stays, and the one whose inspections move to it.
    journal::ObjectId Kept() const;
    journal::ObjectId Merged() const;

    // "г. Тула, ул. Ленина, 5 — Жилой дом, проверка 05.03.2024"
    static QString Describe(const journal::ObjectSummary& object);

private:
    journal::ObjectSummary first_, second_;
    QRadioButton* keepFirst_;
    QRadioButton* keepSecond_;
};

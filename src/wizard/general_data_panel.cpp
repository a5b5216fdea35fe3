/*
 * Reads and fills the six fields of step 1 and passes on every change of them as Changed. The
 * constructor starts the form with today's date, one equipment item that is offered but not
 * chosen, and the short date format of the default locale. It then connects each field's change
 * signal to Changed. GeneralData reads the fields out, and SetGeneralData writes saved values back
 * the same way. SetOrganisations builds the name completer on its first call and only swaps its
 * list afterwards.
 */
#include "wizard/general_data_panel.h"

#include "common/clock.h"
#include "common/qt_text.h"
#include "requirement/building_inputs.h"
#include "ui_general_data_panel.h"

#include <QCompleter>
#include <QDate>
#include <QStringListModel>

GeneralDataPanel::GeneralDataPanel(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::GeneralDataPanel>()) {
    ui->setupUi(this);
    ui->Data->setDate(common::Today());
    ui->Oborud->addItem(common::ToQString(requirement::OborudItem));
    // Index -1 leaves no item chosen, and clearing the edit text keeps the field blank instead of
    // showing the item's text.
    ui->Oborud->setCurrentIndex(-1);
    ui->Oborud->clearEditText();
    ApplyLocale(QLocale());

    connect(ui->Data, &QDateEdit::dateChanged, this, &GeneralDataPanel::Changed);
    for (QLineEdit* field : {ui->Mesto, ui->MestoProverki, ui->ObjName, ui->NameOrg})
        connect(field, &QLineEdit::textChanged, this, &GeneralDataPanel::Changed);
    // Typing changes only the text, while choosing an item changes the index and usually the text
    // too, so one choice may emit Changed twice.
    connect(ui->Oborud, &QComboBox::currentTextChanged, this, &GeneralDataPanel::Changed);
    connect(ui->Oborud, &QComboBox::currentIndexChanged, this, &GeneralDataPanel::Changed);
}

GeneralDataPanel::~GeneralDataPanel() = default;

void GeneralDataPanel::ApplyLocale(const QLocale& locale) {
    ui->Data->setLocale(locale);
    ui->Data->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
}

common::GeneralData GeneralDataPanel::GeneralData() const {
    return {
        .date = common::DateOf(ui->Data->date()),
        .locality = ui->Mesto->text().toStdString(),
        .address = ui->MestoProverki->text().toStdString(),
        .objectName = ui->ObjName->text().toStdString(),
        .organisation = ui->NameOrg->text().toStdString(),
        .equipment = ui->Oborud->currentText().toStdString(),
    };
}

std::optional<int> GeneralDataPanel::EquipmentSelected() const {
    const int index = ui->Oborud->currentIndex();
    // An index of -1 means nothing was chosen from the list: the text was typed, or the field is
    // empty.
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

void GeneralDataPanel::SetGeneralData(const common::GeneralData& data,
                                      std::optional<int> equipmentSelected) {
    ui->Data->setDate(QDate(data.date.year, data.date.month, data.date.day));
    ui->Mesto->setText(common::ToQString(data.locality));
    ui->MestoProverki->setText(common::ToQString(data.address));
    ui->ObjName->setText(common::ToQString(data.objectName));
    ui->NameOrg->setText(common::ToQString(data.organisation));
    // The index goes first because choosing an item replaces the edit text. The saved text then
    // overwrites it, so an item edited after it was chosen comes back as edited.
    ui->Oborud->setCurrentIndex(equipmentSelected.value_or(-1));
    ui->Oborud->setEditText(common::ToQString(data.equipment));
}

QString GeneralDataPanel::Address() const {
    return ui->MestoProverki->text();
}

void GeneralDataPanel::SetOrganisations(const QStringList& organisations) {
    // The model and completer are made once and owned by the panel; later calls only replace the
    // strings.
    if (!organisationList_) {
        organisationList_ = new QStringListModel(this);
        auto* completer = new QCompleter(organisationList_, this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        // A name matches wherever the typed text appears in it, in any case.
        completer->setFilterMode(Qt::MatchContains);
        ui->NameOrg->setCompleter(completer);
    }
    organisationList_->setStringList(organisations);
}

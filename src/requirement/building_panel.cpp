/*
 * Connects the generated step-2 form to the requirement functions. The constructor paints the
 * scroll area and the sub-panels white, groups the type buttons, sets rules on the two numeric
 * inputs, fills the degree and category lists, and connects every input to Changed. State reads
 * every widget, hidden ones included, into a BuildingState. SetState writes one back in an order
 * that lets the degree refill the categories before the category itself is set. Parameters,
 * RefusedInputs and RefusalReasons pass State and the widget's decimal separator to the matching
 * requirement functions.
 */
#include "requirement/building_panel.h"

#include "common/locale_format.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "requirement/building_inputs.h"
#include "ui_building_panel.h"

#include <QButtonGroup>
#include <QLineEdit>

namespace {

// Accepts any range of string_view, such as the std::array item constants.
QStringList Items(auto&& texts) {
    QStringList items;
    for (const std::string_view text : texts)
        items << common::ToQString(text);
    return items;
}

void PaintWhite(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    // Without auto-fill, the palette's Window colour would not be drawn behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace

BuildingPanel::BuildingPanel(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::BuildingPanel>()) {
    ui->setupUi(this);

    PaintWhite(ui->ScrollBox1->viewport());
    PaintWhite(ui->ScrollBox1Contents);
    for (QFrame* panel :
         {ui->PanelType, ui->PanelStepen, ui->PanelEtazh, ui->PanelV, ui->PanelH, ui->PanelLkor,
          ui->PanelRukav, ui->PanelZal, ui->PanelStal, ui->PanelGorMat})
        PaintWhite(panel);

    // One group: a choice can be changed, never cleared.
    auto* types = types_ = new QButtonGroup(this);
    for (QRadioButton* type : {ui->Zhiloe, ui->Uprava, ui->Obshaga, ui->Administr, ui->Proisv}) {
        types->addButton(type);
        // toggled fires for the button being unchecked as well as the one being checked; the
        // isChecked test makes the update run once per change.
        connect(type, &QRadioButton::toggled, this, common::Guarded([this, type] {
                    if (type->isChecked())
                        Action1Execute();
                }));
    }

    ui->NumEtazh->SetRules(requirement::FloorsRules, 1);
    ui->V->SetRules(requirement::VolumeRules, 0);

    ui->stepogn->addItems(Items(requirement::DegreeItems));
    // Degree "I" at index 0, so a fresh panel matches BuildingState's default degree {"I", 0}.
    ui->stepogn->setCurrentIndex(0);
    // The category shows "А" at start without an item selected.
    ui->rategoriya->addItems(Items(requirement::CategoriesFirstGroup));
    ui->rategoriya->setCurrentIndex(-1);
    // Together with the index of -1, this matches BuildingState's default category {"А", none}.
    ui->rategoriya->setEditText(ui->rategoriya->itemText(0));
    connect(ui->stepogn, &QComboBox::currentIndexChanged, this,
            common::Guarded([this] { DegreeChanged(); }));
    // Typed degree text is handled the same way as a selection, so the panels and the category
    // list follow it too.
    connect(ui->stepogn, &CompletingCombo::TextEdited, this,
            common::Guarded([this] { DegreeChanged(); }));

    // Every input tells when it changed, so unsaved entries are noticed.
    const QList<QAbstractButton*> boxes{ui->Zhiloe,    ui->Uprava,    ui->Obshaga,  ui->Administr,
                                        ui->Proisv,    ui->H50,       ui->DlCor,    ui->Oborud38,
                                        ui->ZalLudOtd, ui->CheckBox6, ui->CheckBox4};
    for (QAbstractButton* box : boxes)
        connect(box, &QAbstractButton::toggled, this, &BuildingPanel::Changed);
    // Listens to the spin box's inner line edit, so every keystroke notifies, even ones that do
    // not yet form a number.
    for (const QAbstractSpinBox* spin : QList<QAbstractSpinBox*>{ui->NumEtazh, ui->V})
        connect(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
                &BuildingPanel::Changed);
    for (QComboBox* list : QList<QComboBox*>{ui->stepogn, ui->rategoriya}) {
        connect(list, &QComboBox::currentTextChanged, this, &BuildingPanel::Changed);
        // A single list change can emit both signals, so listeners may receive Changed more than
        // once for one edit.
        connect(list, &QComboBox::currentIndexChanged, this, &BuildingPanel::Changed);
    }

    // With no type chosen, every dependent sub-panel starts hidden; PanelType is not among them
    // and stays shown.
    UpdateParamPanels();
}

BuildingPanel::~BuildingPanel() = default;

requirement::BuildingState BuildingPanel::State() const {
    requirement::BuildingState s;
    s.type = TypeChosen();
    // The text and the value are both kept, so a text that is no number survives a round trip
    // through SetState.
    s.floors = {ui->NumEtazh->text().toStdString(), ui->NumEtazh->Value()};
    s.volume = {ui->V->text().toStdString(), ui->V->Value()};
    s.over50m = ui->H50->isChecked();
    s.longCorridor = ui->DlCor->isChecked();
    s.equipment38mm = ui->Oborud38->isChecked();
    s.crowdedHall = ui->ZalLudOtd->isChecked();
    s.steelFrame = ui->CheckBox6->isChecked();
    s.combustibleInsulation = ui->CheckBox4->isChecked();
    // currentIndex is -1 when the text was typed, and that becomes an empty selection.
    const int degree = ui->stepogn->currentIndex();
    s.degree = {ui->stepogn->currentText().toStdString(),
                degree >= 0 ? std::optional<int>(degree) : std::nullopt};
    const int category = ui->rategoriya->currentIndex();
    s.category = {ui->rategoriya->currentText().toStdString(),
                  category >= 0 ? std::optional<int>(category) : std::nullopt};
    // The list holds one of the two groups; its first item tells which.
    const QString first = ui->rategoriya->count() > 0 ? ui->rategoriya->itemText(0) : QString();
    s.categories = first.toStdString() == requirement::CategoriesSecondGroup[0]
                       ? requirement::CategoryList::Second
                       : requirement::CategoryList::First;
    return s;
}

void BuildingPanel::SetState(const requirement::BuildingState& s) {
    using requirement::BuildingType;
    // A choice cannot be cleared in an exclusive group; a new inspection has none.
    types_->setExclusive(false);
    const std::pair<QRadioButton*, BuildingType> types[] = {
        {ui->Zhiloe, BuildingType::Zhiloe},
        {ui->Uprava, BuildingType::Uprava},
        {ui->Obshaga, BuildingType::Obshaga},
        {ui->Administr, BuildingType::Administr},
        {ui->Proisv, BuildingType::Proisv}};
    // Each setChecked can fire toggled, so Action1Execute and Changed already run here, while the
    // state is only half applied.
    for (const auto& [button, type] : types)
        button->setChecked(type == s.type);
    types_->setExclusive(true);

    ui->NumEtazh->SetState(common::ToQString(s.floors.text), s.floors.value);
    ui->V->SetState(common::ToQString(s.volume.text), s.volume.value);
    ui->H50->setChecked(s.over50m);
    ui->DlCor->setChecked(s.longCorridor);
    ui->Oborud38->setChecked(s.equipment38mm);
    ui->ZalLudOtd->setChecked(s.crowdedHall);
    ui->CheckBox6->setChecked(s.steelFrame);
    ui->CheckBox4->setChecked(s.combustibleInsulation);

    // The degree first: selecting it refills the categories, which are set after it.
    ui->stepogn->setCurrentIndex(s.degree.selected.value_or(-1));
    // Restores typed text that selected no item; for a selected item it is that item's text.
    ui->stepogn->setEditText(common::ToQString(s.degree.text));
    // Replaces whatever the degree change loaded with the list the state recorded, which may
    // differ when a typed degree refilled nothing.
    ui->rategoriya->Refill(Items(s.categories == requirement::CategoryList::Second
                                     ? requirement::CategoriesSecondGroup
                                     : requirement::CategoriesFirstGroup));
    ui->rategoriya->setCurrentIndex(s.category.selected.value_or(-1));
    ui->rategoriya->setEditText(common::ToQString(s.category.text));
    // Run last, because the panel updates fired by the toggles above saw an incomplete state.
    UpdateParamPanels();
}

void BuildingPanel::Action1Execute() {
    UpdateParamPanels();
}

void BuildingPanel::DegreeChanged() {
    stepognChange();
    UpdateParamPanels();
}

void BuildingPanel::stepognChange() {
    const auto items =
        requirement::CategoryItemsForDegree(requirement::DegreeAt(ui->stepogn->currentIndex()));
    // When the index maps to no degree group, the list and its current text are left unchanged.
    if (items)
        ui->rategoriya->Refill(Items(*items));
}

requirement::BuildingType BuildingPanel::TypeChosen() const {
    using requirement::BuildingType;
    // The first checked button in this order wins; with none checked, the type is None.
    return ui->Zhiloe->isChecked()      ? BuildingType::Zhiloe
           : ui->Uprava->isChecked()    ? BuildingType::Uprava
           : ui->Obshaga->isChecked()   ? BuildingType::Obshaga
           : ui->Administr->isChecked() ? BuildingType::Administr
           : ui->Proisv->isChecked()    ? BuildingType::Proisv
                                        : BuildingType::None;
}

requirement::BuildingParameters BuildingPanel::Parameters() const {
    return requirement::ParametersOf(State(), common::DecimalSeparator(*this));
}

std::vector<std::string> BuildingPanel::RefusedInputs() const {
    return requirement::RefusedInputs(State(), common::DecimalSeparator(*this));
}

std::vector<std::string> BuildingPanel::RefusalReasons() const {
    return requirement::RefusalReasons(State(), common::DecimalSeparator(*this));
}

void BuildingPanel::UpdateParamPanels() {
    const requirement::ParamPanels v = requirement::VisibleParamPanels(
        TypeChosen(), requirement::DegreeAt(ui->stepogn->currentIndex()));
    ui->PanelStepen->setVisible(v.PanelStepen);
    ui->PanelEtazh->setVisible(v.PanelEtazh);
    ui->PanelV->setVisible(v.PanelV);
    ui->PanelH->setVisible(v.PanelH);
    ui->PanelLkor->setVisible(v.PanelLkor);
    ui->PanelRukav->setVisible(v.PanelRukav);
    ui->PanelZal->setVisible(v.PanelZal);
    ui->PanelStal->setVisible(v.PanelStal);
    ui->PanelGorMat->setVisible(v.PanelGorMat);
}

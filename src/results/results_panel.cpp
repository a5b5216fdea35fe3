/*
 * Hosts the results grid with its diameter field, two switches and row buttons, and turns their
 * signals into ResultsModel calls. The diameter text goes through DnasChange, the switches through
 * Action2Execute as a pair, and the row buttons and the grid's own row keys through AppendRow and
 * RemoveLastRow. Every model change, diameter edit and switch toggle is also re-emitted as
 * Changed. FitToFont sizes labels to their text and pushes the controls after them right or down
 * from the form's positions, which the constructor records before anything moves. The decimal
 * separator follows the widget's locale.
 */
#include "results/results_panel.h"

#include "common/icons.h"
#include "common/locale_format.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "results/nozzle.h"
#include "results/results_model.h"
#include "results/results_view.h"
#include "ui_results_panel.h"

#include <QEvent>
#include <algorithm>

namespace {

// The room left between a label and the control it names.
constexpr int LabelGap = 4;
// Between "мм" and the number of jets, which belong to different things.
constexpr int JetCountGap = 20;

} // namespace

ResultsPanel::ResultsPanel(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::ResultsPanel>()), model_(new ResultsModel(this)) {
    ui->setupUi(this);
    // FitToFont moves the controls only as far as the font needs, from where the form has them.
    dnasLeft_ = ui->Dnas->x();
    label8Left_ = ui->Label8->x();
    jetCountLeft_ = ui->JetCountLabel->x();
    label9Top_ = ui->Label9->y();
    // The form's gap between the caption's bottom and Label9's top. geometry().bottom() is
    // inclusive, hence the - 1. Example: a caption ending at 100 with Label9 at 110 gives 9.
    captionGap_ = label9Top_ - ui->Label19->geometry().bottom() - 1;
    switchWidth_ = ui->CheckBox8->width();
    // The model was built with ','; if this widget's locale uses another separator, the rows are
    // re-judged here.
    model_->SetSeparator(common::DecimalSeparator(*this));
    ui->SG->setModel(model_);
    ui->SpeedButton1->setIcon(common::CommandIcon(QStringLiteral("add_row")));
    ui->SpeedButton2->setIcon(common::CommandIcon(QStringLiteral("remove_row")));
    // The remove button starts enabled only when the grid has a row it may remove;
    // DataRowCountChanged keeps it that way afterwards.
    ui->SpeedButton2->setEnabled(results::CanRemoveRow(model_->Grid()));

    connect(ui->Dnas, &DiameterSpinBox::TextChanged, this,
            common::Guarded([this] { DnasChange(); }));
    // Either switch sends both states together.
    connect(ui->CheckBox8, &QCheckBox::toggled, this,
            common::Guarded([this] { Action2Execute(); }));
    connect(ui->CheckBox7, &QCheckBox::toggled, this,
            common::Guarded([this] { Action2Execute(); }));
    connect(ui->SpeedButton1, &QToolButton::clicked, this,
            common::Guarded([this] { SpeedButton1Click(); }));
    connect(ui->SpeedButton2, &QToolButton::clicked, this,
            common::Guarded([this] { SpeedButton2Click(); }));
    // The grid's own keys do what the buttons beside it do, with their rules.
    connect(ui->SG, &ResultsView::AppendRowPressed, this,
            common::Guarded([this] { SpeedButton1Click(); }));
    connect(ui->SG, &ResultsView::RemoveRowPressed, this, common::Guarded([this] {
                // Checks the button's enabled state, so the key cannot remove a row the button
                // would refuse.
                if (ui->SpeedButton2->isEnabled())
                    SpeedButton2Click();
            }));
    connect(model_, &ResultsModel::DataRowCountChanged, this,
            [this] { ui->SpeedButton2->setEnabled(results::CanRemoveRow(model_->Grid())); });
    // These are connected after the handlers above, and Qt calls slots in connection order, so a
    // toggle or diameter edit reaches the model before Changed fires. A single paste can emit
    // several model signals, and with them several Changed.
    connect(model_, &QAbstractItemModel::dataChanged, this, &ResultsPanel::Changed);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ResultsPanel::Changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &ResultsPanel::Changed);
    connect(model_, &QAbstractItemModel::modelReset, this, &ResultsPanel::Changed);
    connect(ui->Dnas, &DiameterSpinBox::TextChanged, this, &ResultsPanel::Changed);
    connect(ui->CheckBox8, &QCheckBox::toggled, this, &ResultsPanel::Changed);
    connect(ui->CheckBox7, &QCheckBox::toggled, this, &ResultsPanel::Changed);
    // Lays out once for the form's font; changeEvent repeats this on every font change.
    FitToFont();
}

ResultsPanel::~ResultsPanel() = default;

const requirement::Requirement& ResultsPanel::Requirement() const {
    return model_->Requirement();
}

void ResultsPanel::SetRequirement(const requirement::Requirement& requirement) {
    model_->SetRequirement(requirement);
}

void ResultsPanel::Prepare(std::int32_t JetCount, double JetFlow) {
    // The separator is refreshed first, so the grid is sized and judged with the current locale's
    // separator in a single pass.
    model_->SetSeparator(common::DecimalSeparator(*this));
    model_->Prepare({JetCount, JetFlow});
    ShowRequiredFlow();
}

// The required flow above the grid, once the rules have determined it.
void ResultsPanel::ShowRequiredFlow() {
    const requirement::Requirement& figures = model_->Requirement();
    // Both captions stay empty until the requirement is determined. Any new text can change the
    // labels' sizes, so FitToFont follows.
    ui->Label19->setText(figures.Determined()
                             ? common::ToQString(results::RequiredFlowCaption(
                                   figures.JetFlow, common::DecimalSeparator(*this)))
                             : QString());
    ui->JetCountLabel->setText(figures.Determined()
                                   ? common::ToQString(results::JetCountCaption(figures.JetCount))
                                   : QString());
    FitToFont();
}

const results::ResultsGrid& ResultsPanel::Grid() const {
    return model_->Grid();
}

QString ResultsPanel::DnasText() const {
    return ui->Dnas->Text();
}

bool ResultsPanel::AutoFlow() const {
    return ui->CheckBox8->isChecked();
}

bool ResultsPanel::AutoCompliance() const {
    return ui->CheckBox7->isChecked();
}

void ResultsPanel::SetState(const results::ResultsGrid& grid,
                            const requirement::Requirement& requirement, const QString& Dnas,
                            bool autoFlow, bool autoCompliance) {
    // The switches and the diameter first, so the saved rows are brought up to date once.
    ui->CheckBox8->setChecked(autoFlow);
    ui->CheckBox7->setChecked(autoCompliance);
    ui->Dnas->SetText(Dnas);
    // The separator is set before Restore for the same reason as the switches.
    model_->SetSeparator(common::DecimalSeparator(*this));
    model_->Restore(grid, requirement);
    ShowRequiredFlow();
}

results::RowRules ResultsPanel::Rules() const {
    return model_->Rules();
}

void ResultsPanel::FocusCell(int row, int column) {
    // row counts data rows from 1, as the grid does, so row 1 is model row 0; an index outside the
    // model is ignored.
    const QModelIndex cell = model_->index(row - 1, column);
    if (!cell.isValid())
        return;
    ui->SG->setFocus(Qt::OtherFocusReason);
    ui->SG->setCurrentIndex(cell);
    ui->SG->scrollTo(cell);
}

void ResultsPanel::FocusDiameter() {
    ui->Dnas->setFocus(Qt::OtherFocusReason);
}

void ResultsPanel::DnasChange() {
    // The outcome either carries a replacement text for the field or a diameter, possibly empty,
    // for the model.
    const results::DiameterOutcome outcome =
        results::ExamineDiameterText(ui->Dnas->Text().toStdString());
    if (outcome.text) {
        // The new text comes back here and brings the rows up to date.
        ui->Dnas->SetText(common::ToQString(*outcome.text));
        return;
    }
    // An empty optional is passed on as is, and every row is re-judged without a diameter.
    model_->SetDiameter(outcome.diameter);
}

void ResultsPanel::SpeedButton1Click() {
    model_->AppendRow();
}

void ResultsPanel::SpeedButton2Click() {
    model_->RemoveLastRow();
}

void ResultsPanel::Action2Execute() {
    // Both switches are read here, so a toggle of either passes the current pair.
    model_->SetSwitches(ui->CheckBox8->isChecked(), ui->CheckBox7->isChecked());
}

void ResultsPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        common::FollowWindowLocale(*this);
        // A locale change can change the decimal separator; SetSeparator re-judges the rows only
        // when it does.
        model_->SetSeparator(common::DecimalSeparator(*this));
    }
    if (event->type() == QEvent::FontChange)
        FitToFont();
}

// The form's positions were laid out for a narrower font than many desktops have: labels
// take their text's size and push their neighbours right or down, so nothing is clipped and
// nothing overlaps.
void ResultsPanel::FitToFont() {
    // Only these five labels take their hint size; Label19 is sized by height-for-width below.
    for (QLabel* label : {ui->Label4, ui->Label7, ui->Label8, ui->Label9, ui->JetCountLabel})
        label->resize(label->sizeHint());

    // Each control sits right of the label before it, but never left of where the form put it.
    // Example: a field placed at x 120 after a label ending at 118 moves to 118 + 1 + 4 = 123.
    ui->Dnas->move(std::max(dnasLeft_, ui->Label7->geometry().right() + 1 + LabelGap),
                   ui->Dnas->y());
    // Label8 follows the diameter field in the same way, with a fixed 7-pixel gap.
    ui->Label8->move(std::max(label8Left_, ui->Dnas->geometry().right() + 1 + 7), ui->Label8->y());
    // The nozzle row's only free room: Label19 below takes the panel's width.
    ui->JetCountLabel->move(
        std::max(jetCountLeft_, ui->Label8->geometry().right() + 1 + JetCountGap), ui->Label8->y());

    const int captionWidth = ui->Bevel2->width();
    // The caption keeps the bevel's width and grows as tall as its wrapped text needs there.
    ui->Label19->resize(captionWidth, ui->Label19->heightForWidth(captionWidth));
    // Label9 goes no higher than its form position, and otherwise sits the form's gap below the
    // caption's new bottom.
    const int label9Top =
        std::max(label9Top_, ui->Label19->y() + ui->Label19->height() + captionGap_);
    // shift is measured from Label9's current place, so repeated calls do not move things twice.
    // It is negative when the caption shrinks, which moves the row back toward the form's place.
    const int shift = label9Top - ui->Label9->y();
    if (shift != 0) {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 ui->Label9, ui->CheckBox8, ui->CheckBox7, ui->SpeedButton1, ui->SpeedButton2})
            widget->move(widget->x(), widget->y() + shift);
        // The grid's top moves with the row above it while its bottom stays put, so its height
        // changes by the same shift.
        ui->SG->setGeometry(ui->SG->x(), ui->SG->y() + shift, ui->SG->width(),
                            ui->SG->height() - shift);
    }
    for (QCheckBox* box : {ui->CheckBox8, ui->CheckBox7})
        box->resize(std::max(switchWidth_, box->sizeHint().width()), box->height());
}

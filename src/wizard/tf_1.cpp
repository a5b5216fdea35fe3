#include "wizard/tf_1.h"

#include "common/icons.h"
#include "common/link_label.h"
#include "common/locale_format.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "journal/journal_access.h"
#include "requirement/building_panel.h"
#include "results/conclusion.h"
#include "results/conclusion_panel.h"
#include "results/results_panel.h"
#include "ui_tf_1.h"
#include "wizard/application.h"
#include "wizard/general_data_panel.h"
#include "wizard/maker.h"
#include "wizard/tf_about.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

namespace {

// The focusable controls inside a panel, in the panel's own tab order.
QList<QWidget*> TabStopsOf(QWidget* panel) {
    QList<QWidget*> stops;
    for (QWidget* w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    }
    return stops;
}

} // namespace

TF_1::TF_1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TF_1>()),
      urlOpener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      documentOpener_([this](const QString& path, protocol::OpenVerdict verdict) {
          protocol::OpenOnDesktop(path, this, std::move(verdict));
      }) {
    ui->setupUi(this);
    // Panel1, ButtonForward, ButtonBack, Button3, Panel3, Panel2, Panel4, Button1: hidden panels
    // and disabled buttons are skipped by Tab.
    QList<QWidget*> order = TabStopsOf(ui->Panel1);
    order << ui->ButtonForward << ui->ButtonBack << ui->Button3;
    order << TabStopsOf(ui->Panel3) << TabStopsOf(ui->Panel2) << TabStopsOf(ui->Panel4);
    order << ui->Button1;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    ui->Image1->setPixmap(wizard::FireCockPicture());

    connect(ui->Label2, &LinkLabel::Clicked, this, common::Guarded([this] { Label2Click(); }));

    connect(ui->ButtonForward, &QPushButton::clicked, this,
            common::Guarded([this] { ButtonForwardClick(); }));
    connect(ui->ButtonBack, &QPushButton::clicked, this,
            common::Guarded([this] { ButtonBackClick(); }));
    connect(ui->Button3, &QPushButton::clicked, this, common::Guarded([this] { Button3Click(); }));
    connect(ui->Button1, &QPushButton::clicked, this, common::Guarded([this] { Button1Click(); }));
    ui->Panel4->SetComposer([this] { return BuildConclusion(); });
    FormCreate();
    SetUpCommands();
    connect(this, &TF_1::ProtocolWritten, this, [this] {
        OfferOrganisations();
        TellJournalSetAside();
    });
}

TF_1::~TF_1() = default;

std::int32_t TF_1::JetCount() const {
    return ui->Panel3->Requirement().JetCount;
}

double TF_1::JetFlow() const {
    return ui->Panel3->Requirement().JetFlow;
}

GeneralDataPanel* TF_1::Panel1() const {
    return ui->Panel1;
}
BuildingPanel* TF_1::Panel2() const {
    return ui->Panel2;
}
ResultsPanel* TF_1::Panel3() const {
    return ui->Panel3;
}
ConclusionPanel* TF_1::Panel4() const {
    return ui->Panel4;
}

void TF_1::SetJournal(journal::JournalAccess* journal) {
    journal_ = journal;
    OfferOrganisations();
    TellJournalSetAside();
}

void TF_1::TellJournalSetAside() {
    if (!journal_)
        return;
    const std::string notice = journal_->TakeSetAsideNotice();
    if (!notice.empty())
        common::ShowWarning(this, common::ToQString(notice));
}

// Step 1 offers the organisations of earlier inspections; without a journal, none.
void TF_1::OfferOrganisations() {
    QStringList organisations;
    journal::Journal* journal = journal_ ? journal_->Get() : nullptr;
    if (journal) {
        common::RunGuarded([&] {
            for (const std::string& organisation : journal->Organisations())
                organisations << common::ToQString(organisation);
        });
    }
    ui->Panel1->SetOrganisations(organisations);
}

void TF_1::SetAboutWindow(Tf_about* window) {
    aboutWindow_ = window;
    if (window)
        connect(window, &Tf_about::AddressClicked, this,
                common::Guarded([this] { Label2Click(); }));
}

// The four panels share one place, the window its fixed size: both stand in the form.
void TF_1::FormCreate() {
    ApplyLocale();
}

// The inspection commands: actions of the form with their shortcuts, shown by the picture
// buttons under the sign; and the session, which every change of an entry reaches.
void TF_1::SetUpCommands() {
    session_ = new InspectionSession(
        this, {.current = [this] { return CurrentInspection(); },
               .show = [this](const inspection::Inspection& x) { ShowInspection(x); }});
    const std::pair<QAction*, const char*> pictures[] = {{ui->actionSave, "save"},
                                                         {ui->actionSaveAs, "save_as"},
                                                         {ui->actionOpen, "open"},
                                                         {ui->actionNew, "new"},
                                                         {ui->actionJournal, "journal"}};
    for (const auto& [action, picture] : pictures)
        action->setIcon(common::CommandIcon(QString::fromLatin1(picture)));
    const std::pair<QToolButton*, QAction*> buttons[] = {{ui->SaveButton, ui->actionSave},
                                                         {ui->SaveAsButton, ui->actionSaveAs},
                                                         {ui->OpenButton, ui->actionOpen},
                                                         {ui->NewButton, ui->actionNew},
                                                         {ui->JournalButton, ui->actionJournal}};
    for (const auto& [button, action] : buttons) {
        button->setDefaultAction(action);
        // A picture button: the command's name is its hint and what a screen reader says.
        button->setAccessibleName(action->text());
        button->setText({});
    }
    connect(ui->actionSave, &QAction::triggered, this,
            common::Guarded([this] { session_->Save(); }));
    connect(ui->actionSaveAs, &QAction::triggered, this,
            common::Guarded([this] { session_->SaveAs(); }));
    connect(ui->actionOpen, &QAction::triggered, this,
            common::Guarded([this] { session_->Open(); }));
    connect(ui->actionNew, &QAction::triggered, this, common::Guarded([this] { session_->New(); }));
    connect(ui->actionJournal, &QAction::triggered, this,
            common::Guarded([this] { ShowJournal(); }));

    const auto changed = [this] { session_->EntriesChanged(); };
    connect(ui->Panel1, &GeneralDataPanel::Changed, this, changed);
    connect(ui->Panel2, &BuildingPanel::Changed, this, changed);
    connect(ui->Panel3, &ResultsPanel::Changed, this, changed);
    connect(ui->Panel4, &ConclusionPanel::Changed, this, changed);
    // The requirement changes with no input changing.
    connect(ui->ButtonForward, &QPushButton::clicked, this, changed);
}

inspection::Inspection TF_1::CurrentInspection() const {
    inspection::Inspection x;
    x.step = CurrentStep();
    x.general = ui->Panel1->GeneralData();
    x.equipmentSelected = ui->Panel1->EquipmentSelected();
    x.building = ui->Panel2->State();
    x.requirement = ui->Panel3->Requirement();
    x.grid = ui->Panel3->Grid();
    x.nozzle = ui->Panel3->DnasText().toStdString();
    x.autoFlow = ui->Panel3->AutoFlow();
    x.autoCompliance = ui->Panel3->AutoCompliance();
    x.conclusion = ui->Panel4->Conclusion().toStdString();
    x.conclusionBasis = ui->Panel4->Basis().toStdString();
    x.id = inspectionId_;
    return x;
}

void TF_1::ShowInspection(const inspection::Inspection& x) {
    // Checked before anything changes: a value the window cannot show leaves it as it was.
    if (const auto problem = inspection::ProblemOf(x))
        throw std::invalid_argument(*problem);
    ui->Panel1->SetGeneralData(x.general, x.equipmentSelected);
    ui->Panel2->SetState(x.building);
    ui->Panel3->SetState(x.grid, x.requirement, common::ToQString(x.nozzle), x.autoFlow,
                         x.autoCompliance);
    ui->Panel4->SetConclusion(common::ToQString(x.conclusion));
    ui->Panel4->SetBasis(common::ToQString(x.conclusionBasis));
    ui->Panel4->Refresh();
    inspectionId_ = x.id;
    ShowStep(x.step);
    // A new or opened inspection is entered from its first field, never from "Выход" or
    // "О программе", where the focus would land once its panel hid the focused control.
    FocusFirstInput();
}

void TF_1::FocusFirstInput() {
    for (QWidget* control : TabStopsOf(PanelOf(step_))) {
        if (!control->isVisibleTo(this) || !control->isEnabled())
            continue;
        // In a group of radio buttons Tab lands on the chosen one.
        if (auto* radio = qobject_cast<QRadioButton*>(control); radio && radio->autoExclusive()) {
            for (QRadioButton* sibling :
                 radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (sibling->isChecked() && sibling->isVisibleTo(this))
                    control = sibling;
        }
        control->setFocus(Qt::TabFocusReason);
        return;
    }
    ui->ButtonForward->setFocus(Qt::OtherFocusReason);
}

void TF_1::CalcRequirement() {
    ui->Panel3->SetRequirement(
        requirement::CalcRequirement(ui->Panel2->Parameters(), ui->Panel3->Requirement()));
}

void TF_1::PrepareResultsGrid() {
    ui->Panel3->Prepare(JetCount(), JetFlow());
}

QString TF_1::BuildConclusion() const {
    return common::ToQString(
        results::BuildConclusion(ui->Panel3->Grid(), ui->Panel1->Address().toStdString()));
}

void TF_1::ButtonForwardClick() {
    Navigate(inspection::Press::Forward);
}

void TF_1::ButtonBackClick() {
    Navigate(inspection::Press::Back);
}

// The step changes only after the transition's operation has run, so one that fails leaves
// the wizard where it was; the new panel is shown before the old one is hidden.
void TF_1::Navigate(inspection::Press press) {
    // The rules run only on inputs they take: a refused input keeps the figures as they were.
    bool accepted = true;
    if (inspection::ComputesRequirement(step_, press)) {
        accepted = ui->Panel2->RefusedInputs().empty();
        if (accepted)
            CalcRequirement();
    }
    const inspection::Transition transition =
        inspection::Transit(step_, press, accepted && ui->Panel3->Requirement().Determined());
    if (transition.refusal) {
        QStringList reasons;
        for (const std::string& reason : ui->Panel2->RefusalReasons())
            reasons << common::ToQString(reason);
        common::ShowRefusal(this, reasons.join(QLatin1Char('\n')));
        return;
    }
    switch (transition.operation) {
    case inspection::Operation::None:
        break;
    case inspection::Operation::PrepareResultsGrid:
        PrepareResultsGrid();
        break;
    case inspection::Operation::BuildConclusion:
        ui->Panel4->Compose();
        break;
    case inspection::Operation::GenerateProtocol:
        if (!ProtocolMayBeWritten())
            return;
        GenerateProtocol();
        break;
    }
    QWidget* from = PanelOf(step_);
    QWidget* to = PanelOf(transition.next);
    step_ = transition.next;
    if (to != from) {
        to->show();
        from->hide();
    }
    ui->ButtonForward->setText(common::ToQString(transition.forwardCaption));
    // Disabled under the focus, the back button would pass it on to "Выход", and the next
    // Enter would end the program with everything typed: forward is where the user goes.
    if (!transition.backEnabled && ui->ButtonBack->isEnabled())
        ui->ButtonForward->setFocus(Qt::OtherFocusReason);
    ui->ButtonBack->setEnabled(transition.backEnabled);
}

// The step as the wizard leaves it after a transition to it: its panel alone, and the buttons
// as the core decides them for the step.
void TF_1::ShowStep(inspection::WizardStep step) {
    step_ = step;
    PanelOf(step)->show();
    for (const auto other : {inspection::WizardStep::GeneralData, inspection::WizardStep::Building,
                             inspection::WizardStep::Results, inspection::WizardStep::Conclusion})
        if (other != step)
            PanelOf(other)->hide();
    const inspection::StepButtons buttons = inspection::ButtonsOf(step);
    ui->ButtonBack->setEnabled(buttons.backEnabled);
    ui->ButtonForward->setText(common::ToQString(buttons.forwardCaption));
}

QWidget* TF_1::PanelOf(inspection::WizardStep step) const {
    switch (step) {
    case inspection::WizardStep::GeneralData:
        return ui->Panel1;
    case inspection::WizardStep::Building:
        return ui->Panel2;
    case inspection::WizardStep::Results:
        return ui->Panel3;
    case inspection::WizardStep::Conclusion:
        return ui->Panel4;
    }
    return ui->Panel1;
}

void TF_1::Button3Click() {
    close();
}

void TF_1::Button1Click() {
    if (aboutWindow_)
        aboutWindow_->exec();
}

void TF_1::Label2Click() {
    // A failure to open the site is not reported.
    if (urlOpener_)
        urlOpener_(QUrl(common::ToQString(wizard::MakerAddress)));
}

void TF_1::ApplyLocale() {
    ui->Panel1->ApplyLocale(locale());
}

void TF_1::closeEvent(QCloseEvent* event) {
    bool leave = false;
    common::RunGuarded([&] { leave = session_->MayLeave(); });
    if (!leave) {
        event->ignore();
        return;
    }
    session_->Finish(); // a clean exit leaves no recovery file
    QWidget::closeEvent(event);
}

void TF_1::changeEvent(QEvent* event) {
    // The regional settings are read again when the system announces a change.
    if (event->type() == QEvent::LocaleChange && !testAttribute(Qt::WA_SetLocale)) {
        QLocale::setDefault(QLocale::system());
        common::FollowWindowLocale(*this);
        ApplyLocale();
    }
    QWidget::changeEvent(event);
}

void TF_1::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        // Centred on the desktop, all screens together, at its first showing only.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->virtualGeometry();
            const QSize frame = frameGeometry().size();
            move(desktop.center() - QPoint(frame.width() / 2, frame.height() / 2));
        }
    }
    QWidget::showEvent(event);
}

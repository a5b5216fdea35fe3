#pragma once

#include "requirement/building_state.h"
#include "requirement/requirement.h"

#include <QFrame>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;

namespace Ui {
class BuildingPanel;
}

// Step 2: the building's parameters.
class BuildingPanel : public QFrame {
    Q_OBJECT

public:
    explicit BuildingPanel(QWidget* parent = nullptr);
    ~BuildingPanel() override;

    // What the building-code rules read from the inputs, as they stand.
    requirement::BuildingParameters Parameters() const;
    // The inputs the rules cannot take as they stand, and why forward is refused: a sentence
    // each (see requirement::RefusedInputs and RefusalReasons).
    std::vector<std::string> RefusedInputs() const;
    std::vector<std::string> RefusalReasons() const;

    // Every input as it stands, hidden ones too, and back.
    requirement::BuildingState State() const;
    void SetState(const requirement::BuildingState& state);

signals:
    // Any input changed, by the user or by SetState.
    void Changed();

private:
    requirement::BuildingType TypeChosen() const;
    // Shows the sub-panels that matter for the chosen type and degree.
    void UpdateParamPanels();
    // Refills the category list after the degree changed.
    void stepognChange();
    void Action1Execute();
    void DegreeChanged();

    std::unique_ptr<Ui::BuildingPanel> ui;
    QButtonGroup* types_ = nullptr;
};

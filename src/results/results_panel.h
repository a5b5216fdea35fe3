#pragma once

#include "requirement/requirement.h"
#include "results/results_grid.h"

#include <QFrame>
#include <memory>

namespace Ui {
class ResultsPanel;
}

class ResultsModel;

// Step 3: the required flow, the nozzle diameter and the grid of tested fire cocks.
class ResultsPanel : public QFrame {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget* parent = nullptr);
    ~ResultsPanel() override;

    // The figures of the last CalcRequirement, which the grid's rows are judged against.
    const requirement::Requirement& Requirement() const;
    void SetRequirement(const requirement::Requirement& requirement);
    // Takes the figures, sizes the grid to JetCount rows and states the required flow.
    void Prepare(std::int32_t JetCount, double JetFlow);

    // The grid as it stands; every row is up to date.
    const results::ResultsGrid& Grid() const;
    // The diameter text as the field shows it.
    QString DnasText() const;
    bool AutoFlow() const;
    bool AutoCompliance() const;
    // What every row is brought up to date with: the switches, the diameter, the separator, the
    // required flow.
    results::RowRules Rules() const;

    // Takes the inspector to a cell of the grid (a data row, a column) or to the diameter.
    void FocusCell(int row, int column);
    void FocusDiameter();
    // Shows a saved step 3 as it was, with the figures it was judged against.
    void SetState(const results::ResultsGrid& grid, const requirement::Requirement& requirement,
                  const QString& Dnas, bool autoFlow, bool autoCompliance);

signals:
    // Any entry changed: a cell, a row added or removed, the diameter or a switch.
    void Changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void DnasChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Action2Execute();
    void ShowRequiredFlow();
    void FitToFont();

    std::unique_ptr<Ui::ResultsPanel> ui;
    ResultsModel* model_ = nullptr;
    // Where the form puts the controls FitToFont moves, as the form has them.
    int dnasLeft_ = 0;
    int label8Left_ = 0;
    int jetCountLeft_ = 0;
    int label9Top_ = 0;
    int captionGap_ = 0; // between the required flow and "Авто"
    int switchWidth_ = 0;
};

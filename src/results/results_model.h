#pragma once

#include "requirement/requirement.h"
#include "results/cell_block.h"
#include "results/results_grid.h"

#include <QAbstractTableModel>

// The grid of tested fire cocks as a Qt model over the core grid: one model row per data row
// (the header row is the view's header), column 0 the painted sequence number. Every change
// brings the affected rows up to date through the core at once, so what the conclusion and
// the protocol read is never stale, whether a row is on screen or not.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const results::ResultsGrid& Grid() const { return grid_; }
    // What every row is brought up to date with.
    results::RowRules Rules() const;

    // The figures of the last CalcRequirement: the grid's rows and the flow each fire cock is
    // judged against; zero until the rules first determined them.
    const requirement::Requirement& Requirement() const { return requirement_; }
    void SetRequirement(const requirement::Requirement& requirement);

    // Takes the requirement and sizes the grid to its JetCount data rows (more where the user's
    // texts stand further down), judging every row once.
    void Prepare(const requirement::Requirement& requirement);
    void AppendRow();
    void RemoveLastRow();
    // Shows a saved grid, judged against the saved requirement.
    void Restore(const results::ResultsGrid& grid, const requirement::Requirement& requirement);

    // What the keyboard does to a block of cells, between model rows and columns both
    // included. Pasted and cleared texts are the user's, as typed; a paste adds the rows its
    // block needs below the last one.
    results::CellBlock Copy(int top, int left, int bottom, int right) const;
    void Paste(int top, int left, const results::CellBlock& block);
    void Clear(int top, int left, int bottom, int right);

    // Each brings every row up to date that the change affects.
    void SetDiameter(std::optional<int> diameter);
    void SetSwitches(bool autoFlow, bool autoCompliance);
    void SetSeparator(char separator);

signals:
    void DataRowCountChanged(int dataRows);

private:
    static int GridRow(int modelRow) { return modelRow + 1; }
    void UpdateEveryRow();
    void EmitRowsChanged(const std::vector<int>& gridRows);
    void EmitCellsChanged(int top, int rows);

    results::ResultsGrid grid_;
    requirement::Requirement requirement_;
    std::optional<int> diameter_;
    bool autoFlow_ = true;
    bool autoCompliance_ = true;
    char separator_ = ',';
};

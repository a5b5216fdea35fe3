#pragma once

#include <QFrame>
#include <functional>
#include <memory>

namespace Ui {
class ConclusionPanel;
}

// Step 4: the conclusions and recommendations, freely editable. The panel keeps the conclusion
// as last composed (its basis): the memo is edited where it differs from it, and an edited memo
// keeps the inspector's words when the conclusion is composed again; when composing now would
// differ from the basis, a notice says so and "Составить заново" puts the new composition in,
// undoably.
class ConclusionPanel : public QFrame {
    Q_OBJECT

public:
    explicit ConclusionPanel(QWidget* parent = nullptr);
    ~ConclusionPanel() override;

    void SetConclusion(const QString& text); // replaces the memo's whole text
    QString Conclusion() const;              // the memo's text, lines separated by "\n"
    void SetBasis(const QString& basis);
    QString Basis() const { return basis_; }

    // What composing now gives (the grid and the address as they stand).
    void SetComposer(std::function<QString()> composer) { composer_ = std::move(composer); }
    // The way from step 3: an unedited memo takes the composition, an edited one stays.
    void Compose();
    // Looks again whether the memo is edited and whether the basis is stale.
    void Refresh();

    // Whether the memo differs from the basis.
    bool Edited() const;

    void FocusMemo();

signals:
    void Changed();

private:
    void ComposeAgain();
    void ShowState();

    std::unique_ptr<Ui::ConclusionPanel> ui;
    QString basis_;
    std::function<QString()> composer_;
    bool stale_ = false;
};

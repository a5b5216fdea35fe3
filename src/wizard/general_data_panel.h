#pragma once

#include "common/general_data.h"

#include <QFrame>
#include <QStringList>
#include <memory>
#include <optional>

class QStringListModel;

namespace Ui {
class GeneralDataPanel;
}

// Step 1: the general data of the inspection.
class GeneralDataPanel : public QFrame {
    Q_OBJECT

public:
    explicit GeneralDataPanel(QWidget* parent = nullptr);
    ~GeneralDataPanel() override;

    // The six fields as the protocol prints them.
    common::GeneralData GeneralData() const;
    // The address of the inspection (MestoProverki), as typed.
    QString Address() const;

    // The inspection date shows in the locale's short date format.
    void ApplyLocale(const QLocale& locale);

    // The equipment item selected, none when the text was typed.
    std::optional<int> EquipmentSelected() const;
    // Shows saved entries as they were.
    void SetGeneralData(const common::GeneralData& data, std::optional<int> equipmentSelected);

    // The organisations of earlier inspections, offered in a pop-up list as the name is typed;
    // nothing is filled in unasked.
    void SetOrganisations(const QStringList& organisations);

signals:
    // Any field changed, by the user or by SetGeneralData.
    void Changed();

private:
    std::unique_ptr<Ui::GeneralDataPanel> ui;
    QStringListModel* organisationList_ = nullptr;
};

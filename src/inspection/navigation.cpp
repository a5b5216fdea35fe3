/*
 * Maps a wizard step and a button press to the next step, the operation the main window runs and
 * the button states there. At builds every Transition from the step it lands on, so the buttons
 * always match that step. Going forward from step 2 depends on `determined`; every other case is
 * fixed.
 */
#include "inspection/navigation.h"

namespace inspection {
namespace {

// The buttons follow the step alone.
Transition At(WizardStep step, Operation operation = Operation::None, bool refusal = false) {
    const StepButtons buttons = ButtonsOf(step);
    return {
        .next = step,
        .operation = operation,
        .refusal = refusal,
        .forwardCaption = buttons.forwardCaption,
        .backEnabled = buttons.backEnabled,
    };
}

} // namespace

StepButtons ButtonsOf(WizardStep step) {
    return {.forwardCaption = step == WizardStep::Conclusion ? ReportCaption : ForwardCaption,
            .backEnabled = step != WizardStep::GeneralData};
}

bool ComputesRequirement(WizardStep from, Press press) {
    return from == WizardStep::Building && press == Press::Forward;
}

Transition Transit(WizardStep from, Press press, bool determined) {
    if (press == Press::Forward) {
        switch (from) {
        case WizardStep::GeneralData:
            return At(WizardStep::Building);
        case WizardStep::Building:
            // Without a determined requirement the wizard stays put. Forward from Building with
            // `determined` false gives next Building, operation None and refusal true.
            return determined ? At(WizardStep::Results, Operation::PrepareResultsGrid)
                              : At(WizardStep::Building, Operation::None, true);
        case WizardStep::Results:
            return At(WizardStep::Conclusion, Operation::BuildConclusion);
        case WizardStep::Conclusion:
            // Forward on step 4 stays on step 4 and only generates the protocol, so the report can
            // be made again.
            return At(WizardStep::Conclusion, Operation::GenerateProtocol);
        }
    }
    // Back moves one step down; both step 1 and step 2 lead to step 1.
    switch (from) {
    case WizardStep::GeneralData:
    case WizardStep::Building:
        return At(WizardStep::GeneralData);
    case WizardStep::Results:
        return At(WizardStep::Building);
    case WizardStep::Conclusion:
        return At(WizardStep::Results);
    }
    // Reached only for a step value outside the four enumerators, which then stays where it is.
    return At(from);
}

} // namespace inspection

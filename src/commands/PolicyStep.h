#pragma once

#include "GradingPolicyCommand.h"
#include "SheetStep.h"

// A change of the sheet's grading policy (Tools > Grading Policy): the policy
// and the state of its side file before and after, and the assignments whose
// 0s it turned into blanks, which undo fills with 0s again.
class PolicyStep : public SheetStep
{
public:
    PolicyStep(const QString& name, PolicyChange change, SheetDocument& document, SheetView& view);

    std::unique_ptr<SheetStep> renewed() override;

protected:
    void undoChange() override;
    void redoChange() override;
    qsizetype contentMemory(const SheetStep* previous) const override;

private:
    PolicyChange m_change;
};

/*
 * Picks the recalculation by whether a policy is given; the overload that returns figures goes
 * through the one that fills them, so both choose alike.
 */
#include "FiguresOf.h"

#include "GradeCalculation.h"
#include "PolicyCalculation.h"

void figuresOf(const GradeSheet& sheet, const GradingScale& scale,
               const std::optional<GradingPolicy>& policy, SheetFigures& figures)
{
    // Figures last filled under a policy may be reused without one, since recalcSheet resets
    // figures.policy.
    if (policy)
        recalcSheetUnderPolicy(sheet, scale, *policy, figures);
    else
        recalcSheet(sheet, scale, figures);
}

SheetFigures figuresOf(const GradeSheet& sheet, const GradingScale& scale,
                       const std::optional<GradingPolicy>& policy)
{
    SheetFigures figures;
    figuresOf(sheet, scale, policy, figures);
    return figures;
}

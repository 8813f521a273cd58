#pragma once

#include "GradeSheet.h"
#include "GradingPolicy.h"
#include "GradingScale.h"
#include "SheetFigures.h"

#include <optional>

// The figures the program shows for a sheet: under its grading policy when
// it has one, else the designed figures. The window, its commands, the
// reports and qlytool all work figures out through here, so that they
// never differ.
void figuresOf(const GradeSheet& sheet, const GradingScale& scale,
               const std::optional<GradingPolicy>& policy, SheetFigures& figures);

// The same, starting from fresh figures.
SheetFigures figuresOf(const GradeSheet& sheet, const GradingScale& scale,
                       const std::optional<GradingPolicy>& policy);

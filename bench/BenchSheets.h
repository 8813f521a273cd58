#pragma once

#include "GradeSheet.h"

#include <string>
#include <vector>

// The sheet sizes every benchmark runs on: students x assignments.
struct SheetSize
{
    int students;
    int assignments;
};
const std::vector<SheetSize>& benchSizes();
// The same number of assignments and a tenth of the students: a tenth of the
// cells in the same shape, against which growth is measured.
SheetSize tenthOf(const SheetSize& size);
// "1000x200": the size as benchmark names end.
std::string sizeName(const SheetSize& size);

// A sheet as the window leaves it: names in no order, mostly whole and real
// scores, some "E" and some number texts typed into the grid. The same size
// always gives the same sheet.
const GradeSheet& benchSheet(int students, int assignments);

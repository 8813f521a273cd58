#pragma once

struct CommandContext;

// The two chains of the Input Scores menu: every student's score on one
// assignment, or one student's score on every assignment. Each score is
// stored as it is answered; the sheet is refreshed once, when the chain ends
// or is cancelled.
void inputAssignmentScores(CommandContext& context);
void inputStudentScores(CommandContext& context);

#pragma once

#include <QString>

struct CommandContext;

// The settings entries of the Options menu. Only the title belongs to the
// sheet (and marks it as changed); the others are program settings written
// to their files at once. None of them redraws the sheet.
void editSheetTitle(CommandContext& context);
void editSchoolName(CommandContext& context);
void editTeacherName(CommandContext& context);
void editGradingScale(CommandContext& context);
void changeDefaultFont(CommandContext& context);

// The message shown when a settings file cannot be written: what was not
// saved ("The school name") and the writer's reason.
QString settingNotSavedMessage(const QString& what, const QString& reason);

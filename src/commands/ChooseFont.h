#pragma once

struct CommandContext;

// Shows the font dialog on its current font and makes the font picked (or,
// after Cancel, the current font) both the dialog's current font and the
// print font.
void chooseFont(CommandContext& context);

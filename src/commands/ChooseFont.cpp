/*
 * Stores the font dialog's answer in both fonts of the context, which are references, so the
 * choice outlasts the command.
 */
#include "ChooseFont.h"

#include "CommandContext.h"

void chooseFont(CommandContext& context)
{
    const FontChoice choice =
        context.dialogs.chooseFont({context.dialogFont.name, context.dialogFont.size});
    const PrintFont chosen{choice.name, choice.size};
    context.dialogFont = chosen;
    context.printFont = chosen;
}

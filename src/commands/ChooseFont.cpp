#include "ChooseFont.h"

#include "CommandContext.h"

void chooseFont(CommandContext& context)
{
    const PrintFont chosen = context.dialogs.chooseFont(context.dialogFont);
    context.dialogFont = chosen;
    context.printFont = chosen;
}

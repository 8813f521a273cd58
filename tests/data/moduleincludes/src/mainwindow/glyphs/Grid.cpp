#include "Folders.h"
#include "Sheet.h"

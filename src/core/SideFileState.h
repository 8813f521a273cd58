#pragma once

// What became of one of a sheet's side files (its grading policy, its
// roster) when the sheet was read: there was none, it was read, or it was
// refused. A refused file gives the sheet nothing, and it is left as it is:
// no save of the sheet removes or overwrites it.
enum class SideFileState { Absent, Read, Refused };

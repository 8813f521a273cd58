#pragma once

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, 872.5 -> 872.
double roundHalfEven(double value);

// Halves go up: a fraction of 0.5 or more goes to the next whole number
// (7.5 -> 8, 7.4 -> 7, -2.5 -> -2).
double roundHalfUp(double value);

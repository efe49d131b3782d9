// The in-memory data set of the data-access tests serves the companion's
// data-source tests too.
#include "platform/data/memory_dataset.cpp"

#pragma once
// Makes the multiplexing viewer (type 26) and the primer pairs
// viewers (types 27 and 28) available to the viewer factory.
void RegisterMultiplexWindows();

#pragma once
// Makes the multiplexing window (type 26) and the primer pairs windows (types 27
// and 28) available: their viewers, frames, views and the zoom context menu.
void RegisterMultiplexWindows();

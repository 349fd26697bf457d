#pragma once
// What the window's event delivery shares between its files (wnd.cpp and the
// wnd_*_events.cpp files, one per family of events); only those include it.
#include <qnamespace.h>

#include "platform/core/types.h"

// The MK_ flags of the buttons and modifier keys held.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The virtual key code of a Qt key; 0 for keys the program has no code for.
UINT VirtualKeyOf(int key);
// Starts following the keys and buttons held (once there is an application).
void FollowInputState();

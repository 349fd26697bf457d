#pragma once
// The command, resource and string ids of the editor. tests/app/command_ids_test.cpp
// reads this header with every other layer's: no two command ids may collide.
#include "platform/core/types.h"

// Strings.
// "Sounds": the folder of the read-back recordings under the program folder.
constexpr UINT IDS_SOUNDS_FOLDER = 142;

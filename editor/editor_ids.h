#pragma once
// The command, resource and string ids of the sequence editor.
#include "platform/core/types.h"

// Strings.
// "Sounds": the folder of the read-back recordings under the program folder.
constexpr UINT IDS_SOUNDS_FOLDER = 142;

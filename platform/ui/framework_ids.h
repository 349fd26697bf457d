#pragma once
// Command ids the framework itself handles.
#include "platform/core/types.h"

constexpr UINT ID_APP_EXIT = 57665;

#pragma once
// The command, resource and string ids of the database. tests/app/command_ids_test.cpp
// reads this header with every other layer's: no two command ids may collide.
#include "platform/core/types.h"

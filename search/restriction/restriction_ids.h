#pragma once
// Ids of the restriction-site searches and windows.
#include "platform/core/types.h"

// "The site of %s has more than %d letters and is not searched."
constexpr UINT IDS_RESTR_SITE_TOO_LONG = 449;

#pragma once
// The property sheet of the settings dialogs: Apply and Help are hidden, and OK and
// Cancel take their places at the right of the button row.
#include "platform/ui/property_sheet.h"

class CSettingsSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CSettingsSheet)
public:
    using CPropertySheet::CPropertySheet;

protected:
    BOOL OnInitDialog() override;
};

#pragma once
// The application hub: the notifier every document listens to (the main frame's).
class CNotifier;

// nullptr while there is none.
CNotifier* GetApplicationHub();
void SetApplicationHub(CNotifier* pHub);

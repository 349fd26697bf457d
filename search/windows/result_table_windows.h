#pragma once
// The result table windows' viewer and view classes, registered once at start-up.
void RegisterResultTableWindows();

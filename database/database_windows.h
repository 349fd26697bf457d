#pragma once
// Makes the strand database available: its document, window classes and viewer, and
// the menu of its template. The program calls it once at start-up.
void RegisterDatabaseWindows();

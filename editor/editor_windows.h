#pragma once
// Makes the sequence editor's viewer (the edit windows and the sequence listings)
// available to the viewer factory, with the frame and view of the editor's template;
// the program calls it once at start-up, before the templates are made.
void RegisterEditorWindows();

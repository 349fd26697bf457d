#pragma once
// Makes the search's windows available: the layer wires itself into the program here
// (its services to the sequence documents, viewer classes, menus), and the program
// calls it once at start-up.
void RegisterSearchWindows();

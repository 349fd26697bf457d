#pragma once
// Makes the graph windows (main graph, internal stability of the sequence and of the
// primers, frequency graph) available: their viewer class and their context menus.
void RegisterGraphWindows();

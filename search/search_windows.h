#pragma once
// What the search layer gives the program at start-up: the primer and probe search
// engine every sequence document gets.
void RegisterSearchWindows();

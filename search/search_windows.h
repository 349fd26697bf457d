#pragma once
// The search layer's part of the program: its windows' classes and the document
// commands it serves, registered at start (main.cpp).
void RegisterSearchWindows();
// The restriction-site searches with their viewers and views.
void RegisterRestrictionWindows();

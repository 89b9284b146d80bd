#pragma once

struct OVLastUsedDrawingAttributes;
class UserDefaults;

// Gives the last-used drawing attributes what a new object starts with
// before the user has changed any: the line width of new text boxes from the
// settings, solid strokes, full opacity and three polygon sides. Leaves the
// other attributes as they are.
void seedLastUsedDrawingAttributes(OVLastUsedDrawingAttributes &attributes, const UserDefaults &defaults);

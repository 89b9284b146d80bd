#pragma once

class QWidget;

// Lays out a window not yet shown as showing it will: every widget in it
// gets the size it will appear at. A hidden window leaves that to its
// showing, so what is asked for at the sizes it has until then (the
// renderings of a view) is asked for in vain.
void layOutBeforeShowing(QWidget &window);

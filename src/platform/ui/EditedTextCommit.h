#pragma once

#include <functional>

class QLineEdit;

// Runs commit when editing of field ends (Return, or focus leaving it) after
// the user changed its text. Passing through a field without typing, or
// ending the same editing twice, commits nothing: a value shown rounded is
// not written back.
void onEditedTextCommit(QLineEdit *field, std::function<void()> commit);

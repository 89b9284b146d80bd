#pragma once

#include <QString>

// text as a button or menu item shows it: an ampersand in a name the user
// gave, or in "E-Odd & Multiply", is shown, not taken as a mnemonic.
QString literalTitle(QString text);

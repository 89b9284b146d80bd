#pragma once

#include "OVMatchEnumerator.h"

// An enumerator over the matches of `regex` in `subject`.
OVMatchEnumerator matchEnumeratorWithRegex(const QString &subject, const QString &regex);

#include "document/DocumentSignals.h"

#include "moc_DocumentSignals.cpp"

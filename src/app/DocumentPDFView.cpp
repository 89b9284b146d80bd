/*
 * Constructs the view as a plain OVPDFView, adding no state.
 */
#include "DocumentPDFView.h"

DocumentPDFView::DocumentPDFView(QWidget *parent) : OVPDFView(parent) {}

#include "moc_DocumentPDFView.cpp"

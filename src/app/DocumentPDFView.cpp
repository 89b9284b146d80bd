#include "DocumentPDFView.h"

DocumentPDFView::DocumentPDFView(QWidget *parent) : OVPDFView(parent) {}

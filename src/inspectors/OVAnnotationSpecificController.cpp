#include "inspectors/OVAnnotationSpecificController.h"

OVAnnotationSpecificController::OVAnnotationSpecificController(
    OVAnnotationInspectorController &mainAnnotationController, QWidget *parent)
    : QWidget(parent), m_main(mainAnnotationController)
{
}

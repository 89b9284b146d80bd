#pragma once

#include "app/ImpositionTemplateLibrary.h"

// The library while the application has no imposition yet: no templates.
class EmptyImpositionTemplateLibrary final : public ImpositionTemplateLibrary
{
public:
    QList<Entry> templates() const override { return {}; }
};

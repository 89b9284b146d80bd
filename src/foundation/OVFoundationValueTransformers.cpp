/*
 * Builds the transformers of this layer and hands each to ValueTransformer under a fixed name.
 * Bindings find a transformer by that text alone, so a name changed here must change in the
 * interface too. Several names share one class and differ only in the constructor arguments.
 */
#include "OVFoundationValueTransformers.h"

#include "OVDivideByNTransformer.h"
#include "OVIntegerValueToNotFoundTransformer.h"
#include "OVNotFound.h"
#include "OVPDFDisplayBoxToStringConverter.h"
#include "OVValueToSizeTransformer.h"
#include "OVWhitespaceTransformer.h"

// No instance is kept here: once this returns, each lives only as long as something reached
// through setValueTransformerForName holds it.
void OVRegisterFoundationValueTransformers()
{
    // NSNotFound <-> 0, index i <-> i + 1: a one-based position for people.
    ValueTransformer::setValueTransformerForName(std::make_shared<OVIntegerValueToNotFoundTransformer>(0, -1),
                                                 QStringLiteral("ZeroNotFoundAndMinusOneTransformer"));
    ValueTransformer::setValueTransformerForName(std::make_shared<OVIntegerValueToNotFoundTransformer>(OVNotFound, 1),
                                                 QStringLiteral("PlusOneTransformer"));
    ValueTransformer::setValueTransformerForName(std::make_shared<OVValueToSizeTransformer>(),
                                                 QStringLiteral("ValueToSizeTransformer"));
    // The third registration of this class; its arguments differ from the (0, -1) and (OVNotFound,
    // 1) pairs above, so the names are not interchangeable.
    ValueTransformer::setValueTransformerForName(std::make_shared<OVIntegerValueToNotFoundTransformer>(-1, 1),
                                                 QStringLiteral("MinusOneNotFoundAndOneTransformer"));
    ValueTransformer::setValueTransformerForName(std::make_shared<OVPDFDisplayBoxToStringConverter>(),
                                                 QStringLiteral("PDFDisplayBoxToStringConverter"));
    // Forward multiplies by 100: a fraction shown as a percentage.
    ValueTransformer::setValueTransformerForName(std::make_shared<OVDivideByNTransformer>(0.01f),
                                                 QStringLiteral("DivideByHundredTransformer"));
    // Text shown on one line.
    ValueTransformer::setValueTransformerForName(std::make_shared<OVWhitespaceTransformer>(QStringLiteral(" ")),
                                                 QStringLiteral("WhiteSpaceToSingleSpaceTransformer"));
}

#pragma once

// Registers the value transformers of this layer under the names the
// interface's bindings use: "ZeroNotFoundAndMinusOneTransformer",
// "PlusOneTransformer", "ValueToSizeTransformer",
// "MinusOneNotFoundAndOneTransformer", "PDFDisplayBoxToStringConverter" and
// "DivideByHundredTransformer". The application registers the watermark and
// whitespace transformers itself, between and after these, at start-up.
void OVRegisterFoundationValueTransformers();

#pragma once

#include "platform/pdf/PDFAction.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFTextAlignment.h"

#include <QtGlobal>

#include <optional>

// Scripts see the kit's enumerations of annotations as four-character codes
// (OVFourCharCode). A value without a code gives no code; a code without a
// value gives the enumeration's first value, unless said otherwise.

// "BdSl" solid, "BdDs" dashed, "BdBv" beveled, "BdIs" inset, "BdUl" underline.
std::optional<quint32> numberForBorderStyle(int style);
PDFBorder::Style borderStyleForNumber(quint32 code);

// "HAll" left, "HAlr" right, "HAlc" centre.
std::optional<quint32> numberForHorizontalAlignment(int alignment);
PDFTextAlignment horizontalAlignmentForNumber(quint32 code);

// "none", "Sqr " (with a blank), "Crcl", "Dmnd", "OArr" open and "CArr"
// closed arrow.
std::optional<quint32> numberForLineStyle(int style);
PDFAnnotationLine::LineStyle lineStyleForNumber(quint32 code);

// "CmIc" comment, "KyIc" key, "NtIc" note, "HlIc" help, "NPIc" new
// paragraph, "PgIc" paragraph, "InIc" insert.
std::optional<quint32> numberForIconType(int type);
PDFAnnotationText::IconType iconTypeForNumber(quint32 code);

// "ChBx" check box, "RdBt" radio and "PsBt" push button; "Unkn" for any
// other value and back to the unknown type, any other code a push button.
quint32 numberForControlType(int type);
PDFAnnotationButtonWidget::ControlType controlTypeForNumber(quint32 code);

// "GoTo", "RGTo" remote go-to, "URLT", "Namd" named, "RstF" reset form.
std::optional<quint32> numberForActionKind(PDFAction::Kind kind);
std::optional<PDFAction::Kind> actionKindForNumber(quint32 code);

// "none", "nxtP", "prvP", "fstP", "lstP", "goBk", "goFw", "goTP", "FndA",
// "PrtA", "ZmIn", "ZmOt" for the named actions 0 to 11; nothing for an
// unknown code.
std::optional<quint32> numberForActionName(int name);
std::optional<PDFActionNamedName> actionNameForNumber(quint32 code);

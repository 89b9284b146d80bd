/*
 * Doubles each ampersand, so "A & B" becomes "A && B".
 */
#include "platform/ui/LiteralTitle.h"

QString literalTitle(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

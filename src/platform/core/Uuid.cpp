/*
 * Makes a random UUID and returns its text in capitals.
 */
#include "platform/core/Uuid.h"

#include <QUuid>

QString uuidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

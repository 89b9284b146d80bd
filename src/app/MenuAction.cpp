/*
 * Compares the action's text with each notYetBuilt entry, case-sensitively, stopping at a match.
 */
#include "app/MenuAction.h"

#include <algorithm>
#include <iterator>

bool MenuAction::isNotYetBuilt(const QString &action)
{
    return std::any_of(std::begin(notYetBuilt), std::end(notYetBuilt),
                       [&action](const char *name) { return action == QLatin1String(name); });
}

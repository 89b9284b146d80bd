/*
 * Hands URLs to Qt's QDesktopServices through one shared object, built on the first call to
 * system().
 */
#include "app/DesktopServices.h"

#include <QDesktopServices>

namespace {

class SystemDesktopServices final : public DesktopServices
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

DesktopServices &DesktopServices::system()
{
    static SystemDesktopServices desktop;
    return desktop;
}

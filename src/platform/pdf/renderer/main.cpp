#include "PDFRenderServer.h"

#include <QString>
#include <QVariant>

// pdforvel-render: renders the pages of one document for the kit, which
// starts it with a connected socket as its standard input.
int main()
{
    PDFRenderProtocol::silencePoppler();
    return PDFRenderServer(STDIN_FILENO).run();
}

/*
 * An action that carries a URL by value, so a copy and its source can be changed independently.
 */
#pragma once

#include "PDFAction.h"

#include <QUrl>

// Opens a URL.
class PDFActionURL : public PDFAction
{
public:
    explicit PDFActionURL(const QUrl &url);

    Kind kind() const override { return Kind::URL; }
    std::shared_ptr<PDFAction> copy() const override;

    QUrl URL() const { return m_url; }
    void setURL(const QUrl &url) { m_url = url; }

private:
    QUrl m_url;
};

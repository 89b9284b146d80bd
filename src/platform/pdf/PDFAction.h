#pragma once

#include <QString>

#include <memory>

// What happens when a link or an outline item is activated. The kinds derive
// from it; kind() tells them apart without casts.
class PDFAction
{
public:
    enum class Kind { GoTo, RemoteGoTo, URL, Named, ResetForm };

    virtual ~PDFAction() = default;
    virtual Kind kind() const = 0;
    // The PDF action type: "GoTo", "GoToR", "URI", "Named", "ResetForm".
    QString type() const;
    virtual std::shared_ptr<PDFAction> copy() const = 0;
};

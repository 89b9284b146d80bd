#pragma once

#include <memory>

class OVWatermark;

// The settings sheet's list of the watermarks it edits, as the preview view
// adds to it.
class OVWatermarkListController
{
public:
    virtual ~OVWatermarkListController() = default;
    virtual int watermarkCount() const = 0;
    virtual void addWatermark(const std::shared_ptr<OVWatermark> &watermark) = 0;
};

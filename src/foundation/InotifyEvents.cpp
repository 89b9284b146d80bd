/*
 * Drains the descriptor one buffer at a time, then walks the events packed in each buffer.
 */
#include "foundation/InotifyEvents.h"

#include <array>

#include <sys/inotify.h>
#include <unistd.h>

void readInotifyEvents(int inotifyFD, const std::function<void(const inotify_event &)> &handle)
{
    alignas(inotify_event) std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t length = ::read(inotifyFD, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + offset);
            // Events vary in length: len counts the name bytes that follow the fixed header.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            handle(*event);
        }
    }
}

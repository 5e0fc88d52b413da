/*
 * Keeps device ids in slots whose index is the finger number, so lookups are short linear scans.
 */
#include "platform/backend/sdl/finger_ids.h"

namespace eng {

int FingerIds::find(int64_t device_id) const {
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i] == device_id) return int(i);
    return -1;
}

int FingerIds::down(int64_t device_id) {
    if (int n = find(device_id); n >= 0) return n;
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i] == -1) {
            held[i] = device_id;
            return int(i);
        }
    held.push_back(device_id);
    return int(held.size()) - 1;
}

int FingerIds::up(int64_t device_id) {
    int n = find(device_id);
    // The slot is emptied, not erased, so later fingers keep their numbers.
    if (n >= 0) held[size_t(n)] = -1;
    return n;
}

}  // namespace eng

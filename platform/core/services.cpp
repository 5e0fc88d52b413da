/*
 * Keeps one pointer to the running engine's services for the whole process. Installing hands back
 * the pointer it replaced, so a caller can restore it.
 */
#include "platform/core/services.h"

#include "platform/core/errors.h"

namespace eng {

namespace {
const Services* g_services = nullptr;
}

const Services& services() {
    if (!g_services) throw SceneError("no engine is running");
    return *g_services;
}

const Services* try_services() { return g_services; }

const Services* install_services(const Services* s) {
    const Services* previous = g_services;
    g_services = s;
    return previous;
}

}  // namespace eng

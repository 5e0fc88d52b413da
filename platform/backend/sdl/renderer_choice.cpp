#include "platform/backend/sdl/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/core/log.h"

namespace eng {

namespace {

// Under X, GL reaches a GPU only through the server's direct rendering
// (DRI3, DRI2) or a vendor's own (NV-GLX); a server offering none (a
// virtual framebuffer, a remote display) leaves GL to the CPU. Asked before
// any GL is loaded, as loading it is most of the cost. Xlib is already in
// the process (SDL's X driver loaded it), so it is looked up, not linked.
bool x_display_lacks_direct_rendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = !query;  // when in doubt, let the GL check below decide
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(wm.info.x11.display, ext, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(xlib);
    return !direct;
#else
    (void)window;
    return false;
#endif
}

SDL_Renderer* software_renderer(SDL_Window* window) {
    // Without this SDL would put an accelerated renderer behind the window
    // surface, loading the very GL it was meant to spare.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::string software_rasterizer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return "";
    if (info.flags & SDL_RENDERER_SOFTWARE) return info.name ? info.name : "software";
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return "";
    // The renderer's GL context is current on this thread once it exists.
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* gl = get_string && SDL_GL_GetCurrentContext() ? get_string(kGlRenderer) : nullptr;
    std::string what = gl ? reinterpret_cast<const char*>(gl) : "";
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (what.find(cpu) != std::string::npos) return what;
    return "";
}

SDL_Renderer* create_window_renderer(SDL_Window* w) {
    if (x_display_lacks_direct_rendering(w)) {
        log::info("the display offers no direct rendering, so GL would draw on the CPU; using SDL's software renderer");
        return software_renderer(w);
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
    if (r) {
        std::string cpu = software_rasterizer(r);
        if (cpu.empty()) return r;
        log::info("the accelerated renderer draws on the CPU (" + cpu + "); using SDL's software renderer");
        SDL_DestroyRenderer(r);
    }
    return software_renderer(w);
}

}  // namespace eng

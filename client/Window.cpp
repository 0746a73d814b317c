#include "client/Window.h"

#include <SDL.h>
#include <cstring>

#ifdef MR_WINDOW_GLX
#include <GL/glx.h>
#endif

namespace Client {

namespace {

// On X11 without a window manager (a bare X server), a full-screen request is never carried
// out, yet SDL from then on reports the size it asked for. The GL drawable keeps the truth,
// and X11 has no scaled points, so it gives both sizes there.
bool RealX11Size(int& width, int& height) {
#ifdef MR_WINDOW_GLX
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return false;
    ::Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)width;
    (void)height;
    return false;
#endif
}

} // namespace

Window::~Window() {
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowOpen Window::Open(const std::string& title, int width, int height, bool fullScreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return WindowOpen::NoVideo;
    }
    _videoStarted = true;
    // SDL uses these attributes while creating the window and context, so they are set after video
    // starts and before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The zone's tint is kept to the ground through the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Desktop full screen keeps the display's own resolution, so width and height then matter only
    // for the windowed size.
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _fullScreen = fullScreen;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        error = SDL_GetError();
        return WindowOpen::NoOpenGL;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return WindowOpen::NoOpenGL;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(0);
    return WindowOpen::Opened;
}

void Window::ToggleFullScreen() {
    _fullScreen = !_fullScreen;
    SDL_SetWindowFullscreen(_window, _fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Size(int& width, int& height) const {
    if (!RealX11Size(width, height))
        SDL_GetWindowSize(_window, &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    if (!RealX11Size(width, height))
        SDL_GL_GetDrawableSize(_window, &width, &height);
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace Client

#pragma once

#include <string>

struct SDL_Window;

namespace Client {

// How opening the window went.
enum class WindowOpen { Opened, NoVideo, NoOpenGL };

// The SDL window with its OpenGL 3.3 core context: resizable, full screen on request, swap
// interval 0 (the frame pacer keeps time, not the display).
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowOpen Open(const std::string& title, int width, int height, bool fullScreen, std::string& error);

    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }
    void ToggleFullScreen();
    // In window points (the UI's space) and in drawable pixels (OpenGL's).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _fullScreen = false;
};

} // namespace Client

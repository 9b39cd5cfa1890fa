#include "app/CWindow.h"

#include <GL/glut.h>

#include "app/WindowPosition.h"
#include "platform/WindowClass.h"

namespace {

constexpr double kFieldOfViewDegrees = 54.0;
constexpr float kNearPlane = 0.1f;
constexpr double kFarPlane = 2000.0;

}  // namespace

CWindow::CWindow(const char* title, int width, int height)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    const WindowPlace place = WindowPosition(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), width, height);
    glutInitWindowPosition(place.x, place.y);
    glutCreateWindow(title);
    platform::SetWindowClass("glomper");

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(kFieldOfViewDegrees, static_cast<double>(width) / static_cast<double>(height), kNearPlane,
                   kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

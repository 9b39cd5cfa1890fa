/*
 * Draws the text boxes over the finished frame. Each public function creates a ScreenText, whose
 * overlay switches GL to 800 x 600 view units until the function returns. With no depth test,
 * later drawing covers earlier, so the box comes first and its text after it. The start card and
 * the pause panel share GoalAndControls, which hands back the baseline where their own lines go
 * on.
 */
#include "app/Panels.h"

#include <GL/freeglut.h>

#include <string>

#include "app/OverlayState.h"
#include "app/Settings.h"

namespace {

constexpr float kViewWidth = 800.0f;
constexpr float kViewHeight = 600.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kMargin = 24.0f;

void* const kTitleFont = GLUT_BITMAP_HELVETICA_18;
void* const kTextFont = GLUT_BITMAP_9_BY_15;

const char* const kGoal = "Feed the Glomper five chickens; keep its store from running empty.";
const char* const kControls[] = {
    "Arrow keys walk and turn, a mouse drag looks around, space jumps.",
    "Touch a chicken or a girl to carry it, the altar to put it in the store.",
    "The Glomper rises beside the store and eats what it touches.",
};

// Drawing in view units over the finished frame.
class ScreenText {
public:
    ScreenText() : overlay(0.0, kViewWidth, 0.0, kViewHeight) {}

    // A dark, half see-through box from (left, bottom) to (right, top).
    void Box(float left, float bottom, float right, float top) const
    {
        // The overlay turns blending off, so it is on just for the box; text drawn afterwards
        // stays opaque.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.05f, 0.05f, 0.1f, 0.8f);
        glRecti(int(left), int(bottom), int(right), int(top));
        glDisable(GL_BLEND);
    }

    // Text from (x, y), its baseline; a line per call.
    void Line(float x, float y, const std::string& text, void* font = kTextFont, float grey = 1.0f) const
    {
        // The colour must be set before the raster position, because glRasterPos latches the
        // current colour for the bitmaps that follow.
        glColor3f(grey, grey, grey);
        glRasterPos2f(x, y);
        glutBitmapString(font, reinterpret_cast<const unsigned char*>(text.c_str()));
    }

    // Text centred across the view.
    void Centred(float y, const std::string& text, void* font = kTextFont) const
    {
        // The font's width in pixels is taken as view units. The play-again line has 28 characters
        // of 9 pixels, 252 in all, so it starts at x = (800 - 252) / 2 = 274.
        const int width = glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
        Line((kViewWidth - float(width)) / 2.0f, y, text, font);
    }

private:
    // Lives exactly as long as the ScreenText, so the GL state comes back when the drawing
    // function returns.
    const OverlayState overlay;
};

// The goal and the controls from top downwards; returns the next line's baseline.
float GoalAndControls(const ScreenText& text, float left, float top)
{
    float y = top;
    text.Line(left, y, kGoal);
    y -= 1.5f * kLineHeight;
    for (const char* line : kControls) {
        text.Line(left, y, line, kTextFont, 0.8f);
        y -= kLineHeight;
    }
    // On the start card top is 352: the goal sits at 352, the controls at 322, 302 and 282, and
    // the result is 252, half a line of extra space below the last step.
    return y - 0.5f * kLineHeight;
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

void DrawStartCard()
{
    const ScreenText text;
    const float left = 50.0f, right = kViewWidth - 50.0f, top = 420.0f, bottom = 200.0f;
    text.Box(left, bottom, right, top);
    text.Centred(top - kMargin - 8.0f, "The Glomper", kTitleFont);
    const float y = GoalAndControls(text, left + kMargin, top - kMargin - 44.0f);
    text.Line(left + kMargin, y, "P or Escape pauses the game and shows the keys.", kTextFont, 0.8f);
    text.Centred(bottom + kMargin - 4.0f, "Press any key to start.");
}

void DrawPausePanel(const Settings& settings)
{
    const ScreenText text;
    const float left = 50.0f, right = kViewWidth - 50.0f, top = 500.0f, bottom = 120.0f;
    text.Box(left, bottom, right, top);
    text.Centred(top - kMargin - 8.0f, "Paused", kTitleFont);
    float y = GoalAndControls(text, left + kMargin, top - kMargin - 44.0f);
    const std::string pace =
        settings.relaxedPace ? "relaxed, the Glomper rises half as often" : "the game's own";
    const std::string keys[][2] = {
        {"P, Escape", "resume"},
        {"Enter", "new game"},
        {"Q", "quit"},
        {"G", "pace: " + pace},
        {"S", "sound volume: " + Percent(settings.soundVolume)},
        {"M", "music volume: " + Percent(settings.musicVolume)},
        {"F10, F11", "full screen, window"},
    };
    // Seven rows from 332 down to 212, which stay above the panel's bottom at 120; another row
    // takes 20 more.
    for (const auto& key : keys) {
        text.Line(left + kMargin, y, key[0]);
        text.Line(left + kMargin + 110.0f, y, key[1], kTextFont, 0.8f);
        y -= kLineHeight;
    }
}

void DrawPlayAgainLine()
{
    const ScreenText text;
    text.Box(200.0f, 28.0f, kViewWidth - 200.0f, 64.0f);
    text.Centred(40.0f, "Enter: play again    Q: quit");
}

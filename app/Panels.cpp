#include "app/Panels.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>

#include "app/OverlayState.h"
#include "app/Settings.h"

namespace {

constexpr float kViewWidth = 800.0f;
constexpr float kViewHeight = 600.0f;
constexpr float kLineHeight = 21.0f;
constexpr float kMargin = 24.0f;

// The text is drawn in GLUT's stroke font, lines in view units, so that it
// grows and shrinks with the view and fits its box in a window of any size
// (a bitmap font keeps its pixels and runs out of a small box). The font's
// capitals are about 100 of its units high: these are view units per font
// unit of the title and of the text.
void* const kFont = GLUT_STROKE_ROMAN;
constexpr float kTitleScale = 0.17f;
constexpr float kTextScale = 0.115f;
constexpr float kLossScale = 0.14f;
// The boxes' colours: the panels' dark blue, a loss's dark red.
constexpr float kBox[4] = {0.05f, 0.05f, 0.1f, 0.8f};
constexpr float kLossBox[4] = {0.35f, 0.03f, 0.03f, 0.75f};
// The pen, in pixels of an 800 x 600 view, and never thinner than a pixel.
constexpr float kPenWidth = 1.4f;

const char* const kGoal = "Feed the Glomper five chickens; keep its store from running empty.";
const char* const kHowToPlay[] = {
    "The stone ring under the column of light is the altar; the store is beside it.",
    "Touch a chicken or a girl to carry her, then the altar to put her in the store.",
    "Chickens feed the Glomper; girls keep the store from running empty.",
    "The Glomper rises beside the store and eats what it touches.",
    "Lower right: the store's bar (green girls, red chickens), the Glomper's appetite,",
    "and beside them what you carry.",
    "Chickens and girls flee when you come near; hobgoblins steal the girls you carry.",
    "Arrows or W A S D walk and turn, a mouse drag looks around, space jumps.",
};

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.c_str()); }

// The font's own space is as wide as its widest letter; words read better
// closer together. In font units.
constexpr float kSpaceWidth = 45.0f;

// How wide text is in font units, with that space.
float FontWidth(const std::string& text)
{
    float width = 0.0f;
    for (const char c : text) width += c == ' ' ? kSpaceWidth : glutStrokeWidthf(kFont, static_cast<unsigned char>(c));
    return width;
}

// Draws text from the current origin in font units, with that space.
void StrokeText(const std::string& text)
{
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        glPushMatrix();
        glutStrokeString(kFont, Bytes(word));
        glPopMatrix();
        glTranslatef(FontWidth(word) + kSpaceWidth, 0.0f, 0.0f);
        start = end + 1;
    }
}

// How wide text is in view units at the given scale.
float TextWidth(const std::string& text, float scale) { return FontWidth(text) * scale; }

// Drawing in view units over the finished frame.
class ScreenText {
public:
    ScreenText() : overlay(0.0, kViewWidth, 0.0, kViewHeight)
    {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const float pixelsPerUnit = float(viewport[3]) / kViewHeight;
        glLineWidth(std::max(1.0f, kPenWidth * pixelsPerUnit));
    }

    // A dark, half see-through box from (left, bottom) to (right, top).
    void Box(float left, float bottom, float right, float top, const float (&colour)[4] = kBox) const
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4fv(colour);
        glRectf(left, bottom, right, top);
        glDisable(GL_BLEND);
    }

    // Text from (x, y), its baseline; a line per call. Opaque, yet blended
    // as the boxes are: the renderer then draws both with one program, and
    // an alpha of 1 writes the text's colour as it is.
    void Line(float x, float y, const std::string& text, float scale = kTextScale, float grey = 1.0f) const
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(grey, grey, grey, 1.0f);
        glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glScalef(scale, scale, 1.0f);
        StrokeText(text);
        glPopMatrix();
        glDisable(GL_BLEND);
    }

    // Text centred across the view.
    void Centred(float y, const std::string& text, float scale = kTextScale) const
    {
        Line((kViewWidth - TextWidth(text, scale)) / 2.0f, y, text, scale);
    }

private:
    // Lives exactly as long as the ScreenText, so the GL state comes back when the drawing
    // function returns.
    const OverlayState overlay;
};

// The goal and how to play from top downwards; returns the next line's baseline.
float GoalAndHowToPlay(const ScreenText& text, float left, float top)
{
    float y = top;
    text.Line(left, y, kGoal);
    y -= 1.5f * kLineHeight;
    for (const char* line : kHowToPlay) {
        text.Line(left, y, line, kTextScale, 0.8f);
        y -= kLineHeight;
    }
    return y - 0.5f * kLineHeight;
}

std::string PaceName(const Settings& settings)
{
    return settings.relaxedPace ? "relaxed, the Glomper rises half as often" : "the game's own";
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

void DrawStartCard(const Settings& settings)
{
    const ScreenText text;
    const float left = 50.0f, right = kViewWidth - 50.0f, top = 500.0f, bottom = 150.0f;
    text.Box(left, bottom, right, top);
    text.Centred(top - kMargin - 12.0f, "The Glomper", kTitleScale);
    float y = GoalAndHowToPlay(text, left + kMargin, top - kMargin - 48.0f);
    text.Line(left + kMargin, y, "Pace: " + PaceName(settings) + "  (G changes it)");
    y -= kLineHeight;
    text.Line(left + kMargin, y, "P or Escape pauses the game and shows the keys.", kTextScale, 0.8f);
    text.Centred(bottom + kMargin - 4.0f, "Press any other key to start.");
}

void DrawPausePanel(const Settings& settings)
{
    const ScreenText text;
    const float left = 50.0f, right = kViewWidth - 50.0f, top = 565.0f, bottom = 95.0f;
    text.Box(left, bottom, right, top);
    text.Centred(top - kMargin - 12.0f, "Paused", kTitleScale);
    float y = GoalAndHowToPlay(text, left + kMargin, top - kMargin - 48.0f);
    for (const PanelKey& key : PausePanelKeys(settings)) {
        text.Line(left + kMargin, y, key.key);
        text.Line(left + kMargin + 110.0f, y, key.does, kTextScale, 0.8f);
        y -= kLineHeight;
    }
}

std::vector<PanelKey> PausePanelKeys(const Settings& settings)
{
    return {
        {"P, Escape", "resume"},
        {"Enter", "new game"},
        {"Q", "quit"},
        {"G", "pace: " + PaceName(settings)},
        {"S", "sound volume: " + Percent(settings.soundVolume)},
        {"M", "music volume: " + Percent(settings.musicVolume)},
        {"F10, F11", "full screen, window"},
    };
}

void DrawPlayAgainLine()
{
    const ScreenText text;
    text.Box(200.0f, 28.0f, kViewWidth - 200.0f, 64.0f);
    text.Centred(40.0f, "Enter: play again    Q: quit");
}

void DrawLossLine(const std::string& line)
{
    const ScreenText text;
    const float width = TextWidth(line, kLossScale);
    const float middle = 0.5f * kViewWidth;
    text.Box(middle - 0.5f * width - kMargin, 440.0f, middle + 0.5f * width + kMargin, 480.0f, kLossBox);
    text.Centred(452.0f, line, kLossScale);
}

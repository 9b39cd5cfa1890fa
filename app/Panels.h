#pragma once
#include <string>
#include <vector>

struct Settings;

// The boxes of text the game shows over the view: the card at the start, the
// pause panel and the line on the end picture. They are laid out in the
// view's own 800 x 600 units, bottom left 0, and drawn over whatever the
// frame holds (no depth test); every GL state they touch is put back.

// The goal, how to play and the pace as it stands; G changes the pace, any
// other key takes the card away.
void DrawStartCard(const Settings& settings);

// The goal, the controls and the keys of the pause, with the settings the
// keys change as they stand.
void DrawPausePanel(const Settings& settings);
// The pause panel's keys, each with what it does, as the panel lists them.
struct PanelKey {
    std::string key;
    std::string does;
};
std::vector<PanelKey> PausePanelKeys(const Settings& settings);

// Under the won or lost picture: how to play again, or quit.
void DrawPlayAgainLine();

// What the player just lost, in a box across the upper middle of the view.
void DrawLossLine(const std::string& line);

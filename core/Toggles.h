#pragma once

// The rendering toggles switched by the function keys. Each setter stores the
// flag, applies it to GL where it has a GL state, and prints its console line.
void SetShowFps(bool value);
void SetWireframe(bool value);
void SetLight(bool value);
void SetDisplayLists(bool value);
void SetTransparency(bool value);

bool GetShowFps();
bool GetWireframe();
bool GetLight();
// Whether the terrain, the pool and the wall obstacle draw through their display lists.
bool GetDisplayLists();
bool GetTransparency();

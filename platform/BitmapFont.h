#pragma once

// Builds one display list per character code: list base + code draws the
// character at the current raster position and advances it, as text drawing
// with glCallLists over a string expects. Needs a current GL context.
namespace platform {

void BuildBitmapFont(unsigned int listBase, int firstCode, int count);

}  // namespace platform

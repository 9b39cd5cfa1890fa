#pragma once
#include <string>

// The generator's parts; each writes its files into the game folder dir,
// under the names the game reads them by.
namespace assetgen {

void WriteGroundAssets(const std::string& dir);    // heightmap
void WriteTextureAssets(const std::string& dir);   // pictures: ground, sky, props, effects, HUD
void WriteCreatureAssets(const std::string& dir);  // MD2 creatures with skins, the 3DS fir
void WriteSoundAssets(const std::string& dir);     // WAV samples and the MIDI song
void WriteIconAssets(const std::string& dir);      // icon/hicolor/, the desktop icons in the theme's sizes and as SVG (not read by the game)

// Contact sheets (PNG) of the pictures and of the creatures, for looking at the art.
void WriteTexturePreview(const std::string& gameDir, const std::string& previewDir);
void WriteCreaturePreview(const std::string& gameDir, const std::string& previewDir);

}  // namespace assetgen

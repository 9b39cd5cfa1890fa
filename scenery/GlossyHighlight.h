#pragma once

// The warm, tight highlight of the level's glossy surfaces, the altar and the
// glowing spheres, and of the ground, which is lit with what their drawing
// leaves behind: the front material's specular colour and shininess.
void SetGlossyHighlight();

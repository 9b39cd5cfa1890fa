#pragma once

// The angle constants the game and the asset generator share. Angles are kept
// in degrees and turned into radians only where trigonometry needs them.
namespace angle {

constexpr double kPi = 3.14159265358979323846;
// Degrees to radians as the game converts them: pi / 180 rounded to nine
// digits, so that every heading turns the same way in every place.
constexpr float kDegreesToRadians = 0.017453292f;
// Radians to degrees: 180 / pi to single precision.
constexpr float kRadiansToDegrees = 57.2957763671875f;

}  // namespace angle

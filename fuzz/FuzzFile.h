#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The readers open files by name, so each input is written to one scratch
// file per process, named with the given extension, and read back from there.
namespace fuzz {

const char* WriteInput(const uint8_t* data, size_t size, const std::string& extension);

// A GLUT window (under Xvfb in the scripts) for readers that need a current
// OpenGL context, e.g. GLU's image scaling.
void CreateContext();

// Reads every byte of what a reader claims to hold, so that a claim beyond
// its buffer shows.
void Touch(const unsigned char* bytes, size_t count);

// Message boxes are not shown while fuzzing.
void SilenceMessageBoxes();

}  // namespace fuzz

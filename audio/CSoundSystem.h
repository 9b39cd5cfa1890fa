#pragma once

// Stands for the started sound library: the constructor opens the output
// (44100 Hz, 32 sample channels), the destructor closes it. Without an audio
// device the constructor says so in one line on stderr, with the reason, and
// the game runs silent.
class CSoundSystem {
public:
    CSoundSystem();
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;
};

#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "testsupport/GameFolder.h"
#include "testsupport/ScopedGameFolder.h"

// A fresh game folder holding copies of the effects' programs and pictures,
// so that a test may break or remove one of them, and so that the programs
// sit at paths no earlier test has compiled.
class EffectFolder : public ScopedGameFolder {
public:
    EffectFolder()
    {
        const std::filesystem::path game(testsupport::GameFolder());
        for (const char* name : {"CG", "data/wall", "data/pool", "data/wonder", "data/fire"}) {
            std::filesystem::create_directories(Path() / name);
            std::filesystem::copy(game / name, Path() / name, std::filesystem::copy_options::recursive);
        }
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Path() / relative); }
    void Write(const std::string& relative, const std::string& text) const
    {
        WriteFile(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Replaces a picture by a 16 x 16 one of one colour ("white",
    // "rgb(128,128,255)"), written by ImageMagick in the format its name says.
    void Paint(const std::string& relative, const std::string& colour) const
    {
        const bool bmp = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".bmp") == 0;
        const std::string command = "convert -size 16x16 'xc:" + colour + "' -type TrueColor " +
                                    (bmp ? "BMP3:'" : "'") + (Path() / relative).string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
};

// The message boxes shown while it lives, as (caption, text).
class RecordedBoxes {
public:
    RecordedBoxes()
    {
        previous_ = platform::SetMessageBoxHandler([this](const std::string& text, const std::string& caption) {
            boxes.emplace_back(caption, text);
        });
    }
    ~RecordedBoxes() { platform::SetMessageBoxHandler(previous_); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const auto& box : boxes) captions.push_back(box.first);
        return captions;
    }

    std::vector<std::pair<std::string, std::string>> boxes;

private:
    platform::MessageBoxHandler previous_;
};

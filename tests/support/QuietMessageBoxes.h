#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/MessageBox.h"

// A modal box would wait for a click that never comes under Xvfb: while the
// tests of a program run, boxes are written to stderr instead. Tests that
// check boxes install their own handler on top.
class QuietMessageBoxes : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::SetMessageBoxHandler([](const std::string& text, const std::string& caption) {
            std::fprintf(stderr, "[box] %s: %s\n", caption.c_str(), text.c_str());
        });
    }
};

inline ::testing::Environment* const quietMessageBoxes =
    ::testing::AddGlobalTestEnvironment(new QuietMessageBoxes);

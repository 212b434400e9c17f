/*
 * SetUp points the global asset folder at a new temporary one and TearDown puts the old one back,
 * so a test calls Write between the two and before the load that reads the file.
 */
#pragma once
// A headless app with a temporary asset folder the test writes its animation files into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/Resources.h"
#include "tests/support/TestApp.h"

namespace lh::test {

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TestApp>();
        savedAssets_ = Resources::AssetDir();
        dir_ = MakeTempDir("lh-anim");
        Resources::SetAssetDir(dir_);
    }
    void TearDown() override {
        // The app is destroyed first, while the folder it loaded from still exists.
        app.reset();
        Resources::SetAssetDir(savedAssets_);
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& rel, const std::string& text) {
        auto p = std::filesystem::path(dir_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::unique_ptr<TestApp> app;

private:
    std::string dir_;
    std::string savedAssets_;
};

}  // namespace lh::test

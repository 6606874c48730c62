#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace kolvar::testing {

// The application lives from before the first test to after the last one; a static one
// would be torn down after Qt's own statics and crash the program at exit.
class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "kolvar_ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace kolvar::testing

// One per test program; Google Test owns the environment.
#define KOLVAR_QT_APPLICATION_FOR_TESTS                                                          \
    [[maybe_unused]] static const auto* const kolvarQtApplication =                              \
        ::testing::AddGlobalTestEnvironment(new ::kolvar::testing::QtApplication)

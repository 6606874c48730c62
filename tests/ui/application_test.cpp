// What escapes an event handler is the program's general error report, not its end.
#include "ui/application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolvar::ui {
namespace {

// The program's own application object for the whole test program.
class ApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { app = std::make_unique<Application>(argc_, argv_); }
    void TearDown() override { app.reset(); }
    static inline std::unique_ptr<Application> app;

private:
    int argc_ = 1;
    char name_[24] = "kolvar_application_test";
    char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// An object whose event handler fails as a command with an uncaught error would.
class Failing final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Ошибка формата \"%d\": аргумент должен быть целым числом");
        return QObject::event(event);
    }
};

TEST(Application, AnErrorEscapingAnEventIsReportedAndTheLoopGoesOn)
{
    Application& app = *ApplicationEnvironment::app;
    std::vector<std::string> reported;
    app.SetErrorReport([&](const std::string& text) { reported.push_back(text); });

    Failing failing;
    QEvent direct(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &direct));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Ошибка формата \"%d\": аргумент должен быть целым числом");

    // Through the event loop: a posted event fails, a later timer still fires.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    bool later = false;
    QTimer::singleShot(0, &app, [&] {
        later = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_TRUE(later);
    EXPECT_EQ(reported.size(), 2u);
    app.SetErrorReport({});
}

} // namespace
} // namespace kolvar::ui

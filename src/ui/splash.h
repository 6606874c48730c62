#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace kolvar::ui {

// The start-up window: product, version and the progress over the windows being created.
class TSplashForm final : public QWidget {
public:
    TSplashForm(const QString& product, const QString& version, int windows);
    // The window created just before, and one step of the bar.
    void Step(const QString& createdWindow);

private:
    QLabel* lbProgress_;
    QProgressBar* progress_;
};

} // namespace kolvar::ui

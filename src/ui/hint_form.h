#pragma once

#include "localisation/tips.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kolvar::state {
class Messages;
}

namespace kolvar::ui {

// The tips of the day: one tip at a time from the tips file beside the program, the next one
// at random without repeats within an opening, and the help page of the shown tip.
class THintForm final : public QDialog {
public:
    // `startLanguage` is the interface language of the start; later switches keep its tips.
    THintForm(QWidget* parent, const std::filesystem::path& programFile, int startLanguage,
              state::Messages& messages, localisation::TipsOfTheDay::RandomPick pick = {});

    // Every opening starts over from tip 0; a file error is shown and written to the console.
    void FormActivate();
    void btNextTipClick();
    void btHelpReferenceClick();
    void FormClose();

    bool ShowNextTime() const;
    const localisation::TipsOfTheDay& Tips() const { return tips_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowTip();

    state::Messages& messages_;
    std::filesystem::path helpFolder_;
    localisation::TipsOfTheDay tips_;
    QFrame* shape_;
    QLabel* imgHint_;
    QLabel* lblCaption_;
    QLabel* stTip_;
    QCheckBox* cbShowNextTime_;
    QPushButton* btNextTip_;
    QPushButton* btHelpReference_;
    QPushButton* btClose_;
};

} // namespace kolvar::ui

#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QProgressBar;

namespace kolvar::ui {

// The main window's status bar: ten panels; panel 0 shows whether the section passes,
// panel 8 the governing utilisation, the last one the long hint of the control under the
// mouse with the hint glyph.
class StatusBar final : public QWidget {
public:
    static constexpr int kPanelCount = 10;
    static constexpr int kUtilisationPanel = 8;
    explicit StatusBar(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const { return texts_.at(static_cast<std::size_t>(panel)); }
    void SetSectionOk(bool ok);
    bool SectionOk() const { return sectionOk_; }

    // The selection's progress bar fills the bar while a selection runs.
    void ShowProgress(int maximum);
    void SetProgress(int position);
    void HideProgress();
    QProgressBar* Progress() const { return progress_; }

    QSize sizeHint() const override { return {800, 21}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect PanelRect(int panel) const;

    std::array<QString, kPanelCount> texts_;
    bool sectionOk_ = false;
    QProgressBar* progress_ = nullptr;
};

} // namespace kolvar::ui

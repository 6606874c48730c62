#include "ui/splash.h"

#include "model/texts.h"
#include "ui/icons.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace kolvar::ui {

TSplashForm::TSplashForm(const QString& product, const QString& version, int windows)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lbProgress_(new QLabel(QString::fromStdString(model::Txt(65667)))), progress_(new QProgressBar)
{
    setObjectName("SplashForm");
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* image = new QLabel;
    image->setObjectName("Image");
    image->setPixmap(ApplicationIcon().pixmap(96, 96));
    image->setAlignment(Qt::AlignCenter);
    image->setMinimumSize(268, 140);
    auto* title = new QLabel(product + " " + version);
    title->setObjectName("stext1");
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title->setFont(font);
    lbProgress_->setObjectName("lbProgress");
    progress_->setObjectName("ProgressBar");
    progress_->setRange(0, windows);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    layout->addWidget(image);
    layout->addWidget(title);
    layout->addWidget(lbProgress_);
    layout->addWidget(progress_);
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::Step(const QString& createdWindow)
{
    lbProgress_->setText(createdWindow);
    progress_->setValue(progress_->value() + 1);
    repaint();
    QApplication::processEvents();
    QThread::msleep(20);
}

} // namespace kolvar::ui

#include "ui/hint_form.h"

#include "state/messages.h"
#include "ui/help_window.h"
#include "ui/icons.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

// A pane text with CR LF line ends as a label shows it.
QString LabelText(const std::string& text) { return Q(text).replace("\r\n", "\n"); }

} // namespace

THintForm::THintForm(QWidget* parent, const std::filesystem::path& programFile, int startLanguage,
                     state::Messages& messages, localisation::TipsOfTheDay::RandomPick pick)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messages_(messages), helpFolder_(programFile.parent_path() / "help"),
      tips_(localisation::TipsFilePath(programFile), startLanguage, std::move(pick)),
      shape_(new QFrame(this)), imgHint_(new QLabel(shape_)), lblCaption_(new QLabel(shape_)),
      stTip_(new QLabel(shape_)),
      cbShowNextTime_(new QCheckBox("Показывать это окно при следующем запуске программы", this)),
      btNextTip_(new QPushButton("&Следующий совет...", this)),
      btHelpReference_(new QPushButton("Справка &по совету...", this)),
      btClose_(new QPushButton("&Закрыть", this))
{
    setObjectName("HintForm");
    setWindowTitle("Подсказка");
    setModal(true);

    // The info-coloured panel keeps its own sizes; the tip wraps inside it.
    shape_->setObjectName("Shape");
    shape_->setFixedSize(377, 193);
    shape_->setFrameShape(QFrame::Box);
    shape_->setAutoFillBackground(true);
    QPalette info = shape_->palette();
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::WindowText, info.color(QPalette::ToolTipText));
    shape_->setPalette(info);

    imgHint_->setObjectName("imgHint");
    imgHint_->setPixmap(TipOfTheDayPixmap(40));
    imgHint_->setGeometry(10, 10, 40, 40);

    lblCaption_->setObjectName("lblCaption");
    QFont bold = lblCaption_->font();
    bold.setBold(true);
    lblCaption_->setFont(bold);
    lblCaption_->setGeometry(56, 12, 313, 22);

    stTip_->setObjectName("stTip");
    stTip_->setWordWrap(true);
    stTip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stTip_->setTextFormat(Qt::PlainText);
    stTip_->setGeometry(56, 40, 313, 145);

    cbShowNextTime_->setObjectName("cbShowNextTime");
    cbShowNextTime_->setChecked(true);
    btNextTip_->setObjectName("btNextTip");
    btNextTip_->setDefault(true);
    btHelpReference_->setObjectName("btHelpReference");
    btClose_->setObjectName("btClose");
    connect(btNextTip_, &QPushButton::clicked, this, [this] { btNextTipClick(); });
    connect(btHelpReference_, &QPushButton::clicked, this, [this] { btHelpReferenceClick(); });
    connect(btClose_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btNextTip_);
    buttons->addWidget(btHelpReference_);
    buttons->addStretch();
    buttons->addWidget(btClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shape_);
    layout->addWidget(cbShowNextTime_);
    layout->addLayout(buttons);
    // Fixed at the size its contents ask for, in any language and font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void THintForm::FormActivate()
{
    tips_.Open();
    ShowTip();
    if (!tips_.Error().empty())
        messages_.ConS(tips_.Error(), state::TextStyle::Bold, state::clRed);
}

void THintForm::btNextTipClick()
{
    tips_.Next();
    ShowTip();
}

void THintForm::btHelpReferenceClick()
{
    // A child of this window, so the modal tips do not block it.
    HelpWindow::ShowTopic(this, helpFolder_, "html\\" + tips_.HelpTopic());
}

void THintForm::FormClose() { tips_.Close(); }

bool THintForm::ShowNextTime() const { return cbShowNextTime_->isChecked(); }

void THintForm::ShowTip()
{
    stTip_->setText(LabelText(tips_.Text()));
    lblCaption_->setText(Q(tips_.Caption()));
}

void THintForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // shown again by the window system (restored), not opened
    if (const QWidget* over = parentWidget())
        move(over->window()->geometry().center() - QPoint(width() / 2, height() / 2));
    FormActivate();
}

void THintForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

} // namespace kolvar::ui

/*
 * Keeps three controls (the design code list, the plastic box and the deflection rule list) in
 * step with the task document. A change by the user becomes a session command: ChangeDesignCode,
 * ChangePlastic or ChangeDeflectionRule. A notifier change of material, task or history calls
 * Refresh, which writes the document back into the controls. The programmatic_ flag marks writes
 * made by the code, so the handlers do not send them back as new commands.
 */
#include "ui/design_code_panel.h"

#include "model/texts.h"
#include "session/design_code_commands.h"
#include "ui/look.h"
#include "ui/task_notifier.h"

#include <QCheckBox>
#include <QComboBox>

namespace kolvar::ui {

namespace {

using model::DesignCode;
using model::DeflectionLimitRule;
using model::Txt;

// The items of the lists, in the order of their enumerations.
constexpr DesignCode kPanelCodes[] = {DesignCode::Snip, DesignCode::Sp16};
// A list index is a position in these arrays, so the items are added in this order, and Refresh
// maps the document back with the same order.
constexpr DeflectionLimitRule kPanelRules[] = {DeflectionLimitRule::FixedRatio, DeflectionLimitRule::BySpan};

} // namespace

DesignCodePanel::DesignCodePanel(PageContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context))
{
    setObjectName("DesignCodePanel");
    // The controls are placed by the page (where room is: the code under the grade, the rule
    // beside the deflection limit, the plastic box below); this object keeps them in step.
    hide();
    // The controls are children of the page, not of this hidden object, so they stay visible and
    // the page lays them out.
    cbCode_ = new QComboBox(parent);
    cbCode_->setObjectName("cbDesignCode");
    cbPlastic_ = new QCheckBox(parent);
    cbPlastic_->setObjectName("cbPlastic");
    cbDeflection_ = new QComboBox(parent);
    cbDeflection_->setObjectName("cbDeflectionRule");
    RelabelTexts();

    connect(cbCode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 while RelabelTexts clears a list; that case, like any program change,
        // sends no command.
        if (!programmatic_ && index >= 0)
            session::ChangeDesignCode(context_.Session, kPanelCodes[index], context_.Messages);
    });
    connect(cbPlastic_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!programmatic_)
            session::ChangePlastic(context_.Session, checked, context_.Messages);
    });
    connect(cbDeflection_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!programmatic_ && index >= 0)
            session::ChangeDeflectionRule(context_.Session, kPanelRules[index], context_.Messages);
    });
    connect(&context_.Notifier, &TaskNotifier::Changed, this, [this](unsigned bits) {
        const session::ChangeSet what = ChangeSetOf(bits);
        if (what.Has(session::Touched::Material) || what.Has(session::Touched::Task) ||
            what.Has(session::Touched::History))
            Refresh();
    });
}

void DesignCodePanel::Refresh()
{
    // The old flag is saved and restored rather than reset, so a Refresh run inside RelabelTexts
    // leaves it as the caller had it.
    const bool before = programmatic_;
    programmatic_ = true;
    const model::TaskDocument& doc = context_.Session.Document;
    cbCode_->setCurrentIndex(doc.Code == DesignCode::Sp16 ? 1 : 0);
    cbPlastic_->setChecked(doc.Plastic);
    // The plastic reserve is a clause of SP 16 only.
    cbPlastic_->setEnabled(doc.Code == DesignCode::Sp16);
    cbDeflection_->setCurrentIndex(doc.DeflectionRule == DeflectionLimitRule::BySpan ? 1 : 0);
    programmatic_ = before;
}

void DesignCodePanel::RelabelTexts()
{
    const bool before = programmatic_;
    programmatic_ = true;
    cbCode_->setToolTip(Q(Txt(65822)));
    cbDeflection_->setToolTip(Q(Txt(65824)));
    // Clearing and refilling fire currentIndexChanged, which programmatic_ silences; the closing
    // Refresh selects the task's choices again.
    cbCode_->clear();
    for (const DesignCode code : kPanelCodes)
        cbCode_->addItem(Q(model::DesignCodeName(code)));
    cbPlastic_->setText(Q(Txt(65823)));
    cbDeflection_->clear();
    cbDeflection_->addItem(Q(Txt(65825)));
    cbDeflection_->addItem(Q(Txt(65826)));
    programmatic_ = before;
    Refresh();
}

} // namespace kolvar::ui

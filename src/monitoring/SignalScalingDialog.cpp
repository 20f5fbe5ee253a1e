/*
 * A modal dialog that edits the user scaling of one monitor signal slot, chosen by
 * USER_SCALE.SCALE_SLOT. Each show started by the program loads that slot's maximum and active
 * flag into the field and check box. The field is re-formatted when Enter is pressed and brought
 * into range when editing ends. Accept ranges the field once more, writes both values back into
 * USER_SCALE and stores the maximum's text.
 */
#include "monitoring/SignalScalingDialog.h"

#include "monitoring/MeterSettings.h"
#include "platform/FormScaling.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

size_t slotIndex()
{
    // Clamps the slot to 1 to SCALE_SLOTS, so a slot of 0 edits slot 1 rather than indexing out of
    // range.
    return size_t(qBound(1, USER_SCALE.SCALE_SLOT, SCALE_SLOTS));
}

}  // namespace

SignalScalingDialog::SignalScalingDialog(QWidget* parent)
    : QDialog(parent), m_maxL(new QLineEdit), m_active(new QCheckBox(QStringLiteral("Active"))),
      m_comment(new QLabel)
{
    setObjectName(QStringLiteral("TSCALE"));
    setWindowTitle(QStringLiteral("Signal Scaling"));
    setModal(true);
    m_maxL->setObjectName(QStringLiteral("MaxL"));
    m_maxL->setToolTip(QStringLiteral("Enter maximum level"));
    m_maxL->setText(QStringLiteral("100.00"));
    // The validator admits only digits and points, so text such as "1.2.3" still gets through and
    // parsing decides whether it is a number.
    m_maxL->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_maxL));
    m_active->setObjectName(QStringLiteral("CB1"));
    m_active->setToolTip(QStringLiteral("Activate custom scaling"));
    m_comment->setObjectName(QStringLiteral("Comment"));
    // Enter re-formats the field; leaving it also brings the value into range.
    connect(m_maxL, &QLineEdit::returnPressed, this, [this] {
        if (const std::optional<double> typed = parseScaleText(m_maxL->text()))
            m_maxL->setText(scaleText(*typed));
    });
    connect(m_maxL, &QLineEdit::editingFinished, this, &SignalScalingDialog::fieldLeft);

    auto* accept = new QPushButton(QStringLiteral("&Accept"));
    accept->setObjectName(QStringLiteral("OKBTN"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CANCEL"));
    // With no auto-default button, Enter in the field only re-formats it and never accepts the
    // dialog.
    accept->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &SignalScalingDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("Maximum")));
    field->addWidget(m_maxL);
    field->addWidget(m_active);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(m_comment);
    layout->addLayout(buttons);

    LOAD_USER_SCALE();
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

// The field loses the focus while the window is taken down, and its "editing finished"
// must not reach a dialog that is already half gone.
SignalScalingDialog::~SignalScalingDialog()
{
    m_maxL->disconnect(this);
}

void SignalScalingDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show, such as the window being restored, keeps what the user typed; only a
    // show started by the program reloads the slot.
    if (!event->spontaneous()) {
        const size_t n = slotIndex();
        setWindowTitle(QStringLiteral("Monitor Signal ") + QString::number(n) + QStringLiteral(" Scaling"));
        m_comment->clear();
        m_fieldValue = USER_SCALE.METER_SCALE_MAX[n];
        m_maxL->setText(scaleText(m_fieldValue));
        m_active->setChecked(USER_SCALE.METER_SCALE_ACTIVE[n]);
    }
    QDialog::showEvent(event);
}

void SignalScalingDialog::fieldLeft()
{
    // The last accepted value goes along with the text; the result becomes both the stored field
    // value and the re-formatted text.
    m_fieldValue = acceptedScaleMaximum(m_maxL->text(), m_fieldValue);
    m_maxL->setText(scaleText(m_fieldValue));
}

void SignalScalingDialog::accepted()
{
    // Ranges a value that was typed but never left the field, before anything is stored.
    fieldLeft();
    const size_t n = slotIndex();
    USER_SCALE.METER_SCALE_MAX[n] = m_fieldValue;
    USER_SCALE.METER_SCALE_ACTIVE[n] = m_active->isChecked();
    // The stored text is the re-formatted maximum that fieldLeft has just written into the field.
    STORE_METER_SCALE(int(n), m_maxL->text());
    accept();
}

/*
 * Scales a window's geometry from its design resolution to the screen's. SCALE_FORM_TO_SCREEN
 * reads the live widgets into a tree of ScalableControl values with describe, scaleForm rescales
 * that tree, and apply writes the geometry back by pairing widgets and tree entries in the same
 * order. The rule itself, in Scaler, works on the plain tree only and recurses into windowed
 * children, each seeing its parent's size before and after scaling. A property on the form marks
 * it as done, so later calls return at once.
 */
#include "platform/FormScaling.h"

#include "platform/ScreenFit.h"

#include <QLineEdit>
#include <QWidget>

namespace platform {

// Half the divisor is added before the integer division, so a non-negative v rounds to the nearest
// pixel: 7 at 144 from 96 gives (1008 + 48) / 96 = 11.
int scaleValue(int v, int screenPpi, int designPpi)
{
    return (v * screenPpi + designPpi / 2) / designPpi;
}

namespace {

struct Scaler {
    int screenPpi;
    int designPpi;
    int S(int v) const { return scaleValue(v, screenPpi, designPpi); }

    // The old toolkit kept a right or bottom margin itself when a parent was resized;
    // the rule below expects that to have happened already.
    static void keepAnchoredMargins(ScalableControl& c, int dW, int dH)
    {
        // Aligned controls take their size from the alignment, so only unaligned ones are shifted.
        // A parent that grew by dW = 20 moves a right-only control 20 to the right, and widens a
        // left-and-right one by 20.
        if (c.align != Align::None)
            return;
        if (c.anchors.right)
            (c.anchors.left ? c.width : c.left) += dW;
        if (c.anchors.bottom)
            (c.anchors.top ? c.height : c.top) += dH;
    }

    // PW and PH are the parent's new size. An aligned control has only its thickness across its
    // edge scaled; Client and Custom controls are left as they are.
    void scaleControl(ScalableControl& c, int PW, int PH) const
    {
        const int W = c.width, H = c.height, L = c.left, T = c.top;
        switch (c.align) {
        case Align::Left:
            c.width = c.anchors.right ? PW - S(PW - W) : S(W);
            return;
        case Align::Right:
            c.width = c.anchors.left ? PW - S(PW - W) : S(W);
            return;
        case Align::Top:
            c.height = c.anchors.bottom ? PH - S(PH - H) : S(H);
            return;
        case Align::Bottom:
            c.height = c.anchors.top ? PH - S(PH - H) : S(H);
            return;
        case Align::Client:
        case Align::Custom:
            return;
        case Align::None:
            break;
        }
        // With both sides anchored, the left position and the right margin are scaled and the
        // width takes the rest: PW = 300, L = 10, W = 250 leaves a margin of 40; at 144 ppi left =
        // S(10) = 15, margin = S(40) = 60, width = 300 - 15 - 60 = 225.
        if (c.anchors.left) {
            c.left = S(L);
            c.width = c.anchors.right ? PW - c.left - S(PW - W - L) : S(c.width);
        } else if (c.anchors.right) {
            c.width = S(W);
            c.left = PW - c.width - S(PW - W - L);
        } else {
            c.left = S(L);
            c.width = S(c.width);
        }
        if (c.anchors.top) {
            c.top = S(T);
            // A single-line edit keeps its height; only its top moves.
            if (!c.singleLineEdit)
                c.height = c.anchors.bottom ? PH - c.top - S(PH - H - T) : S(c.height);
        } else if (c.anchors.bottom) {
            if (!c.singleLineEdit)
                c.height = S(H);
            c.top = PH - c.height - S(PH - H - T);
        } else {
            c.top = S(T);
            if (!c.singleLineEdit)
                c.height = S(c.height);
        }
    }

    // oldW and oldH are the parent's size before scaling, so keepAnchoredMargins shifts by how
    // much the parent grew. Each child's own size is taken before scaleControl so its children see
    // its growth the same way. A control not owned by the form is skipped together with its
    // children.
    void scaleOwned(std::vector<ScalableControl>& children, int oldW, int oldH, int PW,
                    int PH) const
    {
        for (ScalableControl& c : children) {
            if (!c.ownedByForm)
                continue;
            keepAnchoredMargins(c, PW - oldW, PH - oldH);
            const int childOldW = c.width, childOldH = c.height;
            scaleControl(c, PW, PH);
            if (!c.children.empty())
                scaleOwned(c.children, childOldW, childOldH, c.width, c.height);
        }
    }
};

// Alignment text that matches none of the names leaves Align::None. Without the anchors property
// the default left and top stay; with it, each side is set by whether it is listed, so "right"
// alone anchors only the right.
ScalableControl describe(QWidget* w)
{
    ScalableControl c;
    c.left = w->x();
    c.top = w->y();
    c.width = w->width();
    c.height = w->height();
    const QString align = w->property(kAlignProperty).toString();
    static const std::pair<const char*, Align> aligns[] = {
        {"left", Align::Left},   {"right", Align::Right},   {"top", Align::Top},
        {"bottom", Align::Bottom}, {"client", Align::Client}, {"custom", Align::Custom}};
    for (const auto& [name, value] : aligns)
        if (align == QLatin1String(name))
            c.align = value;
    const QVariant anchors = w->property(kAnchorsProperty);
    if (anchors.isValid()) {
        const QStringList sides = anchors.toString().split(',', Qt::SkipEmptyParts);
        c.anchors = {sides.contains("left"), sides.contains("top"), sides.contains("right"),
                     sides.contains("bottom")};
    }
    c.singleLineEdit = qobject_cast<QLineEdit*>(w) != nullptr;
    // Children are recorded in findChildren order, which apply relies on to pair them back.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        c.children.push_back(describe(child));
    return c;
}

void apply(QWidget* w, const ScalableControl& c)
{
    w->setGeometry(c.left, c.top, c.width, c.height);
    const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Pairs by index; widgets or entries beyond the shorter list are left alone.
    for (qsizetype i = 0; i < children.size() && i < qsizetype(c.children.size()); ++i)
        apply(children[i], c.children[size_t(i)]);
}

}  // namespace

void scaleForm(ScalableForm& form, int screenPpi, int designPpi)
{
    // An equal resolution needs no change, and a design resolution of zero or less would divide by
    // zero.
    if (screenPpi == designPpi || designPpi <= 0)
        return;
    const Scaler s{screenPpi, designPpi};
    const int oldW = form.clientWidth, oldH = form.clientHeight;
    form.clientWidth = s.S(oldW);
    form.clientHeight = s.S(oldH);
    s.scaleOwned(form.children, oldW, oldH, form.clientWidth, form.clientHeight);
}

void SCALE_FORM_TO_SCREEN(QWidget* form, int designPpi)
{
    // The property is set before the resolution is compared, so a form on a screen at its design
    // resolution also counts as done and is fitted to the screen only once.
    if (!form || form->property("jwScaledToScreen").toBool())
        return;
    // However its design size was scaled, the window opens inside its screen.
    FIT_FORM_TO_SCREEN(form);
    form->setProperty("jwScaledToScreen", true);
    // The horizontal logical resolution is used for both axes.
    const int screenPpi = form->logicalDpiX();
    if (screenPpi == designPpi)
        return;
    ScalableForm tree;
    tree.clientWidth = form->width();
    tree.clientHeight = form->height();
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        tree.children.push_back(describe(child));
    scaleForm(tree, screenPpi, designPpi);
    // The form takes its new size before its children take theirs.
    form->resize(tree.clientWidth, tree.clientHeight);
    for (qsizetype i = 0; i < children.size(); ++i)
        apply(children[i], tree.children[size_t(i)]);
}

}  // namespace platform

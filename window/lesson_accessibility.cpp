/*
 * Supplies the accessible objects through which Qt describes the window and its group boxes to
 * screen readers. The factory chooses one by widget and returns null for others, which leaves them
 * to Qt's other factories. A group box's object also registers a second object for its title,
 * which it refers to by id and deletes with itself. The list of cells is worked out anew on each
 * call, so showing or hiding a cell needs no update here.
 */
#include "lesson_accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <QWindow>

#include "lesson_window.h"

namespace
{

// The window is a frame to screen readers (its title is read as the window's), and a group
// box lists only the children that can be shown, leaving the hidden samples out.
class LessonWindowAccessible : public QAccessibleWidget
{
public:
    explicit LessonWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// A group box's title as a label of its own, where the title is drawn, so that a screen
// reader's review of the screen reads it on its line, before the box's cells.
class GroupTitleAccessible : public QAccessibleInterface
{
public:
    explicit GroupTitleAccessible(QGroupBox* box) : box(box) {}
    bool isValid() const override { return !box.isNull(); }
    // A title has no QObject of its own, so it is reached through its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box ? box->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return box ? QAccessible::queryAccessibleInterface(box.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && box ? box->title() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The QPointer turns null when the box is destroyed, while this object may still be asked.
        if (!box)
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        // The style gives the title's place in the box's own coordinates, so it is mapped to the
        // screen below.
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        return QRect(box->mapToGlobal(title.topLeft()), title.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !box || !box->isVisible();
        return state;
    }

private:
    QPointer<QGroupBox> box;
};

// A group box of the window: its title, then the cells that can be shown, leaving the hidden
// samples out.
class AreaAccessible : public QAccessibleWidget
{
public:
    explicit AreaAccessible(QGroupBox* box)
        : QAccessibleWidget(box, QAccessible::Grouping),
          titleId(QAccessible::registerAccessibleInterface(new GroupTitleAccessible(box)))
    {
    }
    ~AreaAccessible() override { QAccessible::deleteAccessibleInterface(titleId); }
    AreaAccessible(const AreaAccessible&) = delete;
    AreaAccessible& operator=(const AreaAccessible&) = delete;

    int childCount() const override { return 1 + static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Index 0 is the title and cells start at 1: with three cells shown, childCount() is 4 and
        // index 3 gives children[2].
        if (index == 0)
            return QAccessible::accessibleInterface(titleId);
        const QList<QWidget*> children = shown();
        if (index < 1 || index > children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index - 1]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Compared before the cells because the title's object() is null, which the search below
        // would report as -1.
        if (child == QAccessible::accessibleInterface(titleId))
            return 0;
        const qsizetype index = shown().indexOf(qobject_cast<QWidget*>(child->object()));
        return index < 0 ? -1 : 1 + static_cast<int>(index);
    }

private:
    QList<QWidget*> shown() const
    {
        QList<QWidget*> children;
        // isHidden() is the cell's own state, so cells stay listed when only the window around
        // them is not visible.
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->isHidden())
                children << child;
        return children;
    }

    QAccessible::Id titleId;
};

QAccessibleInterface* lessonAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm1"))
        return new LessonWindowAccessible(widget);
    // Only boxes inside a TForm1 are taken; a group box in another window keeps Qt's own object.
    if (auto* box = qobject_cast<QGroupBox*>(widget); box && qobject_cast<TForm1*>(box->window()))
        return new AreaAccessible(box);
    return nullptr;
}

} // namespace

void installLessonAccessibility()
{
    // A static local is initialised once, so the factory is installed by the first call alone.
    static const bool installed = [] {
        QAccessible::installFactory(lessonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

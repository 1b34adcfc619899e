#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "lesson_window.h"

// Helpers shared by the window tests: a shown and active lesson window, named cells, clicks
// as the window system delivers them, and message boxes dismissed from inside their own loop.
namespace fixture
{

inline bool showAndActivate(TForm1& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.activateWindow();
    return QTest::qWaitFor([&] { return form.isActiveWindow(); }, 2000);
}

inline AnswerEdit* answer(const TForm1& form, int position)
{
    return form.AnswerCells[static_cast<std::size_t>(position - 1)];
}

inline StaticTextCell* cell(const TForm1& form, const QString& name)
{
    return form.findChild<StaticTextCell*>(name);
}

// The letter cell whose caption is `caption`, such as "У" or "Е Ё".
inline StaticTextCell* letterCell(const TForm1& form, const QString& caption)
{
    for (StaticTextCell* candidate : form.findChildren<StaticTextCell*>())
        if (candidate->objectName().startsWith(QLatin1String("bu2_")) &&
            candidate->text() == caption)
            return candidate;
    return nullptr;
}

inline QPoint centreInWindow(const TForm1& form, const QWidget* widget)
{
    return widget->mapTo(&form, widget->rect().center());
}

// A left click through the window, as a mouse delivers it: press, then release.
inline void clickThroughWindow(TForm1& form, const QWidget* widget)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centreInWindow(form, widget));
}

inline void typeText(QWidget* widget, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

struct SeenBox {
    int count = 0;
    QString title;
    QString text;
    bool modal = false;
    int buttons = 0;
    bool okIsDefault = false;
    int width = 0;
    bool windowTookInput = false;
};

// Watches for message boxes until destroyed; records each and dismisses it with `dismiss`.
class MessageBoxWatcher
{
public:
    explicit MessageBoxWatcher(std::function<void(QMessageBox*)> dismiss, TForm1* form = nullptr)
        : dismiss(std::move(dismiss)), form(form)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(10);
    }

    SeenBox seen;

    static void pressReturn(QMessageBox* box)
    {
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, Qt::Key_Return);
    }
    static void pressEscape(QMessageBox* box)
    {
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, Qt::Key_Escape);
    }
    static void closeBox(QMessageBox* box) { box->close(); }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box is sized as it is shown, and the window system shows it a little later:
        // what is recorded is the box on the screen.
        if (!box || handled.contains(box) || !box->windowHandle() ||
            !box->windowHandle()->isExposed())
            return;
        handled << box;
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.modal = box->isModal();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.width = box->width();
        seen.okIsDefault =
            box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Ok);
        if (form) {
            // A click on the exit button while the box is up must not reach the window.
            clickThroughWindow(*form, form->Button2);
            seen.windowTookInput = !form->isVisible();
        }
        dismiss(box);
    }

    std::function<void(QMessageBox*)> dismiss;
    TForm1* form;
    QTimer timer;
    QList<QPointer<QMessageBox>> handled;
};

} // namespace fixture

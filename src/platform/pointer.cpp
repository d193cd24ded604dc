/*
 * Tracks the requested pointer shape and shows it as an application-wide override cursor that
 * replaces any earlier one.
 */
#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int current = PointerDefault;
}

void SetMousePointer(int shape) {
    if (shape == current) return;
    // At most one override cursor is ever pushed, so restoring is idempotent.
    if (current != PointerDefault && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // An unrecognised shape ends as PointerDefault with no override pushed, so MousePointer never
    // reports a shape that is not shown.
    current = shape;
    if (shape == PointerHourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (shape == PointerSizeNS)
        QGuiApplication::setOverrideCursor(QCursor(Qt::SizeVerCursor));
    else if (shape == PointerSizeWE)
        QGuiApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
    else
        current = PointerDefault;
}

int MousePointer() {
    return current;
}

#pragma once
// The screen's mouse pointer. Setting the default pointer is idempotent, so every failure path
// may restore it without knowing whether the busy pointer was shown.

enum MousePointerShape { PointerDefault = 0, PointerSizeNS = 7, PointerSizeWE = 9, PointerHourglass = 11 };

void SetMousePointer(int shape);
int MousePointer();

// Shows the busy pointer for a scope and restores the default pointer on every way out.
class BusyPointer {
  public:
    BusyPointer() { SetMousePointer(PointerHourglass); }
    ~BusyPointer() { SetMousePointer(PointerDefault); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

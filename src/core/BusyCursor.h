#pragma once

// The hourglass over the program while a command works; back to normal when released or
// restored. Without a window system (a console test) it does nothing.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void restore();

private:
    bool m_active = false;
};

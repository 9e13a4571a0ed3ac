#pragma once

// Gives a window class its one shared instance: Current() is the instance
// that exists (is open), or nullptr when there is none. A new instance takes
// over; when it ends, the class has none until the next one is made.
template<class Window> class SharedInstance
{
public:
    static Window *Current() { return sCurrent; }

    SharedInstance(const SharedInstance &) = delete;
    SharedInstance &operator=(const SharedInstance &) = delete;

protected:
    SharedInstance() { sCurrent = static_cast<Window *>(this); }
    ~SharedInstance()
    {
        if (sCurrent == static_cast<Window *>(this))
            sCurrent = nullptr;
    }

private:
    static inline Window *sCurrent = nullptr;
};

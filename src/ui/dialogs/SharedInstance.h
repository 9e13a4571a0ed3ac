#pragma once

// Gives a window class its one shared instance: Current() is the instance
// that exists (is open), or nullptr when there is none. A new instance takes
// over; when it ends, the class has none until the next one is made.
template<class Window> class SharedInstance
{
public:
    static Window *Current() { return static_cast<Window *>(sCurrent); }

    SharedInstance(const SharedInstance &) = delete;
    SharedInstance &operator=(const SharedInstance &) = delete;

protected:
    // Kept as the base pointer: the derived part does not exist yet while
    // this constructor runs (nor any more in the destructor), so casting
    // here would be undefined.
    SharedInstance() { sCurrent = this; }
    ~SharedInstance()
    {
        if (sCurrent == this)
            sCurrent = nullptr;
    }

private:
    static inline SharedInstance *sCurrent = nullptr;
};

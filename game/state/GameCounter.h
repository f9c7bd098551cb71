#pragma once
// What the donations, time and hints counters share: a stored value and the widgets or agents
// of the open screens that keep their screen's pending amount. The counter does not own them.
// The widget type must be complete where a counter is made and destroyed (its .cpp).
// When the counter goes first, every attached object forgets it (and then reads and commits
// nothing).
#include <algorithm>
#include <vector>

template <class Widget>
class GameCounter {
public:
    GameCounter() = default;
    GameCounter(const GameCounter&) = delete;
    GameCounter& operator=(const GameCounter&) = delete;
    virtual ~GameCounter()
    {
        for (Widget* w : _attached)
            w->ForgetCounter();
        _attached.clear();
        _value = 0;
    }

    // value = n, or 0 for a negative n; answers n as given.
    int SetValue(int n)
    {
        _value = n < 0 ? 0 : n;
        return n;
    }
    void Reset() { _value = 0; }
    int GetValue() const { return _value; }
    int FindWidget(const Widget* w) const
    {
        auto it = std::find(_attached.begin(), _attached.end(), w);
        return it == _attached.end() ? -1 : static_cast<int>(it - _attached.begin());
    }
    const std::vector<Widget*>& GetWidgets() const { return _attached; }

protected:
    bool Attach(Widget* w)
    {
        if (!w || FindWidget(w) >= 0)
            return false;
        _attached.push_back(w);
        return true;
    }
    bool Detach(Widget* w)
    {
        const int i = FindWidget(w);
        if (i < 0)
            return false;
        w->ForgetCounter();
        _attached.erase(_attached.begin() + i);
        return true;
    }
    // The sum of the attached objects' pending amounts, in 64 bits.
    template <class Amount>
    long long SumOf(Amount amount) const
    {
        long long sum = 0;
        for (const Widget* w : _attached)
            sum += amount(*w);
        return sum;
    }

    int _value = 0;
    std::vector<Widget*> _attached;
};

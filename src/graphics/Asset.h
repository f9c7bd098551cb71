#pragma once
// The base of cached assets: the asset's object (owned), whether it may be purged, and the lock
// count that protects it from purging.
#include <memory>

#include "core/Debug.h"

class Asset {
public:
    explicit Asset(Debug* data, bool purgeable = true) : _data(data), _purgeable(purgeable) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // Releases the data.
    virtual void Delete();

    Debug* GetData() const { return _data.get(); }
    bool IsPurgeable() const { return _purgeable; }
    int GetLockCount() const { return _lockCount; }
    void SetLockCount(int count) { _lockCount = count; }
    // Exchanges the data of two assets (the cache fills an entry in place, so that pointers to
    // the entry stay valid).
    void SwapData(Asset& other) { _data.swap(other._data); }

protected:
    std::unique_ptr<Debug> _data;
    bool _purgeable = true;
    int _lockCount = 0;
};
